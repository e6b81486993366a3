#include "powershell_script.h"

#include "script_quoting.h"
#include "system_paths.h"

namespace kelbrin {

QString withSystemModulePath(const QString &script)
{
    // The Program Files folder as the registry names it, not as a variable of the user's
    // environment could; no command here, so nothing loads a module before the line ends.
    return QStringLiteral("$env:PSModulePath = [Environment]::GetFolderPath('ProgramFiles') + "
                          "'\\WindowsPowerShell\\Modules;' + $PSHOME + '\\Modules'\n")
        + script;
}

QString systemToolCall(const QString &fileName)
{
    return QStringLiteral("& ") + quoteSingle(systemTool(fileName));
}

QStringList powershellArguments(const QStringList &switches, const QString &script)
{
    return switches + QStringList { QStringLiteral("-Command"), withSystemModulePath(script) };
}

} // namespace kelbrin
