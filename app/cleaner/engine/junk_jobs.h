// Shared by the cleaner's sources: running file work off the UI thread.
#pragma once

#include "cleaner/engine/native/file_walk.h"
#include "junk_cleaner.h"

#include <functional>
#include <memory>

namespace kelbrin::detail {

CleanResult fromTally(const native::Tally &tally);
// The guard of the walkers that are handed no locations of their own: this process's
// environment.
const LocationGuard &processGuard();
// The walker's check of the real places it opens.
native::PlaceGuard placeGuard(const LocationGuard &guard);
// Walks the folders (wildcards expanded when asked) with a pool of threads.
CleanResult walkPaths(const QStringList &paths, native::WalkMode mode, const StopFlag &stop,
    const LocationGuard &guard, bool expandWildcards = true);
// Measures or empties the system junk folders: TEMP and TMP each held from its check until the
// walk ends, and walked only when the locations judge it the user's own; a TEMP or TMP behind a
// link counts as skipped, one that is not the user's counts nothing.
CleanResult walkSystemJunk(
    const JunkLocations &locations, native::WalkMode mode, const StopFlag &stop);
// Measures or deletes single files, one after the other.
CleanResult walkFiles(const QStringList &files, native::WalkMode mode, const StopFlag &stop,
    const LocationGuard &guard);
// Runs the job on a background thread and awaits its answer; [0, 0] when it fails.
QCoro::Task<CleanResult> inBackground(std::function<CleanResult()> job);

// An upgrade leftover as Windows setup and servicing make it: a real folder, reached without a
// link, that the guard allows and the system's own accounts own (native::Owner::System). It is
// held open from this check on. None otherwise: a missing folder adds nothing to `result`; one
// behind a link, refused by the guard, or owned by another account is left alone and counts as
// skipped.
std::shared_ptr<native::HeldFolder> holdLeftover(
    const QString &folder, const LocationGuard &guard, CleanResult &result);
// What the leftover folders that holdLeftover takes hold.
CleanResult measureLeftovers(
    const QStringList &folders, const StopFlag &stop, const LocationGuard &guard);
// Takes a held leftover over and removes it with all it holds, no link followed.
CleanResult removeLeftover(
    native::HeldFolder &folder, const StopFlag &stop, const LocationGuard &guard);

} // namespace kelbrin::detail
