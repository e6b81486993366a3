#include "qt_process_runner.h"

#include "qt_streaming_process.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStringDecoder>

namespace kelbrin {

QString decodeProcessOutput(const QByteArray &bytes, OutputEncoding encoding)
{
    QStringDecoder decoder(
        encoding == OutputEncoding::Utf8 ? QStringDecoder::Utf8 : QStringDecoder::System);
    return decoder.decode(bytes);
}

QCoro::Task<ProcessResult> QtProcessRunner::run(
    QString program, QStringList arguments, RunOptions options)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());

    ProcessResult result;
    // Starting is synchronous on every platform (fork/exec, CreateProcess); waiting for it
    // here answers a missing program at once instead of after an awaiter's time-out.
    process.start();
    if (!process.waitForStarted(-1)) {
        result.outcome = ProcessResult::Outcome::FailedToStart;
        co_return result;
    }
    const bool finished = co_await qCoro(process).waitForFinished(options.timeoutMs > 0
            ? std::chrono::milliseconds(options.timeoutMs)
            : std::chrono::milliseconds(-1));
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
        result.outcome = ProcessResult::Outcome::TimedOut;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = ProcessResult::Outcome::Crashed;
    } else {
        result.outcome = ProcessResult::Outcome::Finished;
    }
    result.exitCode = process.exitCode();
    result.stdOut = decodeProcessOutput(process.readAllStandardOutput(), options.encoding);
    result.stdErr = decodeProcessOutput(process.readAllStandardError(), options.encoding);
    co_return result;
}

std::unique_ptr<StreamingProcess> QtProcessRunner::start(
    const QString &program, const QStringList &arguments, const StartOptions &options)
{
    return std::make_unique<QtStreamingProcess>(program, arguments, options);
}

bool QtProcessRunner::startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace kelbrin
