#include "fake_process_runner.h"

#include <QCoroSignal>

namespace kelbrin {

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

void FakeProcessRunner::release()
{
    m_held = false;
    Q_EMIT released();
}

QCoro::Task<ProcessResult> FakeProcessRunner::run(
    QString program, QStringList arguments, RunOptions options)
{
    ProcessCall call { std::move(program), std::move(arguments), options, false };
    m_calls.push_back(call);
    ++m_running;
    if (m_held)
        co_await qCoro(this, &FakeProcessRunner::released);
    --m_running;
    co_return m_handler ? m_handler(call) : finished(0);
}

bool FakeProcessRunner::startDetached(const QString &program, const QStringList &arguments)
{
    m_calls.push_back(ProcessCall { program, arguments, {}, true });
    return m_detachedStarts;
}

} // namespace kelbrin
