// Where each cleaner category looks: folder and file paths built from the system's folders, the
// account's profile and the user's variables, and the few locations found by listing a folder.
// Locations are Windows paths with "\" separators; a folder path may hold one wildcard segment
// ("Profile *"), which the walkers expand.
//
// The Windows folder, ProgramData and the system drive are the system's own
// (JunkEnvironment::system). A folder built on LOCALAPPDATA, APPDATA or USERPROFILE is used only
// where it lies inside the account's own profile (judged again on the real place when it is
// walked: profileGuard). TEMP and TMP are taken as the system spells them in full (a short name
// such as "ADMINI~1" by its long name, JunkEnvironment::longPathForm), and measured and emptied
// only where, held from the check until the walk ends, they lie inside that profile or are owned
// by this process's own user.
// A location built on a variable that is absent or blank is left out; every location goes
// through the LocationGuard, and one it refuses is left out as well. The browser data roots,
// the launcher's instances folder, the Explorer cache folder and the Desktop are only listed or
// searched for log archives, so they need only be readable places.
#pragma once

#include "cleaner/engine/native/file_walk.h"
#include "junk_environment.h"
#include "location_guard.h"

#include <QRegularExpression>
#include <QStringList>

namespace kelbrin {

class JunkLocations
{
public:
    explicit JunkLocations(JunkEnvironment environment = JunkEnvironment::fromProcess());

    const JunkEnvironment &environment() const { return m_environment; }
    bool isRefused(QStringView path) const { return m_guard.isRefused(path); }
    // For the folders of the system (the Windows folder, ProgramData, the system drive).
    const LocationGuard &guard() const { return m_guard; }
    // For the folders built on LOCALAPPDATA, APPDATA and USERPROFILE: inside the account's own
    // profile only.
    const LocationGuard &profileGuard() const { return m_profileGuard; }
    // For the system junk folders but TEMP and TMP: inside the profile or the Windows folder.
    const LocationGuard &systemJunkGuard() const { return m_systemJunkGuard; }

    // Temporary folders, Prefetch, error reports, crash dumps, logs and recent items; a folder
    // named twice (TEMP and TMP, any case, "/" or "\", short names or long) is kept once, as
    // first named, TEMP and TMP spelled in full. TEMP and TMP are in it when they lie inside
    // the account's own profile, or name a real folder, reached without links, that this
    // process's own user owns (or one that cannot be opened without a link or at all, which its
    // walk reports as skipped).
    QStringList systemJunkPaths() const;
    // The same folders, apart: those walked with systemJunkGuard, and the TEMP and TMP folders,
    // each to be held and judged again (isOwnTemporaryFolder) until its walk ends.
    struct SystemJunk {
        QStringList ordered; // systemJunkPaths()
        QStringList folders;
        QStringList temporary;
    };
    SystemJunk systemJunk() const;
    // Whether a held TEMP or TMP folder may be measured and emptied: the guard lets its real
    // place through, and that place lies inside the account's own profile or the folder's
    // owner is this process's own user (a folder that Windows, an installer or another account
    // made is not).
    bool isOwnTemporaryFolder(const native::HeldFolder &folder) const;
    QStringList appCachePaths() const;
    QString memoryDumpFile() const; // empty when refused
    QStringList kernelReportPaths() const;
    QStringList shaderCachePaths() const;
    QStringList upgradeLeftoverPaths() const;
    QStringList browserDataRoots() const;
    QStringList browserCrashAndWorkerPaths() const;
    QStringList browserCachePaths() const;
    QStringList updateCachePaths() const;
    QString thumbnailCacheFolder() const; // empty when LOCALAPPDATA is unset or refused
    QString desktopFolder() const; // empty when USERPROFILE is unset or refused

    // These read the disk (a few small folders); links are never followed.
    // The cookie files of each browser profile ("Default", "Profile N"); they may not exist.
    QStringList browserCookieFiles() const;
    // The game's log and crash-report folders, and those of every launcher instance.
    QStringList gameLogFolders() const;
    // The thumbnail and icon cache databases of Explorer.
    QStringList thumbnailCacheFiles() const;

    // "^(thumbcache|iconcache)_.*\.db$", case-insensitive; compiled once.
    static const QRegularExpression &thumbnailCachePattern();
    // The drive roots ("D:\") of the ready-drives query's output, in order; any other line
    // is dropped.
    static QStringList parseReadyDrives(const QString &output);

private:
    // base + suffix, or empty when the base is unset.
    QString onBase(QStringView variable, QStringView suffix) const;
    // A system folder + suffix, or empty when the folder is unknown.
    static QString onSystem(const QString &folder, QStringView suffix);
    QString onWindows(QStringView suffix) const;
    // The paths the guard lets through, empty ones dropped: to measure and empty, or (the
    // folders that are only listed, or searched for log archives) to read.
    QStringList accepted(const QStringList &paths) const;
    QStringList acceptedInProfile(const QStringList &paths) const;
    QStringList readableInProfile(const QStringList &paths) const;

    JunkEnvironment m_environment;
    LocationGuard m_guard;
    LocationGuard m_profileGuard;
    LocationGuard m_systemJunkGuard;
};

} // namespace kelbrin
