#include "script_collector.h"

#include "system_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace kelbrin::testing {
namespace {

// -c, -co, ... -command: PowerShell takes a parameter's name by any unambiguous start.
bool isCommandSwitch(const QString &argument)
{
    const QString lower = argument.toLower();
    return lower.size() >= 2 && QStringLiteral("-command").startsWith(lower);
}

// What is wrong with `folder` as a compile folder: it must be a folder of this user's alone,
// made in the temporary folder.
QString privateFolderFault(const QString &folder)
{
    struct stat status {
    };
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("TEMP names no folder (%1)").arg(folder);
    if (!S_ISDIR(status.st_mode) || (status.st_mode & 07777) != 0700
        || status.st_uid != ::geteuid())
        return QStringLiteral("TEMP is not a private folder (%1)").arg(folder);
    if (QFileInfo(folder).absolutePath() != QFileInfo(QDir::tempPath()).absoluteFilePath())
        return QStringLiteral("TEMP is not made in the temporary folder (%1)").arg(folder);
    return {};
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
    const std::optional<QProcessEnvironment> &environment = call.options.environment;
    const auto variable = [&](const QString &name) {
        return environment ? environment->value(name) : qEnvironmentVariable(qPrintable(name));
    };
    const QString temp = variable(QStringLiteral("TEMP"));
    const QString tmp = variable(QStringLiteral("TMP"));
    if (!script || !script->contains(QStringLiteral("Add-Type"), Qt::CaseInsensitive)) {
        if (temp != qEnvironmentVariable("TEMP") || tmp != qEnvironmentVariable("TMP"))
            m_pendingFaults.append(call.program + QStringLiteral(" got another TEMP or TMP"));
        return;
    }
    ++m_compilingScripts;
    const QString folder = QDir::fromNativeSeparators(temp);
    if (tmp != temp)
        m_pendingFaults.append(QStringLiteral("TMP (%1) is not TEMP (%2)").arg(tmp, temp));
    else if (const QString fault = privateFolderFault(folder); !fault.isEmpty())
        m_pendingFaults.append(fault);
    else
        m_privateFoldersSeen.append(folder);
}

void ScriptCollector::take(FakeProcessRunner &runner, const QString &place)
{
    for (const QString &folder : std::as_const(m_privateFoldersSeen)) {
        if (QFileInfo::exists(folder))
            m_pendingFaults.append(
                QStringLiteral("the compile folder %1 outlives the run").arg(folder));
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
