#include "system_paths.h"

#include "environment/system_variables.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <optional>
#endif

namespace kelbrin {

#ifdef Q_OS_WIN
namespace {

// The folder that a call of the GetSystemDirectoryW kind names; none when it fails.
std::optional<QString> folderFrom(UINT(WINAPI *query)(LPWSTR, UINT))
{
    wchar_t buffer[MAX_PATH];
    const UINT length = query(buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return QString::fromWCharArray(buffer, int(length));
    return std::nullopt;
}

} // namespace
#endif

QString systemDirectory()
{
#ifdef Q_OS_WIN
    if (std::optional<QString> folder = folderFrom(GetSystemDirectoryW))
        return *folder;
#endif
    return QStringLiteral("C:\\Windows\\System32");
}

QString windowsDirectory()
{
#ifdef Q_OS_WIN
    if (std::optional<QString> folder = folderFrom(GetSystemWindowsDirectoryW))
        return *folder;
#endif
    return QStringLiteral("C:\\Windows");
}

QString programDataDirectory()
{
#ifdef Q_OS_WIN
    // The machine's own setting, expanded against the system's values only: the known-folder
    // call may expand %SystemDrive% in it against this process's environment, which the user's
    // own variables fill.
    for (const sysenv::SystemVariable &variable : sysenv::readSystemVariables()) {
        if (variable.name == L"ProgramData" && variable.value && !variable.value->empty())
            return QString::fromStdWString(*variable.value);
    }
#endif
    return QStringLiteral("C:\\ProgramData");
}

QString windowsFolderProgram(QStringView fileName)
{
    QString path = windowsDirectory();
    path += QLatin1Char('\\');
    path += fileName;
    return path;
}

QString systemWorkingDirectory()
{
#ifdef Q_OS_WIN
    return systemDirectory();
#else
    return QStringLiteral("/");
#endif
}

QString systemTool(const QString &fileName)
{
    return systemDirectory() + QLatin1Char('\\') + fileName;
}

QString powershellPath()
{
    return systemTool(QStringLiteral("WindowsPowerShell\\v1.0\\powershell.exe"));
}

} // namespace kelbrin
