#include "terminal_shell.h"

#include "system_paths.h"

#include <QStandardPaths>

namespace kelbrin {

ShellCommand terminalShellCommand(bool powerShell, const QString &line, ShellHost host)
{
    if (host == ShellHost::Windows) {
        if (powerShell)
            return { powershellPath(), { QStringLiteral("-Command"), line }, std::nullopt };
        // cmd reads its line by rules of its own, not as quoted arguments: with /s it takes
        // everything between the first and the last quote as it stands.
        return { systemTool(QStringLiteral("cmd.exe")), { QStringLiteral("/c"), line },
            QStringLiteral("/s /c \"") + line + QLatin1Char('"') };
    }
    if (powerShell) {
        const QString pwsh = QStandardPaths::findExecutable(QStringLiteral("pwsh"));
        return { pwsh.isEmpty() ? QStringLiteral("pwsh") : pwsh,
            { QStringLiteral("-Command"), line }, std::nullopt, !pwsh.isEmpty() };
    }
    return { QStringLiteral("/bin/sh"), { QStringLiteral("-c"), line }, std::nullopt };
}

} // namespace kelbrin
