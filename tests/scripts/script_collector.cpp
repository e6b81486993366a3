#include "script_collector.h"

#include "system_paths.h"
#include "testing/temporary_folder_check.h"

#include <QFileInfo>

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

void ScriptCollector::watch(const ProcessCall &call)
{
    const std::optional<QString> script = commandScript(call);
    if (script && script->contains(QStringLiteral("Add-Type"), Qt::CaseInsensitive))
        ++m_compilingScripts;
    if (const QString fault = temporaryFolderFault(call); !fault.isEmpty())
        m_pendingFaults.append(call.program + QStringLiteral(": ") + fault);
    else if (!call.options.handsOver)
        m_privateFoldersSeen.append(call.temporaryFolder);
}

void ScriptCollector::take(FakeProcessRunner &runner, const QString &place)
{
    for (const QString &folder : std::as_const(m_privateFoldersSeen)) {
        if (QFileInfo::exists(folder))
            m_pendingFaults.append(
                QStringLiteral("the temporary folder %1 outlives the run").arg(folder));
    }
    // Detached children are not answered: their folders, kept for them, are looked at here.
    for (const ProcessCall &call : runner.calls()) {
        if (!call.detached)
            continue;
        if (const QString fault = temporaryFolderFault(call); !fault.isEmpty())
            m_pendingFaults.append(call.program + QStringLiteral(": ") + fault);
    }
    for (const QString &fault : std::as_const(m_pendingFaults))
        m_temporaryFolderFaults.append(place + QStringLiteral(": ") + fault);
    m_privateFoldersSeen.clear();
    m_pendingFaults.clear();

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
