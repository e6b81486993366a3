#include "qt_process_runner.h"

#include "child_setup.h"
#include "process_tree.h"
#include "qt_streaming_process.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStringDecoder>

namespace kelbrin {

namespace {
// How long a timed-out child may take to go once its tree was told to end: the grace period
// before the kill signal, and a moment for the kill itself.
constexpr std::chrono::milliseconds kTreeEndWait(ProcessTree::kKillGraceMs + 1000);
} // namespace

QString decodeProcessOutput(const QByteArray &bytes, OutputEncoding encoding)
{
    QStringDecoder decoder(
        encoding == OutputEncoding::Utf8 ? QStringDecoder::Utf8 : QStringDecoder::System);
    return decoder.decode(bytes);
}

void setUpChild(QProcess &process, const QProcessEnvironment &environment, WorkingFolder folder)
{
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(childWorkingDirectory(folder));
}

QCoro::Task<ProcessResult> QtProcessRunner::run(
    QString program, QStringList arguments, RunOptions options)
{
    ProcessResult result;
    // Declared before the process, so its folder goes once the child is gone.
    ChildSetup child;
    if (!child.prepare(options.environment, ChildEnvironment::Engine)) {
        result.outcome = ProcessResult::Outcome::FailedToStart;
        result.stdErr = child.error();
        co_return result;
    }
    QProcess process;
    // Declared after the process, so it goes first: its kill timer refers to the process.
    ProcessTree tree;
    process.setProgram(program);
    process.setArguments(arguments);
    setUpChild(process, child.environment(), options.workingFolder);
    tree.prepare(process);

    // Starting is synchronous on every platform (fork/exec, CreateProcess); waiting for it
    // here answers a missing program at once instead of after an awaiter's time-out.
    process.start();
    if (!process.waitForStarted(-1)) {
        result.outcome = ProcessResult::Outcome::FailedToStart;
        co_return result;
    }
    tree.adopt(process);
    if (options.handsOver)
        child.keepFolder();
    const bool finished = co_await qCoro(process).waitForFinished(options.timeoutMs > 0
            ? std::chrono::milliseconds(options.timeoutMs)
            : std::chrono::milliseconds(-1));
    if (!finished) {
        // A stuck step: everything it started goes with it, so nothing it left behind holds a
        // file, a service or the network busy.
        tree.terminate(process);
        if (!co_await qCoro(process).waitForFinished(kTreeEndWait))
            process.kill();
        result.outcome = ProcessResult::Outcome::TimedOut;
        result.exitCode = -1; // never read as a success
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = ProcessResult::Outcome::Crashed;
        result.exitCode = process.exitCode();
    } else {
        result.outcome = ProcessResult::Outcome::Finished;
        result.exitCode = process.exitCode();
    }
    result.stdOut = decodeProcessOutput(process.readAllStandardOutput(), options.encoding);
    result.stdErr = decodeProcessOutput(process.readAllStandardError(), options.encoding);
    co_return result;
}

std::unique_ptr<StreamingProcess> QtProcessRunner::start(
    const QString &program, const QStringList &arguments, const StartOptions &options)
{
    return std::make_unique<QtStreamingProcess>(program, arguments, options);
}

bool QtProcessRunner::startDetached(
    const QString &program, const QStringList &arguments, const DetachedOptions &options)
{
    ChildSetup child;
    if (!child.prepare(options.environment, ChildEnvironment::Engine, options.temporaryFolder))
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    setUpChild(process, child.environment(), WorkingFolder::System);
    if (!process.startDetached())
        return false;
    child.keepFolder(); // the child goes on using it
    return true;
}

} // namespace kelbrin
