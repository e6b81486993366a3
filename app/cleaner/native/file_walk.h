// Qt-free file walking for the junk cleaner: measuring and emptying folder trees, listing one
// folder, single-file queries. Nothing here ever follows a symbolic link or a junction: a link
// met in a folder is neither counted nor entered nor deleted through. Compiled into the app on
// every OS and, for Windows, by mingw-w64 into the Wine tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kelbrin::native {

#ifdef _WIN32
using PathString = std::wstring; // UTF-16, '\' separators
#else
using PathString = std::string; // the file system's bytes, '/' separators
#endif

// Files and bytes found (or removed), and files that a delete met but could not remove.
struct Tally {
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    std::int64_t skipped = 0;

    Tally &operator+=(const Tally &other)
    {
        files += other.files;
        bytes += other.bytes;
        skipped += other.skipped;
        return *this;
    }
};

enum class EntryKind { Missing, File, Directory, Link, Other };

struct DirEntry {
    PathString name;
    EntryKind kind = EntryKind::Other;
};

// "C:\..." or "\\server\share\..." on Windows, "/..." elsewhere.
bool isAbsolutePath(const PathString &path);
// parent + separator + name, without doubling a separator that parent already ends with.
PathString joinPath(const PathString &parent, const PathString &name);

// What the path names, without following a link in its last component; Missing when it
// cannot be asked. Every check below treats a failure as "does not exist".
EntryKind entryKind(const PathString &path);
// The size of a regular file (not a link); false when it is something else or unreadable.
bool fileSize(const PathString &path, std::int64_t &size);
// Removes one regular file (never a folder, never through a link). True when it is gone.
bool removeFile(const PathString &path);
// One level of a real folder (not a link), in listing order. False when it cannot be listed.
bool listDirectory(const PathString &folder, std::vector<DirEntry> &entries);

enum class WalkMode {
    Measure, // count the files
    DeleteContents, // remove the files, then every emptied sub-folder; the roots stay
};

struct WalkOptions {
    WalkMode mode = WalkMode::Measure;
    // Set from another thread to end the walk early; the tally then holds what was done.
    const std::atomic<bool> *stop = nullptr;
    // Worker threads; 0 picks a bounded default from the machine.
    unsigned threads = 0;
    // When not empty, only files whose lower-case name ends with one of these are taken,
    // and no folder is removed (the archive searches).
    std::vector<PathString> fileSuffixes;
    // Folders whose lower-case path, with '\' separators, contains one of these are not
    // entered.
    std::vector<PathString> skipFragments;
    // Folders (and what lies below them) that are not entered: counted by another walk.
    std::vector<PathString> excludedFolders;
    // Every n-th folder visit waits 1 ms, to spread the load of a whole-drive search.
    unsigned paceInterval = 0;
};

// Walks every root with a bounded pool of threads. Roots that are not absolute, are missing
// or are links count nothing; a root that repeats another or lies inside another is walked
// once. Deleting keeps every root folder itself. Never throws.
Tally walkFolders(const std::vector<PathString> &roots, const WalkOptions &options);

} // namespace kelbrin::native
