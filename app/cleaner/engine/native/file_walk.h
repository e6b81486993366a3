// Qt-free file walking for the junk cleaner: measuring and emptying folder trees, listing one
// folder, single files. Nothing here ever follows a symbolic link or a junction, at any
// component of a path: a location is opened component by component from its root, each
// component refused when it is a link, and everything below it is listed, opened and removed
// relative to the open folder, never by a path string again. So a tree has no depth limit, and
// a link swapped in during a walk cannot redirect it. Compiled into the app on every OS and,
// for Windows, by mingw-w64 into the Wine tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelbrin::native {

class HeldFolder;
namespace detail {
class Folder;
std::shared_ptr<Folder> heldFolderOf(const HeldFolder &held);
} // namespace detail

#ifdef _WIN32
using PathString = std::wstring; // UTF-16, '\' separators
#else
using PathString = std::string; // the file system's bytes, '/' separators
#endif

// Files and bytes found (or removed), and what was met but could not be read or removed: a
// folder that cannot be opened or listed, a file that cannot be examined or deleted, a link or
// special file met in a folder (left alone), a location with a link in its path.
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

// Link: a link stands at the path's last component or at one above it.
enum class EntryKind { Missing, File, Directory, Link, Other };

struct DirEntry {
    PathString name;
    EntryKind kind = EntryKind::Other;
};

// Answers true for a real place (the resolved, final path of an opened folder or file) that
// must not be walked or deleted. It gets plain absolute paths: "C:\...", "\\server\share\..."
// on Windows, "/..." elsewhere.
using PlaceGuard = std::function<bool(const PathString &realPath)>;

// "C:\..." or "\\server\share\..." on Windows, "/..." elsewhere.
bool isAbsolutePath(const PathString &path);
// parent + separator + name, without doubling a separator that parent already ends with.
PathString joinPath(const PathString &parent, const PathString &name);

// What the path names, with no link followed at any component; Missing when it cannot be
// asked. Every check treats a failure as "does not exist".
EntryKind entryKind(const PathString &path);
// One level of a real folder reached without links, in listing order. False when it cannot be
// listed.
bool listDirectory(const PathString &folder, std::vector<DirEntry> &entries);
// The real path of an existing folder or file, links followed: for the places the guard
// protects, which must be known wherever they really are. False when it cannot be resolved.
bool realPath(const PathString &path, PathString &resolved);
// The absolute path with each short (8.3) name in it spelled in full, as the system names that
// folder or file (GetLongPathNameW on Windows, which writes TEMP and TMP with short names where a
// folder on the way has a long name or a space). Only the spelling of each component changes:
// no link's target is followed, so a link on the way stays in the path for a walk to refuse.
// The path unchanged where there are no short names (off Windows), and when it is not absolute
// or cannot be spelled in full (it does not exist, a folder on the way cannot be listed).
PathString longPathForm(const PathString &path);

enum class WalkMode {
    Measure, // count the files
    DeleteContents, // remove the files, then every emptied sub-folder; the roots stay
    // Give every folder and file below the roots to the Administrators group: it becomes their
    // owner and gets full control of each (Windows; elsewhere nothing needs changing). Links
    // are neither followed nor changed, and the roots stay as they are. Each folder and file
    // given counts as one file.
    TakeOver,
};

struct WalkOptions {
    WalkMode mode = WalkMode::Measure;
    // Set from another thread to end the walk early; the tally then holds what was done.
    const std::atomic<bool> *stop = nullptr;
    // Refuses roots (and single files) by their real path; none refused when empty.
    PlaceGuard guard;
    // Worker threads; 0 picks a bounded default from the machine.
    unsigned threads = 0;
    // Open folders kept at once for the folders still to be entered; 0 picks a default from
    // the process's descriptor limit. A walk needs no more than this, however deep the tree.
    unsigned openFolderBudget = 0;
    // When not empty, only files whose lower-case name ends with one of these are taken,
    // and no folder is removed (the archive searches).
    std::vector<PathString> fileSuffixes;
    // Folders whose lower-case real path, with '\' separators, contains one of these are not
    // entered.
    std::vector<PathString> skipFragments;
    // Folders (and what lies below them) that are not entered: counted by another walk.
    std::vector<PathString> excludedFolders;
    // Every n-th folder visit waits 1 ms, to spread the load of a whole-drive search.
    unsigned paceInterval = 0;
    // Deleting: links and special files met below the roots are removed themselves (never
    // what they lead to), so that the folders holding them can go too.
    bool removeLinks = false;
};

// Walks every root with a bounded pool of threads. A root that is missing or names a file
// counts nothing; a root with a link at any component, one the guard refuses and one that
// cannot be opened count one skipped each and are not walked. A root that repeats another or
// lies inside another is walked once. Deleting keeps every root folder itself. Never throws.
Tally walkFolders(const std::vector<PathString> &roots, const WalkOptions &options);
// The same, with folders the caller holds and has judged on their real paths itself walked
// beside the roots (the guard is not asked again about them; one not open counts nothing).
// A held folder that repeats a root or lies inside one, or the other way round, is walked once.
Tally walkFolders(const std::vector<PathString> &roots,
    const std::vector<std::shared_ptr<const HeldFolder>> &held, const WalkOptions &options);

// One file named by its path, reached the same way: measured ([1, size]; a file whose size
// cannot be read counts without bytes) or deleted ([1, size] when it went). Nothing when it
// is missing or not a file; one skipped when a link stands in its path, the guard refuses it,
// or it cannot be deleted. Never throws.
Tally walkFile(const PathString &path, const WalkOptions &options);

// Who owns a folder. System: the system's own accounts, which a process without administrator
// rights cannot act for: SYSTEM, TrustedInstaller and the Administrators group on Windows; root
// or the account this process runs as elsewhere (there the app has no rights beyond its own
// account's). Account: any other account. Unknown: the owner could not be read.
enum class Owner { Unknown, System, Account };

// A real folder, opened from its path without following a link at any component, and held
// open until it is removed or let go. On Windows it is held without delete sharing: while it is
// held nobody can rename or delete it or put a junction in its place, so a command handed its
// path reaches this very folder. Whatever is done below it goes through the held folder.
class HeldFolder
{
public:
    HeldFolder();
    explicit HeldFolder(const PathString &path);
    ~HeldFolder();
    HeldFolder(HeldFolder &&other) noexcept;
    HeldFolder &operator=(HeldFolder &&other) noexcept;
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    bool isOpen() const;
    // Not open because nothing is there.
    bool isMissing() const;
    // Not open because a link stands in its path or it cannot be opened: walks count it as
    // skipped. (A file in its place is neither.)
    bool isRefused() const;
    // The folder's real path, as a guard judges it.
    const PathString &realPath() const;
    // Read from the held folder itself.
    Owner owner() const;
    // Whether its owner is the very account this process runs as: its user SID on Windows (not
    // the Administrators group an elevated process gives what it makes), its user id
    // elsewhere. Read from the held folder itself; false when it cannot be read.
    bool isOwnedByThisUser() const;

    // Walks what lies below the folder, as walkFolders walks a root (the folder itself stays).
    // One skipped when it is refused, or the guard refuses it.
    Tally walk(const WalkOptions &options) const;
    // Takes the folder and everything below it over (TakeOver), deletes everything below it,
    // links removed themselves and never followed, then lets the folder go and removes it when
    // it is still the one held. On Windows the privileges to take ownership, restore and back
    // up files are enabled for the calling thread only, while this runs. Answers the files and
    // bytes removed; what stays counts as skipped. Never throws.
    Tally remove(const WalkOptions &options);
    // Lets the folder go.
    void release();

private:
    friend std::shared_ptr<detail::Folder> detail::heldFolderOf(const HeldFolder &held);

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace kelbrin::native
