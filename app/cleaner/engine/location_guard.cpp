#include "location_guard.h"

#include "native_path.h"

#include <QDir>

#include <algorithm>

namespace kelbrin {
namespace {

// Windows opens "Windows." and "Windows. ." as "Windows".
QString windowsName(QStringView segment)
{
    qsizetype end = segment.size();
    while (end > 0 && (segment.at(end - 1) == u'.' || segment.at(end - 1) == u' '))
        --end;
    return segment.first(end).toString();
}

// The junk folders the cleaner names inside each kind of system folder, relative to it (to the
// profile for the profiles), case-folded; "*" in a segment stands for any text. A location
// inside one of them may be measured and emptied.
QList<QStringList> splitPatterns(const QStringList &patterns)
{
    QList<QStringList> split;
    for (const QString &pattern : patterns)
        split.append(pattern.split(QLatin1Char('\\')));
    return split;
}

const QList<QStringList> &windowsJunk()
{
    static const QList<QStringList> patterns
        = splitPatterns({ QStringLiteral("temp"), QStringLiteral("prefetch"),
            QStringLiteral("logs"), QStringLiteral("minidump"), QStringLiteral("livekernelreports"),
            QStringLiteral("memory.dmp"), QStringLiteral("softwaredistribution\\download"),
            QStringLiteral("softwaredistribution\\deliveryoptimization") });
    return patterns;
}

const QList<QStringList> &programDataJunk()
{
    static const QList<QStringList> patterns
        = splitPatterns({ QStringLiteral("microsoft\\windows\\wer\\reportqueue"),
            QStringLiteral("microsoft\\windows\\wer\\reportarchive") });
    return patterns;
}

const QList<QStringList> &profileJunk()
{
    static const QList<QStringList> patterns = [] {
        QStringList list { QStringLiteral("appdata\\local\\temp"), QStringLiteral("temp"),
            QStringLiteral("appdata\\local\\microsoft\\windows\\wer\\reportqueue"),
            QStringLiteral("appdata\\local\\microsoft\\windows\\wer\\reportarchive"),
            QStringLiteral("appdata\\local\\crashdumps"),
            QStringLiteral("appdata\\roaming\\microsoft\\windows\\recent"),
            QStringLiteral("appdata\\roaming\\discord\\cache"),
            QStringLiteral("appdata\\roaming\\discord\\code cache"),
            QStringLiteral("appdata\\roaming\\discord\\gpucache"),
            QStringLiteral("appdata\\local\\spotify\\data"),
            QStringLiteral("appdata\\local\\spotify\\storage"),
            QStringLiteral("appdata\\local\\steam\\htmlcache"),
            QStringLiteral("appdata\\roaming\\microsoft\\teams\\cache"),
            QStringLiteral("appdata\\local\\packages\\msteams_8wekyb3d8bbwe\\localcache"),
            QStringLiteral("appdata\\roaming\\code\\cache"),
            QStringLiteral("appdata\\roaming\\code\\cacheddata"),
            QStringLiteral("appdata\\roaming\\code\\code cache"),
            QStringLiteral("appdata\\roaming\\code\\gpucache"),
            QStringLiteral("appdata\\local\\d3dscache"),
            QStringLiteral("appdata\\local\\nvidia\\dxcache"),
            QStringLiteral("appdata\\local\\nvidia\\glcache"),
            QStringLiteral("appdata\\local\\amd\\dxcache"),
            QStringLiteral("appdata\\local\\amd\\glcache"),
            QStringLiteral("appdata\\roaming\\opera software\\opera stable\\cache"),
            QStringLiteral("appdata\\roaming\\opera software\\opera gx stable\\cache"),
            QStringLiteral("appdata\\local\\mozilla\\firefox\\profiles\\*\\cache2"),
            QStringLiteral("appdata\\local\\microsoft\\windows\\inetcache"),
            QStringLiteral("appdata\\local\\microsoft\\windows\\explorer\\thumbcache_*.db"),
            QStringLiteral("appdata\\local\\microsoft\\windows\\explorer\\iconcache_*.db"),
            QStringLiteral("appdata\\roaming\\.minecraft\\logs"),
            QStringLiteral("appdata\\roaming\\.minecraft\\crash-reports"),
            QStringLiteral("appdata\\roaming\\prismlauncher\\instances\\*\\minecraft\\logs"),
            QStringLiteral(
                "appdata\\roaming\\prismlauncher\\instances\\*\\minecraft\\crash-reports") };
        // Each browser profile's caches and cookie files, and the browser's crash reports.
        for (const char *browser :
            { "google\\chrome", "microsoft\\edge", "bravesoftware\\brave-browser", "vivaldi" }) {
            const QString root
                = QStringLiteral("appdata\\local\\%1\\user data\\").arg(QLatin1String(browser));
            list << root + QStringLiteral("crashpad");
            for (const char *inProfile :
                { "cache", "code cache", "gpucache", "service worker\\cachestorage", "cookies",
                    "cookies-journal", "network\\cookies", "network\\cookies-journal" })
                list << root + QStringLiteral("*\\") + QLatin1String(inProfile);
        }
        return splitPatterns(list);
    }();
    return patterns;
}

// A name against a pattern segment whose "*" stands for any text.
bool segmentMatches(QStringView pattern, QStringView name)
{
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0)
        return pattern == name;
    const QStringView head = pattern.first(star);
    const QStringView rest = pattern.mid(star + 1);
    if (!name.startsWith(head))
        return false;
    for (qsizetype at = head.size(); at <= name.size(); ++at) {
        if (segmentMatches(rest, name.mid(at)))
            return true;
    }
    return false;
}

// Whether the segments lie at or below one of the patterns.
bool isKnownJunk(const QList<QStringList> &patterns, const QStringList &segments)
{
    for (const QStringList &pattern : patterns) {
        if (pattern.size() > segments.size())
            continue;
        bool matches = true;
        for (qsizetype i = 0; matches && i < pattern.size(); ++i)
            matches = segmentMatches(pattern.at(i), segments.at(i));
        if (matches)
            return true;
    }
    return false;
}

// The folder a path names is in; empty when it has none (a drive or a bare name).
QString parentFolder(const QString &path)
{
    qsizetype end = path.size();
    while (end > 0 && (path.at(end - 1) == u'\\' || path.at(end - 1) == u'/'))
        --end;
    qsizetype separator = end - 1;
    while (separator >= 0 && path.at(separator) != u'\\' && path.at(separator) != u'/')
        --separator;
    if (separator <= 0 || path.at(separator - 1) == u':')
        return {};
    return path.left(separator);
}

// Whether the location lies below one of the folders (all split).
bool liesBelowOneOf(const QStringList &location, const QList<QStringList> &folders)
{
    return std::any_of(folders.cbegin(), folders.cend(), [&](const QStringList &folder) {
        return location.size() > folder.size()
            && std::equal(folder.cbegin(), folder.cend(), location.cbegin());
    });
}

// The folders Windows keeps at the root of every drive for the system and for all users:
// every user's Recycle Bin, the recovery image and the volume's own data.
bool isVolumeFolder(const QStringList &location, bool recycleBinReadable)
{
    if (location.size() < 2 || location.at(0).size() != 2) // not on a drive ("c:")
        return false;
    const QString &name = location.at(1);
    if (name == u"$recycle.bin")
        return !recycleBinReadable;
    return name == u"recovery" || name == u"system volume information";
}

// A folder as configured and where it really is (through links, short names and mapped
// drives), each split the way splitLocation() splits; the unsplittable left out.
QList<QStringList> placesOf(const QString &folder)
{
    QList<QStringList> places;
    if (folder.isEmpty())
        return places;
    QList<QString> spellings { folder };
    native::PathString real;
    if (native::realPath(toNativePath(folder), real))
        spellings.append(fromNativeName(real));
    for (const QString &spelling : std::as_const(spellings)) {
        QStringList split = splitLocation(spelling);
        if (!split.isEmpty() && !places.contains(split))
            places.append(std::move(split));
    }
    return places;
}

} // namespace

QStringList splitLocation(QStringView path)
{
    QString text = path.toString().toCaseFolded();
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A network path ("\\server\share", "//server/share") or a device path ("\\?\...",
    // "\\.\..."), whichever machine or device it names: no junk folder lives on a share, and a
    // device path reaches shares ("\\?\UNC\...") as well as local drives.
    if (text.startsWith(QLatin1String("\\\\")))
        return {};
    QString root;
    QStringView rest;
    bool windows = true;
    if (text.size() >= 3 && text.at(0).isLetter() && text.at(0).unicode() < 128
        && text.at(1) == QLatin1Char(':') && text.at(2) == QLatin1Char('\\')) {
        root = text.left(2);
        rest = QStringView(text).mid(3);
#ifndef Q_OS_WIN
    } else if (path.startsWith(u'/')) {
        // A POSIX path: the cleaner's own tests walk real folders off Windows.
        root = QStringLiteral("\\");
        rest = QStringView(text).mid(1);
        windows = false;
#endif
    } else {
        return {};
    }
    QStringList segments { root };
    for (const QStringView segment : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (segment == u"." || segment == u"..")
            return {};
        if (!windows) {
            segments.append(segment.toString());
            continue;
        }
        const QString name = windowsName(segment);
        if (name.isEmpty() || name.contains(u':'))
            return {}; // only dots and spaces, or a stream of a file or folder
        segments.append(name);
    }
    return segments;
}

LocationGuard::LocationGuard(const JunkEnvironment &environment)
{
    // The system's own folders, never those the user's variables name.
    const SystemFolders &system = environment.system();
    const QString &systemDrive = system.systemDrive;
    const QStringList windowsFolders { system.windows, QStringLiteral("C:\\Windows") };
    for (const QString &windows : windowsFolders) {
        if (windows.isEmpty())
            continue;
        protect(windows);
        protect(windows + QLatin1String("\\System32"));
    }
    m_windowsFolders = placesOf(system.windows);
    // The variables only add folders to refuse.
    QStringList programFiles { environment.base(u"ProgramFiles"),
        environment.base(u"ProgramFiles(x86)"), environment.base(u"ProgramW6432"),
        QStringLiteral("C:\\Program Files"), QStringLiteral("C:\\Program Files (x86)") };
    if (!systemDrive.isEmpty()) {
        programFiles << systemDrive + QLatin1String("\\Program Files")
                     << systemDrive + QLatin1String("\\Program Files (x86)");
    }
    for (const QString &folder : std::as_const(programFiles))
        protect(folder);
    const QString &account = environment.accountProfile();
    protect(environment.base(u"USERPROFILE"));
    protect(account);

    // Inside these only the known junk folders are cleaned.
    for (const QString &windows : windowsFolders)
        protectInside(windows, Inside::windows);
    for (const QString &folder : std::as_const(programFiles))
        protectInside(folder, Inside::programFiles);
    QStringList programData { system.programData, QStringLiteral("C:\\ProgramData") };
    if (!systemDrive.isEmpty())
        programData << systemDrive + QLatin1String("\\ProgramData");
    for (const QString &folder : std::as_const(programData))
        protectInside(folder, Inside::programData);
    protectInside(environment.base(u"USERPROFILE"), Inside::profile);
    protectInside(account, Inside::profile);
    // The user's own profile is the account's, as the system keeps it: USERPROFILE may be set
    // by any process of the user.
    m_ownProfiles = placesOf(account);
    // Every folder in the profiles folder is a user's profile; PUBLIC is one of them. Nothing
    // in it is the cleaner's but the user's own profile.
    QStringList profileFolders { parentFolder(account), parentFolder(environment.base(u"PUBLIC")),
        QStringLiteral("C:\\Users"), QStringLiteral("C:\\Documents and Settings") };
    if (!systemDrive.isEmpty()) {
        profileFolders << systemDrive + QLatin1String("\\Users")
                       << systemDrive + QLatin1String("\\Documents and Settings");
    }
    for (const QString &folder : std::as_const(profileFolders)) {
        protect(folder);
        for (QStringList &place : placesOf(folder)) {
            if (place.size() >= 2 && !m_profileFolders.contains(place))
                m_profileFolders.append(std::move(place));
        }
    }
#ifndef Q_OS_WIN
    for (const char *folder : { "/usr", "/etc", "/bin", "/boot", "/home", "/root", "/var" })
        protect(QString::fromLatin1(folder));
    protect(environment.base(u"HOME"));
    protect(QDir::homePath());
#endif
}

void LocationGuard::protect(const QString &folder)
{
    for (QStringList &place : placesOf(folder)) {
        if (!m_protected.contains(place))
            m_protected.append(std::move(place));
    }
}

void LocationGuard::protectInside(const QString &folder, Inside kind)
{
    for (QStringList &place : placesOf(folder)) {
        if (place.size() < 2)
            continue;
        const bool known = std::any_of(m_systemFolders.cbegin(), m_systemFolders.cend(),
            [&](const SystemFolder &entry) { return entry.kind == kind && entry.split == place; });
        if (!known)
            m_systemFolders.append({ std::move(place), kind });
    }
}

bool LocationGuard::isInsideSystemFolder(const QStringList &location) const
{
    for (const SystemFolder &folder : m_systemFolders) {
        if (location.size() < folder.split.size()
            || !std::equal(folder.split.cbegin(), folder.split.cend(), location.cbegin())) {
            continue;
        }
        const QStringList inside = location.mid(folder.split.size());
        bool junk = false;
        if (!inside.isEmpty()) {
            switch (folder.kind) {
            case Inside::windows:
                junk = isKnownJunk(windowsJunk(), inside);
                break;
            case Inside::programData:
                junk = isKnownJunk(programDataJunk(), inside);
                break;
            case Inside::profile:
                junk = isKnownJunk(profileJunk(), inside);
                break;
            case Inside::programFiles:
                break;
            }
        }
        if (!junk)
            return true;
    }
    return false;
}

LocationGuard LocationGuard::forMeasuringRecycleBin() const
{
    LocationGuard guard = *this;
    guard.m_recycleBinReadable = true;
    return guard;
}

LocationGuard LocationGuard::insideOwnProfile() const
{
    LocationGuard guard = *this;
    guard.m_restricted = true;
    guard.m_within = m_ownProfiles;
    return guard;
}

LocationGuard LocationGuard::insideOwnProfileOrWindows() const
{
    LocationGuard guard = insideOwnProfile();
    guard.m_within += m_windowsFolders;
    return guard;
}

bool LocationGuard::isInsideOwnProfile(QStringView path) const
{
    return liesBelowOneOf(splitLocation(path), m_ownProfiles);
}

bool LocationGuard::isRefused(QStringView path) const
{
    const QStringList location = splitLocation(path);
    return isRefusedToRead(location) || isInsideSystemFolder(location);
}

bool LocationGuard::isRefusedToRead(QStringView path) const
{
    return isRefusedToRead(splitLocation(path));
}

bool LocationGuard::isRefusedToRead(const QStringList &location) const
{
    if (location.size() < 2)
        return true; // not absolute, not plain, on a share, or a drive root
    if (m_restricted && !liesBelowOneOf(location, m_within))
        return true;
    if (isVolumeFolder(location, m_recycleBinReadable))
        return true;
    for (const QStringList &folder : m_profileFolders) {
        // A profile in it that is not the user's own, and what lies inside that profile.
        if (location.size() > folder.size()
            && std::equal(folder.cbegin(), folder.cend(), location.cbegin())
            && !m_ownProfiles.contains(location.first(folder.size() + 1))) {
            return true;
        }
    }
    for (const QStringList &folder : m_protected) {
        // The location is the protected folder or lies above it.
        if (location.size() <= folder.size()
            && std::equal(location.cbegin(), location.cend(), folder.cbegin())) {
            return true;
        }
    }
    return false;
}

} // namespace kelbrin
