// What every PowerShell script the app runs begins with.
#pragma once

#include <QString>
#include <QStringList>

namespace kelbrin {

// The script behind a first line that points module auto-loading at the system's own module
// folders: Program Files and $PSHOME. Windows PowerShell otherwise looks in the user's
// Documents folder first, and a module planted there would run inside an elevated script as
// soon as the script calls a command of that name. For a script handed on to another
// PowerShell, which builds its module path afresh when it starts.
QString withSystemModulePath(const QString &script);

// A system tool as a script calls it, the arguments to follow: the call operator before the
// tool's full path in the system folder as a literal (& 'C:\Windows\System32\sc.exe'). A bare
// name would be looked up in the working folder and on PATH.
QString systemToolCall(const QString &fileName);

// PowerShell's arguments for a script: the switches, then -Command and the script behind the
// module line.
QStringList powershellArguments(const QStringList &switches, const QString &script);

} // namespace kelbrin
