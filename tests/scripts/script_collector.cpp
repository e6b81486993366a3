#include "script_collector.h"

#include "system_paths.h"

namespace kelbrin::testing {
namespace {

// -c, -co, ... -command: PowerShell takes a parameter's name by any unambiguous start.
bool isCommandSwitch(const QString &argument)
{
    const QString lower = argument.toLower();
    return lower.size() >= 2 && QStringLiteral("-command").startsWith(lower);
}

} // namespace

bool isPowerShellProgram(const QString &program)
{
    const qsizetype slash = qMax(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\'));
    const QString name = program.mid(slash + 1).toLower();
    return name == u"powershell.exe" || name == u"powershell" || name == u"pwsh.exe"
        || name == u"pwsh";
}

std::optional<QString> commandScript(const ProcessCall &call)
{
    if (!isPowerShellProgram(call.program))
        return std::nullopt;
    for (qsizetype i = 0; i < call.arguments.size(); ++i) {
        if (isCommandSwitch(call.arguments.at(i)))
            return call.arguments.mid(i + 1).join(QLatin1Char(' '));
    }
    return std::nullopt;
}

void ScriptCollector::take(FakeProcessRunner &runner, const QString &place)
{
    for (const ProcessCall &call : runner.calls()) {
        if (call.workingDirectory != systemWorkingDirectory())
            m_outsideStarts.append(place + QStringLiteral(": ") + call.program
                + QStringLiteral(" (") + call.workingDirectory + QLatin1Char(')'));
        if (const std::optional<QString> script = commandScript(call))
            add(*script, place);
        else if (isPowerShellProgram(call.program))
            m_unreadCalls.append(place + QStringLiteral(": ") + call.program + QLatin1Char(' ')
                + call.arguments.join(QLatin1Char(' ')));
    }
    runner.clearCalls();
}

void ScriptCollector::add(const QString &script, const QString &place)
{
    QStringList &places = m_places[script];
    if (!places.contains(place))
        places.append(place);
}

QStringList ScriptCollector::scriptsOf(const QString &place) const
{
    QStringList found;
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        if (it.value().contains(place))
            found.append(it.key());
    }
    return found;
}

} // namespace kelbrin::testing
