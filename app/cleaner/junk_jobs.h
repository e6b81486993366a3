// Shared by the cleaner's sources: running file work off the UI thread.
#pragma once

#include "junk_cleaner.h"
#include "native/file_walk.h"

#include <functional>

namespace kelbrin::detail {

CleanResult fromTally(const native::Tally &tally);
// Walks the paths (wildcards expanded when asked) on the calling thread's pool of threads.
CleanResult walkPaths(const QStringList &paths, native::WalkMode mode, const StopFlag &stop,
    bool expandWildcards = true);
// Runs the job on a background thread and awaits its answer; [0, 0] when it fails.
QCoro::Task<CleanResult> inBackground(std::function<CleanResult()> job);

} // namespace kelbrin::detail
