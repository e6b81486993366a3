// Where the Windows tools live. Engines name every system tool by its absolute path, so a
// program of the same name in the working folder or on PATH is never run in its place.
#pragma once

#include <QString>

namespace kelbrin {

// The Windows system folder ("C:\Windows\System32" on a standard installation). On other
// systems the standard path, so commands read the same and the tools are simply absent.
QString systemDirectory();

// The Windows folder ("C:\Windows" on a standard installation), the one shared by every user
// of the machine; elsewhere the standard path, like systemDirectory().
QString windowsDirectory();

// The folder every user's programs keep their data in ("C:\ProgramData" on a standard
// installation): the machine's own setting, not the variable of that name, which the user may
// set. Elsewhere the standard path, like windowsDirectory().
QString programDataDirectory();

// windowsFolderProgram("explorer.exe") gives "<Windows folder>\explorer.exe".
QString windowsFolderProgram(QStringView fileName);

// The folder the app's children start in: the system folder on Windows, the root elsewhere.
// Neither can be written without administrator rights, so nothing can be planted there.
QString systemWorkingDirectory();

// systemTool("reg.exe") gives "<system folder>\reg.exe".
QString systemTool(const QString &fileName);

// Windows PowerShell under the system folder.
QString powershellPath();

} // namespace kelbrin
