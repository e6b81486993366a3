// What the walker core needs of the operating system; one implementation per OS.
#pragma once

#include "file_walk.h"

#include <memory>

namespace kelbrin::native::detail {

// The identity of a folder as seen when its parent was listed. A folder that turns out to be
// another object when it is opened (a link swapped in meanwhile) is not entered.
struct FolderId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false;
};

struct Entry {
    PathString name;
    EntryKind kind = EntryKind::Other;
    std::int64_t size = -1; // a file's size when the listing already told it, else -1
    FolderId id; // a folder's identity, where the OS tells it cheaply
};

// Lists one real folder; files are removed relative to the open folder where the OS allows.
class FolderReader
{
public:
    FolderReader(const PathString &path, const FolderId &expected);
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    bool isOpen() const { return m_state != nullptr; }
    bool next(Entry &entry);
    bool fileSize(const Entry &entry, const PathString &fullPath, std::int64_t &size);
    bool removeFile(const Entry &entry, const PathString &fullPath);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Removes an emptied folder that was met inside parentPath.
bool removeEmptyFolder(const PathString &parentPath, const FolderId &parentId,
    const PathString &name, const PathString &fullPath);
// The real, absolute path of a real folder (not a link) and its identity.
bool canonicalFolder(const PathString &path, PathString &canonical, FolderId &id);
// Path comparison as the file system does it (case-insensitive on Windows).
bool samePath(const PathString &a, const PathString &b);
// path is folder or lies below it.
bool isInside(const PathString &path, const PathString &folder);
// ASCII lower case with '\' separators, for the skip fragments and the file suffixes.
PathString lowerForMatch(const PathString &text);

} // namespace kelbrin::native::detail
