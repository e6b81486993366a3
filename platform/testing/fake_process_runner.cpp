#include "fake_process_runner.h"

#include "powershell_script.h"

#include <QCoroSignal>
#include <QStringEncoder>
#include <QTimer>

namespace kelbrin {

namespace {

// Prepares the child as the real runner does and records what it would get, and the folder it
// would start in. Null when the real runner would not start it.
std::unique_ptr<ChildSetup> prepareChild(ProcessCall &call)
{
    auto child = std::make_unique<ChildSetup>();
    bool prepared = false;
    if (call.detached) {
        prepared = child->prepare(call.detachedOptions.environment, ChildEnvironment::Engine,
            call.detachedOptions.temporaryFolder);
    } else if (call.streamed) {
        prepared = child->prepare(call.startOptions.environment,
            call.startOptions.usersOwnShell ? ChildEnvironment::UsersShell
                                            : ChildEnvironment::Engine);
    } else {
        prepared = child->prepare(call.options.environment, ChildEnvironment::Engine);
    }
    call.workingDirectory = childWorkingDirectory(
        call.streamed ? call.startOptions.workingFolder : call.options.workingFolder);
    if (!prepared)
        return nullptr;
    call.environment = child->environment();
    call.temporaryFolder = child->temporaryFolder();
    return child;
}

// A call of the program with the arguments, with no options of its own yet.
ProcessCall callOf(QString program, QStringList arguments)
{
    ProcessCall call;
    call.program = std::move(program);
    call.arguments = std::move(arguments);
    return call;
}

} // namespace

QString engineScript(const ProcessCall &call)
{
    const qsizetype command = call.arguments.indexOf(QStringLiteral("-Command"));
    if (command < 0)
        return {};
    const QString script = call.arguments.value(command + 1);
    const QString moduleLine = withSystemModulePath(QString());
    return script.startsWith(moduleLine) ? script.mid(moduleLine.size()) : script;
}

ProcessResult FakeProcessRunner::finished(int exitCode, QString stdOut, QString stdErr)
{
    ProcessResult result;
    result.outcome = ProcessResult::Outcome::Finished;
    result.exitCode = exitCode;
    result.stdOut = std::move(stdOut);
    result.stdErr = std::move(stdErr);
    return result;
}

ProcessResult FakeProcessRunner::failedToStart()
{
    return ProcessResult {};
}

ProcessResult FakeProcessRunner::hangs()
{
    ProcessResult result;
    result.outcome = ProcessResult::Outcome::TimedOut;
    return result;
}

void FakeProcessRunner::release()
{
    m_held = false;
    Q_EMIT released();
}

QCoro::Task<ProcessResult> FakeProcessRunner::run(
    QString program, QStringList arguments, RunOptions options)
{
    ProcessCall call = callOf(std::move(program), std::move(arguments));
    call.options = std::move(options);
    std::unique_ptr<ChildSetup> child = prepareChild(call);
    m_calls.push_back(call);
    if (!child)
        co_return failedToStart();
    if (call.options.handsOver)
        m_keptFolders.push_back(std::move(child));
    ++m_running;
    if (m_held)
        co_await qCoro(this, &FakeProcessRunner::released);
    ProcessResult answer = m_handler ? m_handler(call) : finished(0);
    if (answer.timedOut() && call.options.timeoutMs <= 0)
        co_await qCoro(this, &FakeProcessRunner::neverEmitted);
    --m_running;
    co_return answer;
}

FakeStreamingProcess::FakeStreamingProcess(const QString &errorText)
{
    finish(ProcessResult::Outcome::FailedToStart, -1, errorText);
}

void FakeStreamingProcess::terminateTree()
{
    if (hasEnded() || m_terminated)
        return;
    m_terminated = true;
    // Like a real child, it is seen to end a moment later.
    QTimer::singleShot(0, this, [this] { finish(ProcessResult::Outcome::Crashed, 15); });
}

void FakeStreamingProcess::feedOutput(const QByteArray &bytes)
{
    m_stdOut += bytes;
    Q_EMIT outputAvailable();
}

void FakeStreamingProcess::feedErrors(const QByteArray &bytes)
{
    m_stdErr += bytes;
    Q_EMIT outputAvailable();
}

void FakeStreamingProcess::end(int exitCode)
{
    finish(ProcessResult::Outcome::Finished, exitCode);
}

void FakeStreamingProcess::answer(const ProcessResult &result)
{
    if (hasEnded())
        return;
    QStringEncoder encoder(QStringEncoder::System);
    if (!result.stdOut.isEmpty())
        feedOutput(encoder.encode(result.stdOut));
    if (!result.stdErr.isEmpty())
        feedErrors(encoder.encode(result.stdErr));
    finish(result.outcome, result.exitCode);
}

std::unique_ptr<StreamingProcess> FakeProcessRunner::start(
    const QString &program, const QStringList &arguments, const StartOptions &options)
{
    ProcessCall call = callOf(program, arguments);
    call.streamed = true;
    call.startOptions = options;
    std::unique_ptr<ChildSetup> child = prepareChild(call);
    m_calls.push_back(call);
    const auto failedStart = [this](const QString &errorText) {
        auto failed = std::unique_ptr<FakeStreamingProcess>(new FakeStreamingProcess(errorText));
        m_streams << failed.get();
        return failed;
    };
    if (!child)
        return failedStart(QStringLiteral("No private folder"));
    const ProcessResult answer = m_handler ? m_handler(call) : finished(0);
    if (!m_manualStreams && !answer.started())
        return failedStart(QStringLiteral("No such file or directory"));
    auto process = std::unique_ptr<FakeStreamingProcess>(new FakeStreamingProcess);
    process->m_child = std::move(child);
    m_streams << process.get();
    if (!m_manualStreams) {
        QPointer<FakeStreamingProcess> started = process.get();
        // Answers once the caller has started waiting, and not before the hold is released.
        auto deliver = [started, answer] {
            if (started)
                started->answer(answer);
        };
        if (m_held)
            connect(
                this, &FakeProcessRunner::released, process.get(), deliver, Qt::QueuedConnection);
        else
            QTimer::singleShot(0, process.get(), deliver);
    }
    return process;
}

bool FakeProcessRunner::startDetached(
    const QString &program, const QStringList &arguments, const DetachedOptions &options)
{
    ProcessCall call = callOf(program, arguments);
    call.detached = true;
    call.detachedOptions = options;
    std::unique_ptr<ChildSetup> child = prepareChild(call);
    m_calls.push_back(call);
    if (!child || !m_detachedStarts)
        return false;
    m_keptFolders.push_back(std::move(child));
    return true;
}

} // namespace kelbrin
