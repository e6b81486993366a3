#include "qt_streaming_process.h"

#include "qt_process_runner.h"

namespace kelbrin {

QtStreamingProcess::QtStreamingProcess(
    const QString &program, const QStringList &arguments, const StartOptions &options)
{
    m_process.setProgram(program);
#ifdef Q_OS_WIN
    if (options.windowsCommandLine)
        m_process.setNativeArguments(*options.windowsCommandLine);
    else
        m_process.setArguments(arguments);
#else
    m_process.setArguments(arguments);
#endif
    if (!m_child.prepare(options.environment,
            options.usersOwnShell ? ChildEnvironment::UsersShell : ChildEnvironment::Engine)) {
        finish(ProcessResult::Outcome::FailedToStart, -1, m_child.error());
        return;
    }
    setUpChild(m_process, m_child.environment(), options.workingFolder);
    m_tree.prepare(m_process);

    connect(&m_process, &QProcess::readyReadStandardOutput, this, &QtStreamingProcess::readOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &QtStreamingProcess::readErrors);
    connect(&m_process, &QProcess::finished, this, &QtStreamingProcess::onFinished);

    // Starting is synchronous (fork/exec, CreateProcess): a missing program is known here.
    m_process.start();
    if (!m_process.waitForStarted(-1)) {
        finish(ProcessResult::Outcome::FailedToStart, -1, m_process.errorString());
        return;
    }
    m_tree.adopt(m_process);
}

QtStreamingProcess::~QtStreamingProcess()
{
    // Going while the child runs (the app quits): take its tree with it.
    m_tree.terminate(m_process);
    disconnect(&m_process, nullptr, this, nullptr);
}

QByteArray QtStreamingProcess::takeStandardOutput()
{
    return std::exchange(m_stdOut, {});
}

QByteArray QtStreamingProcess::takeStandardError()
{
    return std::exchange(m_stdErr, {});
}

void QtStreamingProcess::terminateTree()
{
    m_tree.terminate(m_process);
}

void QtStreamingProcess::readOutput()
{
    m_stdOut += m_process.readAllStandardOutput();
    Q_EMIT outputAvailable();
}

void QtStreamingProcess::readErrors()
{
    m_stdErr += m_process.readAllStandardError();
    Q_EMIT outputAvailable();
}

void QtStreamingProcess::onFinished(int exitCode, QProcess::ExitStatus status)
{
    readOutput();
    readErrors();
    finish(status == QProcess::CrashExit ? ProcessResult::Outcome::Crashed
                                         : ProcessResult::Outcome::Finished,
        exitCode);
}

} // namespace kelbrin
