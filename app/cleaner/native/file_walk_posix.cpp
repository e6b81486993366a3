// The walker's file-system calls on Linux and other POSIX systems: folders are opened with
// O_NOFOLLOW and checked against the identity seen in their parent's listing; files are
// examined and removed relative to the open folder with AT_SYMLINK_NOFOLLOW, so no link is
// ever followed, not even one swapped in during the walk.
#include "file_walk_platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelbrin::native {
namespace detail {
namespace {

EntryKind kindOf(const struct stat &status)
{
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    if (S_ISDIR(status.st_mode))
        return EntryKind::Directory;
    if (S_ISLNK(status.st_mode))
        return EntryKind::Link;
    return EntryKind::Other;
}

// A real folder opened for reading, or -1. The last component is never followed.
int openFolder(const PathString &path, const FolderId &expected)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (expected.known) {
        struct stat status {
        };
        if (::fstat(fd, &status) != 0 || std::uint64_t(status.st_dev) != expected.device
            || std::uint64_t(status.st_ino) != expected.inode) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// The folder that holds path and the last component, for the *at calls.
bool splitParent(const PathString &path, PathString &parent, PathString &name)
{
    const auto slash = path.find_last_of('/');
    if (slash == PathString::npos || slash + 1 >= path.size())
        return false;
    parent = slash == 0 ? PathString("/") : path.substr(0, slash);
    name = path.substr(slash + 1);
    return true;
}

} // namespace

struct FolderReader::State {
    DIR *dir = nullptr;
    int fd = -1;
};

FolderReader::FolderReader(const PathString &path, const FolderId &expected)
{
    const int fd = openFolder(path, expected);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    m_state = std::make_unique<State>();
    m_state->dir = dir;
    m_state->fd = fd;
}

FolderReader::~FolderReader()
{
    if (m_state)
        ::closedir(m_state->dir); // closes the descriptor too
}

bool FolderReader::next(Entry &entry)
{
    if (!m_state)
        return false;
    for (;;) {
        const dirent *item = ::readdir(m_state->dir);
        if (!item)
            return false;
        const char *name = item->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        entry.name.assign(name);
        entry.size = -1;
        entry.id = {};
        if (item->d_type == DT_REG) {
            entry.kind = EntryKind::File;
            return true;
        }
        if (item->d_type == DT_LNK) {
            entry.kind = EntryKind::Link;
            return true;
        }
        if (item->d_type != DT_DIR && item->d_type != DT_UNKNOWN) {
            entry.kind = EntryKind::Other;
            return true;
        }
        // Folders (and entries of unknown type) are asked for what they are and who they are.
        struct stat status {
        };
        if (::fstatat(m_state->fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since the listing
        entry.kind = kindOf(status);
        if (entry.kind == EntryKind::File)
            entry.size = std::int64_t(status.st_size);
        else if (entry.kind == EntryKind::Directory)
            entry.id
                = FolderId { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), true };
        return true;
    }
}

bool FolderReader::fileSize(const Entry &entry, const PathString &, std::int64_t &size)
{
    if (entry.size >= 0) {
        size = entry.size;
        return true;
    }
    struct stat status {
    };
    if (!m_state || ::fstatat(m_state->fd, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(status.st_mode)) {
        return false;
    }
    size = std::int64_t(status.st_size);
    return true;
}

bool FolderReader::removeFile(const Entry &entry, const PathString &)
{
    // unlinkat never follows: a link swapped in for the file is removed, not its target.
    return m_state && ::unlinkat(m_state->fd, entry.name.c_str(), 0) == 0;
}

bool removeEmptyFolder(const PathString &parentPath, const FolderId &parentId,
    const PathString &name, const PathString &)
{
    const int fd = openFolder(parentPath, parentId);
    if (fd < 0)
        return false;
    const bool removed = ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0;
    ::close(fd);
    return removed;
}

bool canonicalFolder(const PathString &path, PathString &canonical, FolderId &id)
{
    struct stat status {
    };
    if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false; // missing, a file, or a link: not walked
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return false;
    canonical.assign(resolved);
    std::free(resolved);
    id = FolderId { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), true };
    return true;
}

bool samePath(const PathString &a, const PathString &b)
{
    return a == b;
}

bool isInside(const PathString &path, const PathString &folder)
{
    if (folder.empty() || path.size() < folder.size()
        || path.compare(0, folder.size(), folder) != 0)
        return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

PathString lowerForMatch(const PathString &text)
{
    PathString lower = text;
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '/')
            c = '\\';
    }
    return lower;
}

} // namespace detail

bool isAbsolutePath(const PathString &path)
{
    return !path.empty() && path.front() == '/';
}

PathString joinPath(const PathString &parent, const PathString &name)
{
    if (!parent.empty() && parent.back() == '/')
        return parent + name;
    return parent + '/' + name;
}

EntryKind entryKind(const PathString &path)
{
    struct stat status {
    };
    if (!isAbsolutePath(path) || ::lstat(path.c_str(), &status) != 0)
        return EntryKind::Missing;
    return detail::kindOf(status);
}

bool fileSize(const PathString &path, std::int64_t &size)
{
    struct stat status {
    };
    if (!isAbsolutePath(path) || ::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    size = std::int64_t(status.st_size);
    return true;
}

bool removeFile(const PathString &path)
{
    PathString parent;
    PathString name;
    if (!isAbsolutePath(path) || !detail::splitParent(path, parent, name))
        return false;
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {
    };
    const bool removed = ::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(status.st_mode) && ::unlinkat(fd, name.c_str(), 0) == 0;
    ::close(fd);
    return removed;
}

} // namespace kelbrin::native
