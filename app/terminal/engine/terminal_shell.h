// Which shell runs a line the user typed, and how the line reaches it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelbrin {

enum class ShellHost { Windows, Posix };

// The system this build runs on.
constexpr ShellHost currentShellHost()
{
#ifdef Q_OS_WIN
    return ShellHost::Windows;
#else
    return ShellHost::Posix;
#endif
}

struct ShellCommand {
    QString program;
    QStringList arguments;
    // Windows: the command line after the program, exactly as the shell is to read it.
    std::optional<QString> windowsCommandLine;
    // False when the shell is not installed here (pwsh on Linux): nothing can run the line.
    bool installed = true;
};

// The line runs unchanged, as one argument: on Windows through cmd.exe "/c" or
// powershell.exe "-Command" from the system folder; elsewhere, where these shells are
// absent, through /bin/sh "-c" or pwsh "-Command" when it is installed.
ShellCommand terminalShellCommand(
    bool powerShell, const QString &line, ShellHost host = currentShellHost());

} // namespace kelbrin
