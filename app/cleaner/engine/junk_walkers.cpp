// The walkers: folder lists measured or emptied off the UI thread, wildcard expansion, and the
// log-archive searches of the advanced game-log mode.
#include "junk_jobs.h"
#include "native_path.h"

#include <QCoroFuture>
#include <QRegularExpression>
#include <QtConcurrentRun>

namespace kelbrin {
namespace detail {

CleanResult fromTally(const native::Tally &tally)
{
    return CleanResult { tally.files, tally.bytes, tally.skipped };
}

const LocationGuard &processGuard()
{
    static const LocationGuard guard(JunkEnvironment::fromProcess());
    return guard;
}

native::PlaceGuard placeGuard(const LocationGuard &guard)
{
    return [guard](const native::PathString &realPath) {
        return guard.isRefused(fromNativeName(realPath));
    };
}

namespace {

native::WalkOptions walkOptions(
    native::WalkMode mode, const StopFlag &stop, const LocationGuard &guard)
{
    native::WalkOptions options;
    options.mode = mode;
    options.stop = stop.get();
    options.guard = placeGuard(guard);
    return options;
}

} // namespace

CleanResult walkPaths(const QStringList &paths, native::WalkMode mode, const StopFlag &stop,
    const LocationGuard &guard, bool expandWildcards)
{
    std::vector<native::PathString> roots;
    for (const QString &path : paths) {
        if (stop && stop->load())
            return {};
        const QStringList expanded = expandWildcards && path.contains(QLatin1Char('*'))
            ? JunkCleaner::expandWildcardPath(path)
            : QStringList { path };
        for (const QString &folder : expanded)
            roots.push_back(toNativePath(folder));
    }
    return fromTally(native::walkFolders(roots, walkOptions(mode, stop, guard)));
}

CleanResult walkSystemJunk(
    const JunkLocations &locations, native::WalkMode mode, const StopFlag &stop)
{
    const JunkLocations::SystemJunk junk = locations.systemJunk();
    CleanResult result;
    std::vector<std::shared_ptr<const native::HeldFolder>> temporary;
    for (const QString &folder : junk.temporary) {
        auto held = std::make_shared<const native::HeldFolder>(toNativePath(folder));
        if (locations.isOwnTemporaryFolder(*held))
            temporary.push_back(std::move(held));
        else if (held->isRefused())
            ++result.skipped;
    }
    std::vector<native::PathString> roots;
    for (const QString &folder : junk.folders)
        roots.push_back(toNativePath(folder));
    if (stop && stop->load())
        return {};
    result += fromTally(native::walkFolders(
        roots, temporary, walkOptions(mode, stop, locations.systemJunkGuard())));
    return result;
}

CleanResult walkFiles(const QStringList &files, native::WalkMode mode, const StopFlag &stop,
    const LocationGuard &guard)
{
    const native::WalkOptions options = walkOptions(mode, stop, guard);
    CleanResult result;
    for (const QString &file : files)
        result += fromTally(native::walkFile(toNativePath(file), options));
    return result;
}

std::shared_ptr<native::HeldFolder> holdLeftover(
    const QString &folder, const LocationGuard &guard, CleanResult &result)
{
    auto held = std::make_shared<native::HeldFolder>(toNativePath(folder));
    if (held->isOpen() && !guard.isRefused(fromNativeName(held->realPath()))
        && held->owner() == native::Owner::System) {
        return held;
    }
    if (held->isOpen() || held->isRefused())
        ++result.skipped;
    return {};
}

CleanResult measureLeftovers(
    const QStringList &folders, const StopFlag &stop, const LocationGuard &guard)
{
    CleanResult result;
    for (const QString &folder : folders) {
        if (stop && stop->load())
            return {};
        if (const auto held = holdLeftover(folder, guard, result))
            result += fromTally(held->walk(walkOptions(native::WalkMode::Measure, stop, guard)));
    }
    return result;
}

CleanResult removeLeftover(
    native::HeldFolder &folder, const StopFlag &stop, const LocationGuard &guard)
{
    return fromTally(folder.remove(walkOptions(native::WalkMode::DeleteContents, stop, guard)));
}

QCoro::Task<CleanResult> inBackground(std::function<CleanResult()> job)
{
    QFuture<CleanResult> future = QtConcurrent::run([job = std::move(job)]() -> CleanResult {
        try {
            return job();
        } catch (...) {
            return {};
        }
    });
    try {
        co_return co_await future;
    } catch (...) {
        co_return CleanResult {};
    }
}

} // namespace detail

namespace {

using native::WalkMode;

// Folders of a whole-drive search that are never entered: the system's own and the bins.
const QStringList kSkipFragments { QStringLiteral("$recycle.bin"), QStringLiteral("\\windows\\"),
    QStringLiteral("\\program files\\windowsapps"), QStringLiteral("\\system volume information") };
const QStringList kArchiveSuffixes { QStringLiteral(".log.gz"), QStringLiteral(".json.gz") };
// Every n-th folder visit of an archive search waits 1 ms.
constexpr unsigned kScanPace = 1000;
constexpr unsigned kDeletePace = 500;

std::vector<native::PathString> nativePaths(const QStringList &paths)
{
    std::vector<native::PathString> result;
    for (const QString &path : paths)
        result.push_back(toNativePath(path));
    return result;
}

CleanResult archiveWalk(
    const QStringList &folders, const QStringList &excluded, const StopFlag &stop, WalkMode mode)
{
    try {
        native::WalkOptions options;
        options.mode = mode;
        options.stop = stop.get();
        options.fileSuffixes = nativePaths(kArchiveSuffixes);
        options.skipFragments = nativePaths(kSkipFragments);
        options.excludedFolders = nativePaths(excluded);
        options.paceInterval = mode == WalkMode::Measure ? kScanPace : kDeletePace;
        return detail::fromTally(native::walkFolders(nativePaths(folders), options));
    } catch (...) {
        return {};
    }
}

CleanResult advancedSearch(const GameLogSearch &search, WalkMode mode)
{
    try {
        if (search.stop && search.stop->load())
            return {};
        // The game's folders first (all of their content), then the archives elsewhere; the
        // game's folders are not searched twice.
        const LocationGuard &guard = search.guard ? *search.guard : detail::processGuard();
        CleanResult result = detail::walkPaths(search.logFolders, mode, search.stop, guard);
        result += archiveWalk(search.archiveRoots, search.logFolders, search.stop, mode);
        return result;
    } catch (...) {
        return {};
    }
}

} // namespace

QCoro::Task<CleanResult> JunkCleaner::measurePathList(QStringList paths, StopFlag stop)
{
    return detail::inBackground([paths = std::move(paths), stop = std::move(stop)] {
        return detail::walkPaths(paths, WalkMode::Measure, stop, detail::processGuard());
    });
}

QCoro::Task<CleanResult> JunkCleaner::deletePathList(QStringList paths, StopFlag stop)
{
    return detail::inBackground([paths = std::move(paths), stop = std::move(stop)] {
        return detail::walkPaths(paths, WalkMode::DeleteContents, stop, detail::processGuard());
    });
}

QCoro::Task<CleanResult> JunkCleaner::measurePath(QString path, StopFlag stop)
{
    return measurePathList(QStringList { std::move(path) }, std::move(stop));
}

QCoro::Task<CleanResult> JunkCleaner::deletePath(QString path, StopFlag stop)
{
    return deletePathList(QStringList { std::move(path) }, std::move(stop));
}

QCoro::Task<CleanResult> JunkCleaner::measureDirectory(QString folder, StopFlag stop)
{
    return detail::inBackground([folder = std::move(folder), stop = std::move(stop)] {
        return detail::walkPaths(
            { folder }, WalkMode::Measure, stop, detail::processGuard(), false);
    });
}

QCoro::Task<CleanResult> JunkCleaner::deleteDirectoryTree(QString folder, StopFlag stop)
{
    return detail::inBackground([folder = std::move(folder), stop = std::move(stop)] {
        return detail::walkPaths(
            { folder }, WalkMode::DeleteContents, stop, detail::processGuard(), false);
    });
}

QCoro::Task<CleanResult> JunkCleaner::deleteFileCounted(QString file)
{
    return detail::inBackground([file = std::move(file)] {
        return detail::walkFiles(
            { file }, WalkMode::DeleteContents, StopFlag {}, detail::processGuard());
    });
}

QStringList JunkCleaner::expandWildcardPath(const QString &path)
{
    const qsizetype star = path.indexOf(QLatin1Char('*'));
    if (star < 0)
        return { path };
    const auto isSeparator
        = [](QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); };
    qsizetype start = star;
    while (start > 0 && !isSeparator(path.at(start - 1)))
        --start;
    qsizetype end = star;
    while (end < path.size() && !isSeparator(path.at(end)))
        ++end;
    if (start == 0)
        return {}; // no parent folder to list
    const QString parent = path.left(start - 1);
    const QString rest = end < path.size() ? path.mid(end + 1) : QString();

    QStringList pieces = path.mid(start, end - start).split(QLatin1Char('*'));
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(pieces.join(QLatin1String(".*"))));

    std::vector<native::DirEntry> entries;
    native::listDirectory(toNativePath(parent), entries); // nothing when it is not a folder
    QStringList paths;
    for (const native::DirEntry &entry : entries) {
        // Entries of any kind: a file named like a folder is then a missing folder, and a
        // link is never walked but reported as skipped.
        const QString name = fromNativeName(entry.name);
        if (!pattern.match(name).hasMatch())
            continue;
        const QString expanded = parent + QLatin1Char('\\') + name;
        paths.append(rest.isEmpty() ? expanded : expanded + QLatin1Char('\\') + rest);
    }
    return paths;
}

CleanResult JunkCleaner::scanLogArchives(
    const QStringList &folders, const QStringList &excluded, StopFlag stop)
{
    return archiveWalk(folders, excluded, stop, WalkMode::Measure);
}

CleanResult JunkCleaner::deleteLogArchives(
    const QStringList &folders, const QStringList &excluded, StopFlag stop)
{
    return archiveWalk(folders, excluded, stop, WalkMode::DeleteContents);
}

CleanResult JunkCleaner::scanGameLogsAdvanced(const GameLogSearch &search)
{
    return advancedSearch(search, WalkMode::Measure);
}

CleanResult JunkCleaner::cleanGameLogsAdvanced(const GameLogSearch &search)
{
    return advancedSearch(search, WalkMode::DeleteContents);
}

} // namespace kelbrin
