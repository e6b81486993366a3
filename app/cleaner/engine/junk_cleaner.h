// The junk cleaner's engine: scans and cleans the twelve categories of the cleaner page, one
// category id at a time, and answers what was found or removed as a CleanResult.
//
// File work runs off the UI thread (a bounded pool of threads, links never followed); the
// PowerShell steps (registry junk, Recycle Bin, upgrade leftovers, ready drives) go through the
// injected ProcessRunner. No operation ever throws: a failure shrinks its answer, to [0, 0] at
// worst. One scan or clean runs at a time: one asked for while another runs answers at once
// with `refused` set, so no scan reads a tree that a clean is deleting. Every operation copies
// what it needs when it starts, so its task may outlive the JunkCleaner; the ProcessRunner must
// outlive the tasks.
#pragma once

#include "cleaner/clean_result.h"
#include "junk_locations.h"

#include <QCoroTask>

#include <atomic>
#include <memory>

namespace kelbrin {

class ProcessRunner;

// Raised to end running walks early; shared with the background work it was handed to.
using StopFlag = std::shared_ptr<std::atomic<bool>>;

// What the advanced game-log search works on: plain data, gathered before the search starts,
// so the background worker shares nothing with the UI thread.
struct GameLogSearch {
    QStringList logFolders; // the game's log and crash-report folders
    QStringList archiveRoots; // where ".log.gz" and ".json.gz" archives are searched for
    StopFlag stop;
    // Guards the game's folders; none: this process's environment.
    std::shared_ptr<const LocationGuard> guard;
};

class JunkCleaner
{
public:
    explicit JunkCleaner(
        ProcessRunner &runner, JunkEnvironment environment = JunkEnvironment::fromProcess());
    // Ends the walks still running (the window is closing); their tasks finish soon after.
    ~JunkCleaner();
    JunkCleaner(const JunkCleaner &) = delete;
    JunkCleaner &operator=(const JunkCleaner &) = delete;

    // The game-log category's mode: false searches the game's folders only, true also the
    // Desktop and every ready drive but C: for log archives. Read once at the start of each
    // game-log scan or clean.
    static inline bool gameLogAdvancedMode = false;

    // How long each PowerShell step may run. Past its limit it ends with everything it
    // started and counts as failed: the registry steps answer [0, 0], the Recycle Bin and the
    // upgrade leftovers answer what really went, the ready drives fall back to C: to H:.
    static constexpr int kRegistryJunkLimitMs = 120'000;
    static constexpr int kRecycleBinLimitMs = 600'000;
    static constexpr int kUpgradeLeftoverLimitMs = 120'000; // per folder: its owner alone
    static constexpr int kReadyDrivesLimitMs = 20'000;

    const JunkLocations &locations() const { return m_context.locations; }
    // Where the Recycle Bin is measured: "C:\$Recycle.Bin" unless changed (tests).
    void setRecycleBinFolder(const QString &folder) { m_context.recycleBinFolder = folder; }
    // Ends every running walk early; operations started afterwards find nothing.
    void stop();

    // Whether a scan or clean is running (a second one would be refused).
    bool isBusy() const { return m_context.busy->load(); }

    // What the category holds now / what its clean removed. The ids are those of
    // buildCleanCategories(); any other id, the empty one included, answers [0, 0] at once.
    QCoro::Task<CleanResult> scanCategoryById(QString id) const;
    QCoro::Task<CleanResult> cleanCategoryById(QString id) const;

    // The operations behind each id. A clean deletes what lies inside each junk folder and
    // keeps the folder itself; a file it cannot delete is counted in `skipped`. The folders are
    // those of JunkLocations, each real place judged again as it is walked.
    // TEMP and TMP count only where they lie inside the account's profile or are owned by this
    // process's own user, each held from that check until its walk ends; another is left out.
    QCoro::Task<CleanResult> scanSystemJunk() const;
    QCoro::Task<CleanResult> cleanSystemJunk() const;
    QCoro::Task<CleanResult> measureRegistryJunk() const;
    QCoro::Task<CleanResult> cleanRegistryJunk() const;
    QCoro::Task<CleanResult> scanRecycleBin() const;
    // Empties the Recycle Bin and answers what really went: measured before and after.
    QCoro::Task<CleanResult> cleanRecycleBin() const;
    QCoro::Task<CleanResult> scanBackupFiles() const;
    QCoro::Task<CleanResult> cleanBackupFiles() const;
    QCoro::Task<CleanResult> scanBrowserJunk() const;
    QCoro::Task<CleanResult> cleanBrowserJunk() const;
    QCoro::Task<CleanResult> scanBrowserPrivacy() const;
    QCoro::Task<CleanResult> cleanBrowserPrivacy() const;
    QCoro::Task<CleanResult> scanGameLogs() const;
    QCoro::Task<CleanResult> cleanGameLogs() const;
    // Only leftover folders as Windows makes them are counted and removed: real folders owned
    // by SYSTEM, TrustedInstaller or the Administrators group (root or this process's own
    // account elsewhere). One owned by another account is left alone and counts as skipped.
    QCoro::Task<CleanResult> scanUpgradeLeftovers() const;
    // Holds each leftover folder open, gives it to the Administrators group (takeown /a on the
    // folder itself), takes over and removes what lies below it and then the folder, no link
    // followed, and answers what really went.
    QCoro::Task<CleanResult> cleanUpgradeLeftovers() const;
    QCoro::Task<CleanResult> scanThumbnailCache() const;
    QCoro::Task<CleanResult> cleanThumbnailCache() const;
    QCoro::Task<CleanResult> scanShaderCache() const;
    QCoro::Task<CleanResult> cleanShaderCache() const;
    QCoro::Task<CleanResult> scanSystemLogs() const;
    QCoro::Task<CleanResult> cleanSystemLogs() const;
    QCoro::Task<CleanResult> scanAppCache() const;
    QCoro::Task<CleanResult> cleanAppCache() const;

    // The drive roots that are ready ("C:\", "D:\", ...): asked of PowerShell; when it names
    // none, those of C: to H: that exist.
    QCoro::Task<QStringList> listReadyDrives() const;
    // The thumbnail and icon cache files, listed off the UI thread.
    QCoro::Task<QStringList> thumbnailCacheFiles() const;

    // The walkers. A path may hold one wildcard segment ("Profile *"); a repeated or nested
    // path of a list is counted once.
    static QCoro::Task<CleanResult> measurePathList(QStringList paths, StopFlag stop = {});
    static QCoro::Task<CleanResult> deletePathList(QStringList paths, StopFlag stop = {});
    static QCoro::Task<CleanResult> measurePath(QString path, StopFlag stop = {});
    static QCoro::Task<CleanResult> deletePath(QString path, StopFlag stop = {});
    // One folder taken literally (no wildcard).
    static QCoro::Task<CleanResult> measureDirectory(QString folder, StopFlag stop = {});
    static QCoro::Task<CleanResult> deleteDirectoryTree(QString folder, StopFlag stop = {});
    // [1, size] when the file was deleted; else nothing, with skipped 1 when it exists.
    static QCoro::Task<CleanResult> deleteFileCounted(QString file);
    // The first wildcard segment matched (case-sensitive, whole name) against the entries of
    // its parent, each followed by the rest of the path; the parent is reached without links.
    // Reads the disk.
    static QStringList expandWildcardPath(const QString &path);

    // The background worker's side: synchronous, for a thread of their own.
    // Log archives below the folders; the skip fragments' folders and `excluded` are not
    // entered.
    static CleanResult scanLogArchives(
        const QStringList &folders, const QStringList &excluded = {}, StopFlag stop = {});
    static CleanResult deleteLogArchives(
        const QStringList &folders, const QStringList &excluded = {}, StopFlag stop = {});
    // The game-log folders plus the archives under the search's roots.
    static CleanResult scanGameLogsAdvanced(const GameLogSearch &search);
    static CleanResult cleanGameLogsAdvanced(const GameLogSearch &search);

    // What each operation copies when it starts.
    struct Context {
        ProcessRunner *runner = nullptr;
        JunkLocations locations;
        QString recycleBinFolder;
        StopFlag stop;
        std::shared_ptr<std::atomic<bool>> busy; // a scan or clean is running
    };

private:
    Context m_context;
};

} // namespace kelbrin
