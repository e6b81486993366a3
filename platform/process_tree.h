// A child process and everything it starts, kept together so that they end together: a job
// object on Windows; on Linux a process group, the child's descendants in /proc and every
// process that carries the tree's mark in its environment (so a descendant that moved to a
// session or group of its own, or lost its parent, still belongs to the tree). The child is
// the subreaper of its descendants: while it runs, an orphan becomes its child, so even one
// that also cleared the mark from its environment is found by its parent link.
#pragma once

#include <QByteArray>

class QProcess;

namespace kelbrin {

class ProcessTree
{
public:
    ProcessTree();
    ~ProcessTree();
    ProcessTree(const ProcessTree &) = delete;
    ProcessTree &operator=(const ProcessTree &) = delete;

    // Before the start: the child will lead a tree of its own. On Linux this sets the
    // child's environment (the one already given to `process`, else the app's own) with the
    // tree's mark added.
    void prepare(QProcess &process);
    // After a successful start.
    void adopt(QProcess &process);
    // Ends every process of the tree: the terminate signal now and the kill signal to what
    // is left after a grace period (even when this object is gone by then), or the job
    // object's termination. Nothing once the child has ended.
    void terminate(QProcess &process);

    // The app is quitting: every tree whose child still runs, and every tree still in its
    // grace period, ends at once. Runs by itself when the application quits.
    static void endAllNow();

    static constexpr int kKillGraceMs = 2000;
    // The variable that marks the processes of one tree (Linux).
    static constexpr const char *kMarkVariable = "KELBRIN_PROCESS_TREE";

private:
    QProcess *m_process = nullptr; // the child, once adopted
#ifdef Q_OS_WIN
    void *m_job = nullptr;
    struct StartupInfoHolder;
    StartupInfoHolder *m_startup = nullptr;
#else
    QByteArray m_mark; // this tree's value of kMarkVariable
    qint64 m_group = 0;
#endif
};

} // namespace kelbrin
