#include "qt_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>

#ifdef Q_OS_WIN
#include <stdlib.h>
#endif

namespace kelbrin {

namespace {

const QString kSearchPathName = QStringLiteral("PATH");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The folder and every folder above it belong to root, and no one else may write to any of
// them: only the system's administrator can put code there.
bool onlyTheSystemCanChange(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return false;
#else
    constexpr QFile::Permissions othersWrite = QFile::WriteGroup | QFile::WriteOther;
    QString path = QFileInfo(folder).canonicalFilePath(); // no link left in it
    if (path.isEmpty())
        return false;
    for (;;) {
        const QFileInfo info(path);
        if (!info.isDir() || info.ownerId() != 0 || (info.permissions() & othersWrite))
            return false;
        if (QDir(path).isRoot())
            return true;
        path = info.path();
    }
#endif
}

// `folder` is `parent` or lies below it; both canonical.
bool liesInside(const QString &folder, const QString &parent)
{
    const QString prefix = parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/');
    return folder == parent || folder.startsWith(prefix);
}

void setSearchPath(const std::optional<QString> &value)
{
#ifdef Q_OS_WIN
    // The wide form keeps every character of the folders' names; an empty value removes it.
    const QString text = value.value_or(QString());
    _wputenv_s(L"PATH", reinterpret_cast<const wchar_t *>(text.utf16()));
#else
    if (value)
        qputenv("PATH", QFile::encodeName(*value));
    else
        qunsetenv("PATH");
#endif
}

} // namespace

QByteArrayList qtCodeLoadingVariables()
{
    return { "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QML2_IMPORT_PATH", "QML_IMPORT_PATH",
        "QT_OPENGL_DLL", "QT_VULKAN_LIB" };
}

bool loadsCodeIntoTheRunner(const QString &name)
{
    for (const QByteArray &qtName : qtCodeLoadingVariables()) {
        if (sameName(name, QString::fromLatin1(qtName)))
            return true;
    }
    return name.startsWith(QStringLiteral("OPENSSL_"), Qt::CaseInsensitive);
}

QStringList ownLibraryPaths(const QString &executablePath, const QString &qtPluginsFolder)
{
    QStringList paths;
    const QFileInfo executable(executablePath);
    const QString ownFolder = !executablePath.isEmpty() && executable.isAbsolute()
        ? QFileInfo(executable.absolutePath()).canonicalFilePath()
        : QString();
    if (!ownFolder.isEmpty())
        paths.append(ownFolder);
    const QString plugins
        = qtPluginsFolder.isEmpty() ? QString() : QFileInfo(qtPluginsFolder).canonicalFilePath();
    if (!plugins.isEmpty() && plugins != ownFolder
        && ((!ownFolder.isEmpty() && liesInside(plugins, ownFolder))
            || onlyTheSystemCanChange(plugins)))
        paths.append(plugins);
    return paths;
}

std::optional<QString> useSystemSearchPath(const std::vector<sysenv::SystemVariable> &system)
{
    for (const sysenv::SystemVariable &variable : system) {
        if (!sameName(QString::fromStdWString(variable.name), kSearchPathName))
            continue;
        const QString users = qEnvironmentVariable("PATH");
        setSearchPath(variable.value ? std::optional(QString::fromStdWString(*variable.value))
                                     : std::nullopt);
        return users;
    }
    return std::nullopt;
}

std::optional<QString> confineToOwnFolders(const QString &executablePath)
{
    const QStringList names = QProcessEnvironment::systemEnvironment().keys();
    for (const QString &name : names) {
        if (loadsCodeIntoTheRunner(name))
            qunsetenv(name.toLocal8Bit().constData());
    }
    const std::optional<QString> usersSearchPath
        = useSystemSearchPath(sysenv::readSystemVariables());
    QCoreApplication::setLibraryPaths(
        ownLibraryPaths(executablePath, QLibraryInfo::path(QLibraryInfo::PluginsPath)));
    return usersSearchPath;
}

} // namespace kelbrin
