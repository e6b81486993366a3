#pragma once

#include "child_setup.h"
#include "process_runner.h"
#include "process_tree.h"

#include <QProcess>

namespace kelbrin {

// A QProcess read as it runs, in a process tree of its own, standard input closed.
class QtStreamingProcess final : public StreamingProcess
{
    Q_OBJECT
public:
    QtStreamingProcess(
        const QString &program, const QStringList &arguments, const StartOptions &options);
    ~QtStreamingProcess() override;

    QByteArray takeStandardOutput() override;
    QByteArray takeStandardError() override;
    void terminateTree() override;

private:
    void readOutput();
    void readErrors();
    void onFinished(int exitCode, QProcess::ExitStatus status);

    ChildSetup m_child; // its folder goes once the child is gone
    QProcess m_process; // declared before the tree, which refers to it until it goes
    ProcessTree m_tree;
    QByteArray m_stdOut;
    QByteArray m_stdErr;
};

} // namespace kelbrin
