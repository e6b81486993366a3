// The walker's file-system calls on Linux and other POSIX systems. A location is opened from
// "/" one component at a time with O_NOFOLLOW, so a symbolic link at any component is refused;
// below it every folder is opened with openat relative to its parent and checked against the
// device and inode seen when the parent was listed; files are examined and removed with
// fstatat and unlinkat relative to their open folder. No path string is opened after the
// location itself, so depth has no limit.
#include "file_walk_platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelbrin::native {
namespace detail {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Components on the way down need only be searched, not read.
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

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

ObjectId idOf(const struct stat &status)
{
    return ObjectId { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), true };
}

// Why opening `name` inside `parent` failed.
OpenError openError(int parent, const char *name, int error)
{
    if (error == ENOENT)
        return OpenError::Missing;
    if (error == EACCES || error == EPERM)
        return OpenError::Denied;
    struct stat status {
    };
    if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? OpenError::Missing : OpenError::Denied;
    if (S_ISLNK(status.st_mode))
        return OpenError::Link;
    return S_ISDIR(status.st_mode) ? OpenError::Denied : OpenError::NotFolder;
}

void setError(OpenError *target, OpenError error)
{
    if (target)
        *target = error;
}

// A name that means one entry of its folder, nothing more.
bool isPlainName(const PathString &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == PathString::npos;
}

std::vector<PathString> components(const PathString &path)
{
    std::vector<PathString> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == PathString::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The kernel's name for an open descriptor; false when /proc is not there.
bool kernelPathOf(int fd, PathString &path)
{
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof(buffer));
    if (length <= 0 || std::size_t(length) >= sizeof(buffer) || buffer[0] != '/')
        return false;
    path.assign(buffer, std::size_t(length));
    return true;
}

// The kernel's name for an open descriptor; the components themselves when /proc is not there.
PathString realPathOf(int fd, const std::vector<PathString> &parts, std::size_t count)
{
    PathString real;
    if (kernelPathOf(fd, real))
        return real;
    PathString joined;
    for (std::size_t i = 0; i < count; ++i)
        joined += "/" + parts[i];
    return joined.empty() ? PathString("/") : joined;
}

Folder openComponents(
    const std::vector<PathString> &parts, std::size_t count, PathString *real, OpenError *error)
{
    setError(error, OpenError::None);
    for (std::size_t i = 0; i < count; ++i) {
        if (!isPlainName(parts[i])) {
            setError(error, OpenError::Denied); // "." and ".." are never walked through
            return {};
        }
    }
    int fd = ::open("/", count == 0 ? kFolderFlags : kPassFlags);
    if (fd < 0) {
        setError(error, OpenError::Denied);
        return {};
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int next = ::openat(fd, parts[i].c_str(), i + 1 == count ? kFolderFlags : kPassFlags);
        if (next < 0) {
            setError(error, openError(fd, parts[i].c_str(), errno));
            ::close(fd);
            return {};
        }
        ::close(fd);
        fd = next;
    }
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode)) {
        ::close(fd);
        setError(error, OpenError::Denied);
        return {};
    }
    if (real)
        *real = realPathOf(fd, parts, count);
    return Folder(fd, idOf(status));
}

} // namespace

void closeHandle(std::intptr_t handle)
{
    ::close(int(handle));
}

bool Folder::list(std::vector<Entry> &entries) const
{
    if (!isOpen())
        return false;
    // The copy shares the read position, set back to the beginning here: a folder is listed by
    // one thread at a time (a held folder once per walk).
    const int copy = ::fcntl(int(m_handle), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    DIR *dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    ::rewinddir(dir);
    bool complete = true;
    for (;;) {
        errno = 0;
        const dirent *item = ::readdir(dir);
        if (!item) {
            complete = errno == 0;
            break;
        }
        const char *name = item->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        Entry entry;
        entry.name.assign(name);
        if (item->d_type == DT_REG) {
            entry.kind = EntryKind::File;
        } else if (item->d_type == DT_LNK) {
            entry.kind = EntryKind::Link;
        } else if (item->d_type != DT_DIR && item->d_type != DT_UNKNOWN) {
            entry.kind = EntryKind::Other;
        } else {
            // Folders (and entries of unknown type) are asked what and who they are.
            struct stat status {
            };
            if (::fstatat(int(m_handle), name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.kind = kindOf(status);
                entry.id = idOf(status);
                if (entry.kind == EntryKind::File)
                    entry.size = std::int64_t(status.st_size);
            } else if (errno == ENOENT) {
                continue; // gone since the listing
            } else {
                // Cannot be examined (no search permission): it is tried, and fails, as a
                // folder or a file, and so is counted as skipped.
                entry.kind = item->d_type == DT_DIR ? EntryKind::Directory : EntryKind::File;
            }
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir); // closes the copy
    return complete;
}

Folder Folder::openChild(const Entry &entry, OpenError *error) const
{
    setError(error, OpenError::Denied);
    if (!isOpen() || !isPlainName(entry.name))
        return {};
    const int fd = ::openat(int(m_handle), entry.name.c_str(), kFolderFlags);
    if (fd < 0) {
        setError(error, openError(int(m_handle), entry.name.c_str(), errno));
        return {};
    }
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || !idOf(status).matches(entry.id)) {
        ::close(fd);
        setError(error, OpenError::Link); // another folder than the one listed
        return {};
    }
    setError(error, OpenError::None);
    return Folder(fd, idOf(status));
}

Folder Folder::openParent(const ObjectId &expected) const
{
    if (!isOpen())
        return {};
    // ".." is the folder that really holds this one, never a link.
    const int fd = ::openat(int(m_handle), "..", kFolderFlags);
    if (fd < 0)
        return {};
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !expected.known || !idOf(status).matches(expected)) {
        ::close(fd);
        return {};
    }
    return Folder(fd, idOf(status));
}

EntryKind Folder::examine(const Entry &entry, std::int64_t &size) const
{
    size = -1;
    if (entry.kind == EntryKind::File && entry.size >= 0) {
        size = entry.size;
        return EntryKind::File;
    }
    if (!isOpen() || !isPlainName(entry.name))
        return EntryKind::Missing;
    struct stat status {
    };
    if (::fstatat(int(m_handle), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // Something that is there but cannot be examined is taken for a file without a size.
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::File;
    }
    const EntryKind kind = kindOf(status);
    if (kind == EntryKind::File)
        size = std::int64_t(status.st_size);
    return kind;
}

bool Folder::removeFile(const Entry &entry, bool *gone) const
{
    if (gone)
        *gone = false;
    if (!isOpen() || !isPlainName(entry.name))
        return false;
    // unlinkat never follows: a link swapped in for the file is removed, never its target.
    if (::unlinkat(int(m_handle), entry.name.c_str(), 0) == 0)
        return true;
    if (gone)
        *gone = errno == ENOENT;
    return false;
}

bool Folder::removeFolder(const Entry &entry) const
{
    if (!isOpen() || !isPlainName(entry.name))
        return false;
    struct stat status {
    };
    // Only the folder that was listed, and only when it is empty.
    if (::fstatat(int(m_handle), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISDIR(status.st_mode) || !idOf(status).matches(entry.id)) {
        return false;
    }
    return ::unlinkat(int(m_handle), entry.name.c_str(), AT_REMOVEDIR) == 0;
}

bool Folder::removeLink(const Entry &entry) const
{
    if (!isOpen() || !isPlainName(entry.name))
        return false;
    struct stat status {
    };
    // Never a folder (unlinkat would refuse one anyway) nor a file swapped in since the listing.
    if (::fstatat(int(m_handle), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)) {
        return false;
    }
    return ::unlinkat(int(m_handle), entry.name.c_str(), 0) == 0;
}

Folder Folder::openHeld(const PathString &name, OpenError *error) const
{
    // Nothing here keeps a name in place; what is done below goes through the descriptor.
    Entry entry;
    entry.name = name;
    return openChild(entry, error);
}

Owner Folder::owner() const
{
    struct stat status {
    };
    if (!isOpen() || ::fstat(int(m_handle), &status) != 0)
        return Owner::Unknown;
    return status.st_uid == 0 || status.st_uid == ::geteuid() ? Owner::System : Owner::Account;
}

bool Folder::isOwnedByThisUser() const
{
    struct stat status {
    };
    return isOpen() && ::fstat(int(m_handle), &status) == 0 && status.st_uid == ::geteuid();
}

bool Folder::realPath(PathString &path) const
{
    return isOpen() && kernelPathOf(int(m_handle), path);
}

bool Folder::takeOver(const Entry &) const
{
    return isOpen(); // root, or this process's own account, may already do everything
}

ElevatedThread::ElevatedThread() = default;
ElevatedThread::~ElevatedThread() = default;

Folder openFolderPath(const PathString &path, PathString *real, OpenError *error)
{
    if (!isAbsolutePath(path)) {
        setError(error, OpenError::Missing);
        return {};
    }
    const std::vector<PathString> parts = components(path);
    return openComponents(parts, parts.size(), real, error);
}

Folder openParentPath(
    const PathString &path, PathString &name, PathString *realParent, OpenError *error)
{
    name.clear();
    setError(error, OpenError::NotFolder);
    if (!isAbsolutePath(path))
        return {};
    const std::vector<PathString> parts = components(path);
    if (parts.empty())
        return {}; // "/" has no parent
    name = parts.back();
    if (!isPlainName(name)) {
        setError(error, OpenError::Denied);
        return {};
    }
    return openComponents(parts, parts.size() - 1, realParent, error);
}

bool canOpenParent()
{
    return true;
}

unsigned defaultOpenFolderBudget()
{
    // A quarter of the descriptors this process may open, leaving the rest to everyone else.
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return unsigned(std::clamp<rlim_t>(limit.rlim_cur / 4, 16, 1024));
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

bool realPath(const PathString &path, PathString &resolved)
{
    if (!isAbsolutePath(path))
        return false;
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return false;
    resolved.assign(real);
    std::free(real);
    return true;
}

PathString longPathForm(const PathString &path)
{
    return path; // no short names here
}

} // namespace kelbrin::native
