// The twelve categories: which locations each one measures or empties, and the PowerShell
// steps of the registry junk, the Recycle Bin, the upgrade leftovers and the ready drives.
// Each public operation hands a copy of the context to a free coroutine, so nothing here
// touches the JunkCleaner after the operation has started. Inside the coroutines every awaited
// task is first made in a statement of its own: GCC 12 destroys the temporaries of a co_await
// expression (arguments, lambdas) twice.
#include "junk_cleaner.h"

#include "junk_jobs.h"
#include "native_path.h"
#include "powershell_script.h"
#include "process_runner.h"
#include "registry_junk_scripts.h"
#include "script_quoting.h"
#include "system_paths.h"

#include <QCoroFuture>
#include <QDebug>
#include <QtConcurrentRun>

#include <algorithm>
#include <limits>

namespace kelbrin {
namespace {

using Context = JunkCleaner::Context;
using native::WalkMode;
using LocationList = QStringList (JunkLocations::*)() const;
using GuardOf = const LocationGuard &(JunkLocations::*)() const;

// Bytes that one registry entry is reckoned to take.
constexpr qint64 kRegistryEntryBytes = 256;

const QString kReadyDrivesScript
    = QStringLiteral("[System.IO.DriveInfo]::GetDrives() | Where-Object { $_.IsReady } | "
                     "Select-Object -ExpandProperty Name");
const QString kEmptyRecycleBinScript
    = QStringLiteral("Clear-RecycleBin -Force -ErrorAction SilentlyContinue");

QCoro::Task<ProcessResult> runPowershell(ProcessRunner *runner, const QString &script, int limitMs)
{
    return runner->run(powershellPath(),
        powershellArguments({ QStringLiteral("-NoProfile") }, script),
        RunOptions::limitedTo(limitMs));
}

// Gives a leftover folder itself, not what lies below it, to the Administrators group. Neither
// takeown /r nor icacls /t documents a way to keep its recursion out of links, and icacls
// carries a changed access list on to everything below by paths: what lies below, and the
// folder's access list, are taken over through the app's own handles, which never follow a
// link, and so is everything removed.
QString upgradeLeftoverScript(const QString &folder)
{
    return QLatin1String("& ") + quoteSingle(systemTool(QStringLiteral("takeown.exe")))
        + QLatin1String(" /f ") + quoteSingle(folder) + QLatin1String(" /a | Out-Null");
}

bool isStopped(const StopFlag &stop)
{
    return stop && stop->load();
}

// What a clean really removed: the measurement before its commands less the one after. What
// is left, and what could not be read, is skipped.
CleanResult removedBetween(const CleanResult &before, const CleanResult &after)
{
    return CleanResult { qMax<qint64>(0, before.files - after.files),
        qMax<qint64>(0, before.bytes - after.bytes),
        qMin(before.files, after.files) + after.skipped };
}

// Walks a list of locations, each real place judged by the list's guard.
QCoro::Task<CleanResult> walkLocations(
    const Context &context, LocationList list, GuardOf guardOf, WalkMode mode)
{
    return detail::inBackground([paths = (context.locations.*list)(), mode, stop = context.stop,
                                    guard = (context.locations.*guardOf)()] {
        return detail::walkPaths(paths, mode, stop, guard);
    });
}

// The locations built on the user's profile variables.
QCoro::Task<CleanResult> walkProfileLocations(
    const Context &context, LocationList list, WalkMode mode)
{
    return walkLocations(context, list, &JunkLocations::profileGuard, mode);
}

QCoro::Task<CleanResult> systemJunk(const Context &context, WalkMode mode)
{
    return detail::inBackground([locations = context.locations, mode, stop = context.stop] {
        return detail::walkSystemJunk(locations, mode, stop);
    });
}

QCoro::Task<CleanResult> registryJunk(Context context, bool cleaning)
{
    try {
        const QString script = cleaning ? registryJunkCleanScript() : registryJunkScanScript();
        auto running = runPowershell(context.runner, script, JunkCleaner::kRegistryJunkLimitMs);
        const ProcessResult result = co_await running;
        if (!result.succeeded())
            co_return CleanResult {};
        bool isNumber = false;
        const qint64 count = result.stdOut.trimmed().toLongLong(&isNumber);
        if (!isNumber || count < 0
            || count > std::numeric_limits<qint64>::max() / kRegistryEntryBytes)
            co_return CleanResult {};
        co_return CleanResult { count, count * kRegistryEntryBytes, 0 };
    } catch (...) {
        qDebug() << "JunkCleaner registry junk failed";
        co_return CleanResult {};
    }
}

QCoro::Task<CleanResult> measureRecycleBin(const Context &context)
{
    // The bins at the drives' roots are refused to every other walk.
    return detail::inBackground([folder = context.recycleBinFolder, stop = context.stop,
                                    guard = context.locations.guard().forMeasuringRecycleBin()] {
        return detail::walkPaths({ folder }, WalkMode::Measure, stop, guard, false);
    });
}

QCoro::Task<CleanResult> emptyRecycleBin(Context context)
{
    try {
        auto measuring = measureRecycleBin(context);
        const CleanResult before = co_await measuring;
        auto emptying = runPowershell(
            context.runner, kEmptyRecycleBinScript, JunkCleaner::kRecycleBinLimitMs);
        co_await emptying;
        if (isStopped(context.stop))
            co_return CleanResult {};
        auto measuringAgain = measureRecycleBin(context);
        const CleanResult after = co_await measuringAgain;
        co_return removedBetween(before, after);
    } catch (...) {
        co_return CleanResult {};
    }
}

QCoro::Task<CleanResult> measureUpgradeLeftovers(const Context &context)
{
    return detail::inBackground([folders = context.locations.upgradeLeftoverPaths(),
                                    stop = context.stop, guard = context.locations.guard()] {
        return detail::measureLeftovers(folders, stop, guard);
    });
}

QCoro::Task<CleanResult> removeUpgradeLeftovers(Context context)
{
    try {
        const QStringList folders = context.locations.upgradeLeftoverPaths();
        const LocationGuard guard = context.locations.guard();
        auto measuring = measureUpgradeLeftovers(context);
        const CleanResult before = co_await measuring;
        for (const QString &folder : folders) {
            if (isStopped(context.stop))
                co_return CleanResult {};
            // Held from this check until it is gone, so the command reaches this very folder.
            CleanResult leftAlone;
            const std::shared_ptr<native::HeldFolder> held
                = detail::holdLeftover(folder, guard, leftAlone);
            if (!held)
                continue;
            auto taking = runPowershell(context.runner, upgradeLeftoverScript(folder),
                JunkCleaner::kUpgradeLeftoverLimitMs);
            co_await taking;
            auto removing = detail::inBackground([held, stop = context.stop, guard] {
                return detail::removeLeftover(*held, stop, guard);
            });
            co_await removing;
        }
        if (isStopped(context.stop))
            co_return CleanResult {};
        auto measuringAgain = measureUpgradeLeftovers(context);
        const CleanResult after = co_await measuringAgain;
        co_return removedBetween(before, after);
    } catch (...) {
        co_return CleanResult {};
    }
}

QCoro::Task<CleanResult> browserPrivacy(const Context &context, WalkMode mode)
{
    return detail::inBackground([locations = context.locations, mode, stop = context.stop] {
        const LocationGuard &guard = locations.profileGuard();
        CleanResult result
            = detail::walkPaths(locations.browserCrashAndWorkerPaths(), mode, stop, guard);
        result += detail::walkFiles(locations.browserCookieFiles(), mode, stop, guard);
        return result;
    });
}

QCoro::Task<CleanResult> systemLogs(const Context &context, WalkMode mode)
{
    return detail::inBackground([locations = context.locations, mode, stop = context.stop] {
        const LocationGuard &guard = locations.guard();
        CleanResult result = detail::walkPaths(locations.kernelReportPaths(), mode, stop, guard);
        const QString dump = locations.memoryDumpFile();
        if (!dump.isEmpty())
            result += detail::walkFiles({ dump }, mode, stop, guard);
        return result;
    });
}

// Cache files that cannot be taken because a link stands in their way: the Explorer folder
// behind a link, or links named like cache files in it.
qint64 thumbnailLinks(const JunkLocations &locations)
{
    const QString folder = locations.thumbnailCacheFolder();
    if (folder.isEmpty())
        return 0;
    std::vector<native::DirEntry> entries;
    if (!native::listDirectory(toNativePath(folder), entries))
        return native::entryKind(toNativePath(folder)) == native::EntryKind::Link ? 1 : 0;
    return std::count_if(entries.cbegin(), entries.cend(), [](const native::DirEntry &entry) {
        return entry.kind == native::EntryKind::Link
            && JunkLocations::thumbnailCachePattern().match(fromNativeName(entry.name)).hasMatch();
    });
}

QCoro::Task<CleanResult> thumbnailCache(const Context &context, WalkMode mode)
{
    return detail::inBackground([locations = context.locations, mode, stop = context.stop] {
        CleanResult result = detail::walkFiles(
            locations.thumbnailCacheFiles(), mode, stop, locations.profileGuard());
        result.skipped += thumbnailLinks(locations);
        return result;
    });
}

QCoro::Task<QStringList> thumbnailFileList(Context context)
{
    QStringList files;
    try {
        QFuture<QStringList> listing = QtConcurrent::run(
            [locations = context.locations] { return locations.thumbnailCacheFiles(); });
        files = co_await listing;
    } catch (...) {
        files.clear();
    }
    co_return files;
}

QCoro::Task<QStringList> readyDrives(Context context)
{
    QStringList drives;
    try {
        auto query
            = runPowershell(context.runner, kReadyDrivesScript, JunkCleaner::kReadyDrivesLimitMs);
        const ProcessResult result = co_await query;
        if (result.succeeded())
            drives = JunkLocations::parseReadyDrives(result.stdOut);
    } catch (...) {
        drives.clear();
    }
    if (drives.isEmpty()) {
        for (char letter = 'C'; letter <= 'H'; ++letter) {
            const QString root = QLatin1Char(letter) + QLatin1String(":\\");
            if (native::entryKind(toNativePath(root)) == native::EntryKind::Directory)
                drives.append(root);
        }
    }
    co_return drives;
}

QCoro::Task<CleanResult> gameLogs(Context context, WalkMode mode)
{
    const bool advanced = JunkCleaner::gameLogAdvancedMode; // a later change waits for the next run
    if (!advanced) {
        auto walking
            = detail::inBackground([locations = context.locations, mode, stop = context.stop] {
                  return detail::walkPaths(
                      locations.gameLogFolders(), mode, stop, locations.profileGuard());
              });
        co_return co_await walking;
    }
    auto query = readyDrives(context);
    const QStringList drives = co_await query;
    QStringList roots;
    if (const QString desktop = context.locations.desktopFolder(); !desktop.isEmpty())
        roots.append(desktop);
    for (const QString &drive : drives) {
        if (!drive.toUpper().startsWith(QLatin1String("C:")))
            roots.append(drive);
    }
    // The worker gets plain data only; it touches nothing of the UI thread.
    auto searching
        = detail::inBackground([locations = context.locations, roots, mode, stop = context.stop] {
              const GameLogSearch search { locations.gameLogFolders(), roots, stop,
                  std::make_shared<LocationGuard>(locations.profileGuard()) };
              return mode == WalkMode::Measure ? JunkCleaner::scanGameLogsAdvanced(search)
                                               : JunkCleaner::cleanGameLogsAdvanced(search);
          });
    co_return co_await searching;
}

QCoro::Task<CleanResult> nothing()
{
    co_return CleanResult {};
}

// Holds the engine's one operation slot; a second operation finds it taken.
class OperationSlot
{
public:
    explicit OperationSlot(std::shared_ptr<std::atomic<bool>> busy)
    {
        bool idle = false;
        if (busy->compare_exchange_strong(idle, true))
            m_busy = std::move(busy);
    }
    OperationSlot(OperationSlot &&) noexcept = default;
    OperationSlot &operator=(OperationSlot &&) = delete;
    OperationSlot(const OperationSlot &) = delete;
    OperationSlot &operator=(const OperationSlot &) = delete;
    ~OperationSlot()
    {
        if (m_busy)
            m_busy->store(false);
    }
    bool taken() const { return m_busy != nullptr; }

private:
    std::shared_ptr<std::atomic<bool>> m_busy;
};

QCoro::Task<CleanResult> holding(OperationSlot slot, QCoro::Task<CleanResult> operation)
{
    // A local, so the slot is given back as soon as the operation ends, not when the task
    // object is destroyed.
    const OperationSlot held = std::move(slot);
    const CleanResult result = co_await operation;
    co_return result;
}

QCoro::Task<CleanResult> refused()
{
    CleanResult result;
    result.refused = true;
    co_return result;
}

// Runs the operation that start() begins, unless another one is running.
template <typename Start> QCoro::Task<CleanResult> exclusive(const Context &context, Start start)
{
    OperationSlot slot(context.busy);
    if (!slot.taken())
        return refused();
    QCoro::Task<CleanResult> operation = start();
    return holding(std::move(slot), std::move(operation));
}

// Picks the category's task; not a coroutine itself.
QCoro::Task<CleanResult> byId(const Context &context, const QString &id, WalkMode mode)
{
    const bool scan = mode == WalkMode::Measure;
    try {
        if (id == u"system_junk")
            return systemJunk(context, mode);
        if (id == u"registry_junk")
            return registryJunk(context, !scan);
        if (id == u"recycle_bin")
            return scan ? measureRecycleBin(context) : emptyRecycleBin(context);
        if (id == u"backup_files")
            return walkLocations(
                context, &JunkLocations::updateCachePaths, &JunkLocations::guard, mode);
        if (id == u"browser_junk")
            return walkProfileLocations(context, &JunkLocations::browserCachePaths, mode);
        if (id == u"browser_privacy")
            return browserPrivacy(context, mode);
        if (id == u"minecraft_logs")
            return gameLogs(context, mode);
        if (id == u"windows_old")
            return scan ? measureUpgradeLeftovers(context) : removeUpgradeLeftovers(context);
        if (id == u"thumbnail_cache")
            return thumbnailCache(context, mode);
        if (id == u"shader_cache")
            return walkProfileLocations(context, &JunkLocations::shaderCachePaths, mode);
        if (id == u"system_logs")
            return systemLogs(context, mode);
        if (id == u"app_cache")
            return walkProfileLocations(context, &JunkLocations::appCachePaths, mode);
    } catch (...) {
        qDebug() << "JunkCleaner category failed:" << id;
    }
    return nothing();
}

} // namespace

JunkCleaner::JunkCleaner(ProcessRunner &runner, JunkEnvironment environment)
    : m_context { &runner, JunkLocations(std::move(environment)),
        QStringLiteral("C:\\$Recycle.Bin"), std::make_shared<std::atomic<bool>>(false),
        std::make_shared<std::atomic<bool>>(false) }
{ }

JunkCleaner::~JunkCleaner()
{
    stop();
}

void JunkCleaner::stop()
{
    m_context.stop->store(true);
}

QCoro::Task<CleanResult> JunkCleaner::scanCategoryById(QString id) const
{
    return exclusive(m_context, [this, &id] { return byId(m_context, id, WalkMode::Measure); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanCategoryById(QString id) const
{
    return exclusive(
        m_context, [this, &id] { return byId(m_context, id, WalkMode::DeleteContents); });
}

QCoro::Task<CleanResult> JunkCleaner::scanSystemJunk() const
{
    return exclusive(m_context, [this] { return systemJunk(m_context, WalkMode::Measure); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanSystemJunk() const
{
    return exclusive(m_context, [this] { return systemJunk(m_context, WalkMode::DeleteContents); });
}

QCoro::Task<CleanResult> JunkCleaner::measureRegistryJunk() const
{
    return exclusive(m_context, [this] { return registryJunk(m_context, false); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanRegistryJunk() const
{
    return exclusive(m_context, [this] { return registryJunk(m_context, true); });
}

QCoro::Task<CleanResult> JunkCleaner::scanRecycleBin() const
{
    return exclusive(m_context, [this] { return measureRecycleBin(m_context); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanRecycleBin() const
{
    return exclusive(m_context, [this] { return emptyRecycleBin(m_context); });
}

QCoro::Task<CleanResult> JunkCleaner::scanBackupFiles() const
{
    return exclusive(m_context, [this] {
        return walkLocations(
            m_context, &JunkLocations::updateCachePaths, &JunkLocations::guard, WalkMode::Measure);
    });
}

QCoro::Task<CleanResult> JunkCleaner::cleanBackupFiles() const
{
    return exclusive(m_context, [this] {
        return walkLocations(m_context, &JunkLocations::updateCachePaths, &JunkLocations::guard,
            WalkMode::DeleteContents);
    });
}

QCoro::Task<CleanResult> JunkCleaner::scanBrowserJunk() const
{
    return exclusive(m_context, [this] {
        return walkProfileLocations(
            m_context, &JunkLocations::browserCachePaths, WalkMode::Measure);
    });
}

QCoro::Task<CleanResult> JunkCleaner::cleanBrowserJunk() const
{
    return exclusive(m_context, [this] {
        return walkProfileLocations(
            m_context, &JunkLocations::browserCachePaths, WalkMode::DeleteContents);
    });
}

QCoro::Task<CleanResult> JunkCleaner::scanBrowserPrivacy() const
{
    return exclusive(m_context, [this] { return browserPrivacy(m_context, WalkMode::Measure); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanBrowserPrivacy() const
{
    return exclusive(
        m_context, [this] { return browserPrivacy(m_context, WalkMode::DeleteContents); });
}

QCoro::Task<CleanResult> JunkCleaner::scanGameLogs() const
{
    return exclusive(m_context, [this] { return gameLogs(m_context, WalkMode::Measure); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanGameLogs() const
{
    return exclusive(m_context, [this] { return gameLogs(m_context, WalkMode::DeleteContents); });
}

QCoro::Task<CleanResult> JunkCleaner::scanUpgradeLeftovers() const
{
    return exclusive(m_context, [this] { return measureUpgradeLeftovers(m_context); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanUpgradeLeftovers() const
{
    return exclusive(m_context, [this] { return removeUpgradeLeftovers(m_context); });
}

QCoro::Task<CleanResult> JunkCleaner::scanThumbnailCache() const
{
    return exclusive(m_context, [this] { return thumbnailCache(m_context, WalkMode::Measure); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanThumbnailCache() const
{
    return exclusive(
        m_context, [this] { return thumbnailCache(m_context, WalkMode::DeleteContents); });
}

QCoro::Task<CleanResult> JunkCleaner::scanShaderCache() const
{
    return exclusive(m_context, [this] {
        return walkProfileLocations(m_context, &JunkLocations::shaderCachePaths, WalkMode::Measure);
    });
}

QCoro::Task<CleanResult> JunkCleaner::cleanShaderCache() const
{
    return exclusive(m_context, [this] {
        return walkProfileLocations(
            m_context, &JunkLocations::shaderCachePaths, WalkMode::DeleteContents);
    });
}

QCoro::Task<CleanResult> JunkCleaner::scanSystemLogs() const
{
    return exclusive(m_context, [this] { return systemLogs(m_context, WalkMode::Measure); });
}

QCoro::Task<CleanResult> JunkCleaner::cleanSystemLogs() const
{
    return exclusive(m_context, [this] { return systemLogs(m_context, WalkMode::DeleteContents); });
}

QCoro::Task<CleanResult> JunkCleaner::scanAppCache() const
{
    return exclusive(m_context, [this] {
        return walkProfileLocations(m_context, &JunkLocations::appCachePaths, WalkMode::Measure);
    });
}

QCoro::Task<CleanResult> JunkCleaner::cleanAppCache() const
{
    return exclusive(m_context, [this] {
        return walkProfileLocations(
            m_context, &JunkLocations::appCachePaths, WalkMode::DeleteContents);
    });
}

QCoro::Task<QStringList> JunkCleaner::listReadyDrives() const
{
    return readyDrives(m_context);
}

QCoro::Task<QStringList> JunkCleaner::thumbnailCacheFiles() const
{
    return thumbnailFileList(m_context);
}

} // namespace kelbrin
