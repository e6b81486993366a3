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
    , m_profileGuard(m_guard.insideOwnProfile())
    , m_systemJunkGuard(m_guard.insideOwnProfileOrWindows())
{ }

QString JunkLocations::onBase(QStringView variable, QStringView suffix) const
{
    const QString base = m_environment.base(variable);
    return base.isEmpty() ? QString() : base + suffix.toString();
}

QString JunkLocations::onSystem(const QString &folder, QStringView suffix)
{
    return folder.trimmed().isEmpty() ? QString() : folder + suffix.toString();
}

QString JunkLocations::onWindows(QStringView suffix) const
{
    return onSystem(m_environment.system().windows, suffix);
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

QStringList JunkLocations::acceptedInProfile(const QStringList &paths) const
{
    QStringList result;
    for (const QString &path : paths) {
        if (!path.isEmpty() && !m_profileGuard.isRefused(path))
            result.append(path);
    }
    return result;
}

QStringList JunkLocations::readableInProfile(const QStringList &paths) const
{
    QStringList result;
    for (const QString &path : paths) {
        if (!path.isEmpty() && !m_profileGuard.isRefusedToRead(path))
            result.append(path);
    }
    return result;
}

bool JunkLocations::isOwnTemporaryFolder(const native::HeldFolder &folder) const
{
    if (!folder.isOpen())
        return false;
    const QString real = fromNativeName(folder.realPath());
    return !m_guard.isRefused(real)
        && (m_guard.isInsideOwnProfile(real) || folder.isOwnedByThisUser());
}

JunkLocations::SystemJunk JunkLocations::systemJunk() const
{
    enum class Kind { system, profile, temporary };
    const QList<QPair<QString, Kind>> candidates {
        { m_environment.base(u"TEMP"), Kind::temporary },
        { m_environment.base(u"TMP"), Kind::temporary },
        { onWindows(u"\\Temp"), Kind::system },
        { onWindows(u"\\Prefetch"), Kind::system },
        { onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\WER\\ReportQueue"), Kind::profile },
        { onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\WER\\ReportArchive"), Kind::profile },
        { onBase(u"LOCALAPPDATA", u"\\CrashDumps"), Kind::profile },
        { onWindows(u"\\Minidump"), Kind::system },
        { onWindows(u"\\Logs"), Kind::system },
        { onBase(u"APPDATA", u"\\Microsoft\\Windows\\Recent"), Kind::profile },
        { onBase(u"APPDATA", u"\\Microsoft\\Windows\\Recent\\CustomDestinations"), Kind::profile },
    };
    SystemJunk result;
    QSet<QString> seen;
    for (const auto &[candidate, kind] : candidates) {
        QString path = candidate.trimmed();
        if (path.isEmpty())
            continue;
        // Windows writes TEMP and TMP with short names where a folder has a long one
        // ("C:\Users\ADMINI~1\..."), which the guards would take for another profile:
        // judged, walked and compared as the system spells them in full.
        if (kind == Kind::temporary)
            path = m_environment.longPathForm(path);
        bool taken = false;
        switch (kind) {
        case Kind::system:
            taken = !m_guard.isRefused(path);
            break;
        case Kind::profile:
            taken = !m_profileGuard.isRefused(path);
            break;
        case Kind::temporary:
            // Inside the profile as named (where it really is is judged when it is walked), or
            // a folder of this very user; one left out is neither counted nor emptied. One
            // behind a link, whose owner cannot be told, stays, for its walk to report.
            if (!m_profileGuard.isRefused(path)) {
                taken = true;
            } else if (!m_guard.isRefused(path)) {
                const native::HeldFolder held(toNativePath(path));
                taken = held.isRefused() || isOwnTemporaryFolder(held);
            }
            break;
        }
        if (!taken)
            continue;
        // The first text of a folder wins: TEMP over a TMP that names the same folder.
        QString key = path.toLower();
        key.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.ordered.append(path);
        (kind == Kind::temporary ? result.temporary : result.folders).append(path);
    }
    return result;
}

QStringList JunkLocations::systemJunkPaths() const
{
    return systemJunk().ordered;
}

QStringList JunkLocations::appCachePaths() const
{
    return acceptedInProfile({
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
    const QStringList file = accepted({ onWindows(u"\\Memory.dmp") });
    return file.isEmpty() ? QString() : file.first();
}

QStringList JunkLocations::kernelReportPaths() const
{
    return accepted({
        onWindows(u"\\LiveKernelReports"),
        onSystem(m_environment.system().programData, u"\\Microsoft\\Windows\\WER\\ReportQueue"),
        onSystem(m_environment.system().programData, u"\\Microsoft\\Windows\\WER\\ReportArchive"),
    });
}

QStringList JunkLocations::shaderCachePaths() const
{
    return acceptedInProfile({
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
        onSystem(m_environment.system().systemDrive, u"\\Windows.old"),
        onSystem(m_environment.system().systemDrive, u"\\$Windows.~BT"),
        onSystem(m_environment.system().systemDrive, u"\\$WinREAgent"),
    });
}

QStringList JunkLocations::browserDataRoots() const
{
    return readableInProfile({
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
    return acceptedInProfile(paths);
}

QStringList JunkLocations::browserCachePaths() const
{
    QStringList roots = browserDataRoots();
    roots += readableInProfile({ onBase(u"LOCALAPPDATA", u"\\Vivaldi\\User Data") });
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
    return acceptedInProfile(paths);
}

QStringList JunkLocations::updateCachePaths() const
{
    return accepted({
        onWindows(u"\\SoftwareDistribution\\Download"),
        onWindows(u"\\SoftwareDistribution\\DeliveryOptimization"),
    });
}

QString JunkLocations::thumbnailCacheFolder() const
{
    const QStringList folder
        = readableInProfile({ onBase(u"LOCALAPPDATA", u"\\Microsoft\\Windows\\Explorer") });
    return folder.isEmpty() ? QString() : folder.first();
}

QString JunkLocations::desktopFolder() const
{
    const QStringList folder = readableInProfile({ onBase(u"USERPROFILE", u"\\Desktop") });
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
    return acceptedInProfile(files);
}

QStringList JunkLocations::gameLogFolders() const
{
    QStringList folders { onBase(u"APPDATA", u"\\.minecraft\\logs"),
        onBase(u"APPDATA", u"\\.minecraft\\crash-reports") };
    const QStringList launcher
        = readableInProfile({ onBase(u"APPDATA", u"\\PrismLauncher\\instances") });
    if (!launcher.isEmpty() && isRealFolder(launcher.first())) {
        // One level: each instance keeps its game folder directly inside.
        const QStringList instances = subfolderNames(launcher.first());
        for (const QString &instance : instances) {
            const QString path = launcher.first() + kBackslash + instance;
            folders << path + QLatin1String("\\minecraft\\logs")
                    << path + QLatin1String("\\minecraft\\crash-reports");
        }
    }
    return acceptedInProfile(folders);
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
    return acceptedInProfile(files);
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
