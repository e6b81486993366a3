#include "junk_locations.h"

#include "native_path.h"

#include <QSet>

namespace kelbrin {
namespace {

const QString kBackslash = QStringLiteral("\\");

// The entries of a real folder that are real folders themselves (links are never taken).
QStringList subfolderNames(const QString &folder)
{
    std::vector<native::DirEntry> entries;
    native::listDirectory(toNativePath(folder), entries);
    QStringList names;
    for (const native::DirEntry &entry : entries) {
        if (entry.kind == native::EntryKind::Directory)
            names.append(fromNativeName(entry.name));
    }
    return names;
}

bool isRealFolder(const QString &path)
{
    return native::entryKind(toNativePath(path)) == native::EntryKind::Directory;
}

} // namespace

JunkLocations::JunkLocations(JunkEnvironment environment)
    : m_environment(std::move(environment))
    , m_guard(m_environment)
{ }

QString JunkLocations::onBase(QStringView variable, QStringView suffix) const
{
    QString base;
    if (variable == u"WINDIR")
        base = windowsFolder();
    else if (variable == u"ProgramData")
        base = m_environment.baseOr(variable, QStringLiteral("C:\\ProgramData"));
    else if (variable == u"SystemDrive")
        base = m_environment.baseOr(variable, QStringLiteral("C:"));
    else
        base = m_environment.base(variable);
    return base.isEmpty() ? QString() : base + suffix.toString();
}

QString JunkLocations::windowsFolder() const
{
    return m_environment.baseOr(u"WINDIR", QStringLiteral("C:\\Windows"));
}

QStringList JunkLocations::accepted(const QStringList &paths) const
{
    QStringList result;
    for (const QString &path : paths) {
        if (!path.isEmpty() && !m_guard.isRefused(path))
            result.append(path);
    }
    return result;
}

QStringList JunkLocations::readable(const QStringList &paths) const
{
    QStringList result;
    for (const QString &path : paths) {
        if (!path.isEmpty() && !m_guard.isRefusedToRead(path))
            result.append(path);
    }
    return result;
}

QStringList JunkLocations::systemJunkPaths() const
{
    const QStringList candidates {
        m_environment.base(u"TEMP"),
        m_environment.base(u"TMP"),
        onBase(u"WINDIR", u"\\Temp"),
        onBase(u"WINDIR", u"\\Prefetch"),
        onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\WER\\ReportQueue"),
        onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\WER\\ReportArchive"),
        onBase(u"LOCALAPPDATA", u"\\CrashDumps"),
        onBase(u"WINDIR", u"\\Minidump"),
        onBase(u"WINDIR", u"\\Logs"),
        onBase(u"APPDATA", u"\\Microsoft\\Windows\\Recent"),
        onBase(u"APPDATA", u"\\Microsoft\\Windows\\Recent\\CustomDestinations"),
    };
    QStringList result;
    QSet<QString> seen;
    for (const QString &candidate : candidates) {
        const QString trimmed = candidate.trimmed();
        if (trimmed.isEmpty() || m_guard.isRefused(trimmed))
            continue;
        // The first text of a folder wins: TEMP over a TMP that names the same folder.
        QString key = trimmed.toLower();
        key.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(trimmed);
    }
    return result;
}

QStringList JunkLocations::appCachePaths() const
{
    return accepted({
        onBase(u"APPDATA", u"\\discord\\Cache"),
        onBase(u"APPDATA", u"\\discord\\Code Cache"),
        onBase(u"APPDATA", u"\\discord\\GPUCache"),
        onBase(u"LOCALAPPDATA", u"\\Spotify\\Data"),
        onBase(u"LOCALAPPDATA", u"\\Spotify\\Storage"),
        onBase(u"LOCALAPPDATA", u"\\Steam\\htmlcache"),
        onBase(u"APPDATA", u"\\Microsoft\\Teams\\Cache"),
        onBase(u"LOCALAPPDATA", u"\\Packages\\MSTeams_8wekyb3d8bbwe\\LocalCache"),
        onBase(u"APPDATA", u"\\Code\\Cache"),
        onBase(u"APPDATA", u"\\Code\\CachedData"),
        onBase(u"APPDATA", u"\\Code\\Code Cache"),
        onBase(u"APPDATA", u"\\Code\\GPUCache"),
    });
}

QString JunkLocations::memoryDumpFile() const
{
    const QStringList file = accepted({ onBase(u"WINDIR", u"\\Memory.dmp") });
    return file.isEmpty() ? QString() : file.first();
}

QStringList JunkLocations::kernelReportPaths() const
{
    return accepted({
        onBase(u"WINDIR", u"\\LiveKernelReports"),
        onBase(u"ProgramData", u"\\Microsoft\\Windows\\WER\\ReportQueue"),
        onBase(u"ProgramData", u"\\Microsoft\\Windows\\WER\\ReportArchive"),
    });
}

QStringList JunkLocations::shaderCachePaths() const
{
    return accepted({
        onBase(u"LOCALAPPDATA", u"\\D3DSCache"),
        onBase(u"LOCALAPPDATA", u"\\NVIDIA\\DXCache"),
        onBase(u"LOCALAPPDATA", u"\\NVIDIA\\GLCache"),
        onBase(u"LOCALAPPDATA", u"\\AMD\\DxCache"),
        onBase(u"LOCALAPPDATA", u"\\AMD\\GLCache"),
    });
}

QStringList JunkLocations::upgradeLeftoverPaths() const
{
    return accepted({
        onBase(u"SystemDrive", u"\\Windows.old"),
        onBase(u"SystemDrive", u"\\$Windows.~BT"),
        onBase(u"SystemDrive", u"\\$WinREAgent"),
    });
}

QStringList JunkLocations::browserDataRoots() const
{
    return readable({
        onBase(u"LOCALAPPDATA", u"\\Google\\Chrome\\User Data"),
        onBase(u"LOCALAPPDATA", u"\\Microsoft\\Edge\\User Data"),
        onBase(u"LOCALAPPDATA", u"\\BraveSoftware\\Brave-Browser\\User Data"),
    });
}

QStringList JunkLocations::browserCrashAndWorkerPaths() const
{
    const QStringList roots = browserDataRoots();
    QStringList paths;
    for (const QString &root : roots)
        paths.append(root + QLatin1String("\\Crashpad"));
    for (const QString &root : roots) {
        for (const QString &profile : { QStringLiteral("Default"), QStringLiteral("Profile *") })
            paths.append(
                root + kBackslash + profile + QLatin1String("\\Service Worker\\CacheStorage"));
    }
    return accepted(paths);
}

QStringList JunkLocations::browserCachePaths() const
{
    QStringList roots = browserDataRoots();
    roots += readable({ onBase(u"LOCALAPPDATA", u"\\Vivaldi\\User Data") });
    QStringList paths;
    for (const QString &root : std::as_const(roots)) {
        for (const QString &profile : { QStringLiteral("Default"), QStringLiteral("Profile *") }) {
            for (const QString &sub : { QStringLiteral("Cache"), QStringLiteral("Code Cache"),
                     QStringLiteral("GPUCache") }) {
                paths.append(root + kBackslash + profile + kBackslash + sub);
            }
        }
    }
    paths += QStringList {
        onBase(u"USERPROFILE", u"\\AppData\\Roaming\\Opera Software\\Opera Stable\\Cache"),
        onBase(u"USERPROFILE", u"\\AppData\\Roaming\\Opera Software\\Opera GX Stable\\Cache"),
        onBase(u"USERPROFILE", u"\\AppData\\Local\\Mozilla\\Firefox\\Profiles\\*\\cache2"),
        onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\INetCache"),
    };
    return accepted(paths);
}

QStringList JunkLocations::updateCachePaths() const
{
    return accepted({
        onBase(u"WINDIR", u"\\SoftwareDistribution\\Download"),
        onBase(u"WINDIR", u"\\SoftwareDistribution\\DeliveryOptimization"),
    });
}

QString JunkLocations::thumbnailCacheFolder() const
{
    const QStringList folder
        = readable({ onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\Explorer") });
    return folder.isEmpty() ? QString() : folder.first();
}

QString JunkLocations::desktopFolder() const
{
    const QStringList folder = readable({ onBase(u"USERPROFILE", u"\\Desktop") });
    return folder.isEmpty() ? QString() : folder.first();
}

QStringList JunkLocations::browserCookieFiles() const
{
    static const QStringList cookieNames { QStringLiteral("Cookies"),
        QStringLiteral("Cookies-journal"), QStringLiteral("Network\\Cookies"),
        QStringLiteral("Network\\Cookies-journal") };
    QStringList files;
    const QStringList roots = browserDataRoots();
    for (const QString &root : roots) {
        if (!isRealFolder(root))
            continue;
        const QStringList names = subfolderNames(root);
        for (const QString &name : names) {
            if (name != u"Default" && !name.startsWith(QLatin1String("Profile ")))
                continue;
            for (const QString &cookie : cookieNames)
                files.append(root + kBackslash + name + kBackslash + cookie);
        }
    }
    return accepted(files);
}

QStringList JunkLocations::gameLogFolders() const
{
    QStringList folders { onBase(u"APPDATA", u"\\.minecraft\\logs"),
        onBase(u"APPDATA", u"\\.minecraft\\crash-reports") };
    const QStringList launcher = readable({ onBase(u"APPDATA", u"\\PrismLauncher\\instances") });
    if (!launcher.isEmpty() && isRealFolder(launcher.first())) {
        // One level: each instance keeps its game folder directly inside.
        const QStringList instances = subfolderNames(launcher.first());
        for (const QString &instance : instances) {
            const QString path = launcher.first() + kBackslash + instance;
            folders << path + QLatin1String("\\minecraft\\logs")
                    << path + QLatin1String("\\minecraft\\crash-reports");
        }
    }
    return accepted(folders);
}

QStringList JunkLocations::thumbnailCacheFiles() const
{
    const QString folder = thumbnailCacheFolder();
    if (folder.isEmpty())
        return {};
    std::vector<native::DirEntry> entries;
    native::listDirectory(toNativePath(folder), entries);
    QStringList files;
    for (const native::DirEntry &entry : entries) {
        if (entry.kind != native::EntryKind::File)
            continue;
        const QString name = fromNativeName(entry.name);
        if (thumbnailCachePattern().match(name).hasMatch())
            files.append(folder + kBackslash + name);
    }
    return accepted(files);
}

const QRegularExpression &JunkLocations::thumbnailCachePattern()
{
    static const QRegularExpression pattern = [] {
        QRegularExpression compiled(QStringLiteral("^(thumbcache|iconcache)_.*\\.db$"),
            QRegularExpression::CaseInsensitiveOption);
        compiled.optimize();
        return compiled;
    }();
    return pattern;
}

QStringList JunkLocations::parseReadyDrives(const QString &output)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:\\\\$"));
    QStringList drives;
    const QStringList lines = output.split(lineBreaks);
    for (const QString &line : lines) {
        const QString root = line.trimmed();
        if (driveRoot.match(root).hasMatch())
            drives.append(root);
    }
    return drives;
}

} // namespace kelbrin
