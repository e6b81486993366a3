// What the walker core needs of the operating system; one implementation per OS.
#pragma once

#include "file_walk.h"

#include <cstdint>
#include <memory>

namespace kelbrin::native::detail {

// The identity of a file or folder: device and inode on POSIX, volume serial and file index on
// Windows. What is opened must be what was listed, so an entry swapped for another one (a
// link, a junction, another folder) after its folder was listed is left alone.
struct ObjectId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false;

    bool matches(const ObjectId &other) const
    {
        return !known || !other.known || (device == other.device && inode == other.inode);
    }
};

struct Entry {
    PathString name;
    EntryKind kind = EntryKind::Other;
    std::int64_t size = -1; // a file's size when the listing already told it, else -1
    ObjectId id; // as listed, where the OS tells it cheaply (folders always)
};

// How an open failed: the place is not there (nothing to report), or it is there but stands
// behind a link or cannot be opened (reported as skipped).
enum class OpenError { None, Missing, Link, NotFolder, Denied };

// An open real folder, reached without following a link. Everything inside it is listed,
// opened and removed relative to it.
class Folder
{
public:
    Folder() = default;
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    bool isOpen() const;
    const ObjectId &id() const { return m_id; }

    // Every entry but "." and "..", gathered completely. False when the listing failed.
    bool list(std::vector<Entry> &entries) const;
    // A sub-folder met in the listing: refused when it is a link now, or another object than
    // the one listed.
    Folder openChild(const Entry &entry, OpenError *error = nullptr) const;
    // The folder that holds this one, when it is still `expected`. Closed where the OS has no
    // way up from a folder (Windows); the core then reopens it from above.
    Folder openParent(const ObjectId &expected) const;
    // A file met in the listing (or named by the caller): its kind and size, the link never
    // followed. Missing when it is gone.
    EntryKind examine(const Entry &entry, std::int64_t &size) const;
    // Removes a file met in the listing; true when it is gone. `gone` tells a file that had
    // vanished already.
    bool removeFile(const Entry &entry, bool *gone = nullptr) const;
    // Removes an emptied sub-folder, when it is still the one listed.
    bool removeFolder(const Entry &entry) const;
    // Removes a link or special file met in the listing, itself and never what it leads to,
    // when it is still the one listed.
    bool removeLink(const Entry &entry) const;

    // The sub-folder `name`, opened as openChild opens one and held: on Windows without delete
    // sharing and with the right to read its owner, so that it cannot be renamed, deleted or
    // replaced while it is open.
    Folder openHeld(const PathString &name, OpenError *error = nullptr) const;
    // Who owns this folder.
    Owner owner() const;
    // Whether this process's own user owns it (see HeldFolder::isOwnedByThisUser).
    bool isOwnedByThisUser() const;
    // This folder's real path; false when it cannot be told.
    bool realPath(PathString &path) const;
    // Gives a folder or file met in the listing to the Administrators group, as owner and with
    // full control, when it is still the one listed and no link (Windows; elsewhere there is
    // nothing to change). True when done.
    bool takeOver(const Entry &entry) const;

    // Used by the implementations only.
    Folder(std::intptr_t handle, const ObjectId &id)
        : m_handle(handle)
        , m_id(id)
    { }
    std::intptr_t handle() const { return m_handle; }

private:
    void close();

    std::intptr_t m_handle = -1; // a descriptor on POSIX, a HANDLE on Windows
    ObjectId m_id;
};

// Closes a folder's descriptor or handle.
void closeHandle(std::intptr_t handle);

// Enables, for the calling thread only and while it lives, what taking over and removing a
// folder of the system needs: on Windows the privileges to take ownership, restore and back up
// files (held by an elevated administrator), through a copy of the process's token; nothing
// elsewhere. Privileges the token lacks stay off.
class ElevatedThread
{
public:
    ElevatedThread();
    ~ElevatedThread();
    ElevatedThread(const ElevatedThread &) = delete;
    ElevatedThread &operator=(const ElevatedThread &) = delete;

private:
    bool m_impersonating = false;
};

// Walks below a folder the caller opened, as walkFolders walks a root; `path` is its real path.
Tally walkOpenFolder(
    const std::shared_ptr<Folder> &folder, const PathString &path, const WalkOptions &options);
// The open folder a HeldFolder holds, none when it is not open.
std::shared_ptr<Folder> heldFolderOf(const HeldFolder &held);

// Opens an absolute path as a folder, component by component from its root, refusing a link
// at every component. `real` gets the opened folder's real path.
Folder openFolderPath(const PathString &path, PathString *real, OpenError *error);
// The same for the folder that holds the path's last component; `name` gets that component.
Folder openParentPath(
    const PathString &path, PathString &name, PathString *realParent, OpenError *error);

// Whether openParent works here; if so, a folder need not stay open once its sub-folders have
// all been opened.
bool canOpenParent();
// Open folders a walk may keep by default.
unsigned defaultOpenFolderBudget();

// Path comparison as the file system does it (case-insensitive on Windows).
bool samePath(const PathString &a, const PathString &b);
// path is folder or lies below it.
bool isInside(const PathString &path, const PathString &folder);
// ASCII lower case with '\' separators, for the skip fragments and the file suffixes.
PathString lowerForMatch(const PathString &text);

} // namespace kelbrin::native::detail
