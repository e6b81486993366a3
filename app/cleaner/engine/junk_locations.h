// Where each cleaner category looks: folder and file paths built from the environment, and the
// few locations found by listing a folder. Locations are Windows paths with "\" separators; a
// folder path may hold one wildcard segment ("Profile *"), which the walkers expand.
//
// A location built on a variable that is absent or blank is left out; WINDIR, ProgramData and
// SystemDrive fall back to their usual values instead. Every location goes through the
// LocationGuard: one it refuses is left out as well. The browser data roots, the launcher's
// instances folder, the Explorer cache folder and the Desktop are only listed or searched
// for log archives, so they need only be readable places.
#pragma once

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
    const LocationGuard &guard() const { return m_guard; }

    // Temporary folders, Prefetch, error reports, crash dumps, logs and recent items; a folder
    // named twice (TEMP and TMP, any case, "/" or "\") is kept once, as first named.
    QStringList systemJunkPaths() const;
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
    QString windowsFolder() const;
    // The paths the guard lets through, empty ones dropped: to measure and empty, or (the
    // folders that are only listed, or searched for log archives) to read.
    QStringList accepted(const QStringList &paths) const;
    QStringList readable(const QStringList &paths) const;

    JunkEnvironment m_environment;
    LocationGuard m_guard;
};

} // namespace kelbrin
