#include "system_paths.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kelbrin {

QString systemDirectory()
{
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return QString::fromWCharArray(buffer, int(length));
#endif
    return QStringLiteral("C:\\Windows\\System32");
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
