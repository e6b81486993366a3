#include "process_runner.h"

#include <QCoroSignal>

namespace kelbrin {

void StreamingProcess::finish(
    ProcessResult::Outcome outcome, int exitCode, const QString &errorText)
{
    if (m_ended)
        return;
    m_ended = true;
    m_result.outcome = outcome;
    m_result.exitCode = exitCode;
    m_errorText = errorText;
    Q_EMIT ended();
}

QCoro::Task<> StreamingProcess::waitForEnd()
{
    if (!m_ended)
        co_await qCoro(this, &StreamingProcess::ended);
}

} // namespace kelbrin
