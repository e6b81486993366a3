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

// PowerShell's arguments for a script: the switches, then -Command and the script behind the
// module line.
QStringList powershellArguments(const QStringList &switches, const QString &script);

} // namespace kelbrin
