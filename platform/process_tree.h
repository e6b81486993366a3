// A child process and everything it starts, kept together so that they end together: a
// process group on Linux, a job object on Windows.
#pragma once

#include <QTimer>

class QProcess;

namespace kelbrin {

class ProcessTree
{
public:
    ProcessTree();
    ~ProcessTree();
    ProcessTree(const ProcessTree &) = delete;
    ProcessTree &operator=(const ProcessTree &) = delete;

    // Before the start: the child will lead a tree of its own.
    void prepare(QProcess &process);
    // After a successful start.
    void adopt(QProcess &process);
    // Ends every process of the tree: the terminate signal to the group (then the kill
    // signal to what is left after a grace period while the child still runs), or the job
    // object's termination. Nothing once the child has ended.
    void terminate(QProcess &process);

    static constexpr int kKillGraceMs = 2000;

private:
#ifdef Q_OS_WIN
    void *m_job = nullptr;
    void *m_attributes = nullptr; // the attribute list that places the child in the job
    struct StartupInfoHolder;
    StartupInfoHolder *m_startup = nullptr;
#else
    qint64 m_group = 0;
    QTimer m_killTimer;
#endif
};

} // namespace kelbrin
