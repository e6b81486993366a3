#include "process_runner.h"

#include "environment/engine_environment.h"
#include "environment/users_search_path.h"
#include "system_paths.h"

#include <QCoroSignal>
#include <QDir>

namespace kelbrin {

QProcessEnvironment childEnvironment(const QProcessEnvironment &environment)
{
    QProcessEnvironment kept;
    const QStringList names = environment.keys();
    for (const QString &name : names) {
        const QString value = environment.value(name);
        if (!name.contains(QChar(u'\0')) && !value.contains(QChar(u'\0')))
            kept.insert(name, value);
    }
    return kept;
}

QProcessEnvironment handedOnEnvironment(
    const std::optional<QProcessEnvironment> &given, ChildEnvironment kind)
{
    if (kind == ChildEnvironment::Engine)
        return childEnvironment(
            engineChildEnvironment(given.value_or(QProcessEnvironment::systemEnvironment())));
    // The search path the user started the app with, not the runner's narrowed one.
    return childEnvironment(given.value_or(usersShellEnvironment()));
}

QString childWorkingDirectory(WorkingFolder folder)
{
    return folder == WorkingFolder::System ? systemWorkingDirectory() : QDir::currentPath();
}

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
