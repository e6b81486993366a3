// Private folders and sealed files off Windows. The same user may always write their own
// files, so a sealed file cannot be locked against them: it is checked instead, through the
// descriptor it is read from, to be the very file that was written (device and inode) and of
// the written size, when it is sealed and right before it is used.
#include "private_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelbrin::files {
namespace {

FileIdentity identityOf(const struct stat &status)
{
    return { std::uint64_t(status.st_dev), std::uint64_t(status.st_ino) };
}

} // namespace

FolderResult createPrivateFolder(const NativePath &path, int &error)
{
    if (::mkdir(path.c_str(), 0700) == 0)
        return FolderResult::Created;
    error = errno;
    return error == EEXIST ? FolderResult::Exists : FolderResult::Failed;
}

bool SealedFile::create(const NativePath &path)
{
    begin(path);
    // O_EXCL fails on any existing name, a link included.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(errno);
    m_handle = fd;
    return true;
}

bool SealedFile::write(const void *bytes, std::size_t size)
{
    if (m_handle < 0 || m_sealed)
        return fail(EBADF);
    const char *next = static_cast<const char *>(bytes);
    while (size > 0) {
        const ssize_t done = ::write(int(m_handle), next, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        next += done;
        size -= std::size_t(done);
        m_written += std::uint64_t(done);
    }
    return true;
}

bool SealedFile::seal()
{
    if (m_handle < 0 || m_sealed)
        return fail(EBADF);
    struct stat status {
    };
    if (::fstat(int(m_handle), &status) != 0)
        return fail(errno);
    m_identity = identityOf(status);
    close();
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOENT ? mismatch() : fail(errno);
    m_handle = fd;
    if (::fstat(fd, &status) != 0)
        return fail(errno);
    if (!S_ISREG(status.st_mode) || identityOf(status) != m_identity
        || std::uint64_t(status.st_size) != m_written) {
        close();
        return mismatch();
    }
    m_sealed = true;
    return true;
}

std::int64_t SealedFile::read(void *buffer, std::size_t size)
{
    if (!m_sealed) {
        m_error = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t done = ::read(int(m_handle), buffer, size);
        if (done >= 0)
            return done;
        if (errno != EINTR) {
            m_error = errno;
            return -1;
        }
    }
}

bool SealedFile::unchanged()
{
    if (!m_sealed)
        return fail(EBADF);
    struct stat held {
    };
    struct stat named {
    };
    if (::fstat(int(m_handle), &held) != 0 || ::lstat(m_path.c_str(), &named) != 0)
        return mismatch();
    const bool same = S_ISREG(named.st_mode) && identityOf(held) == m_identity
        && identityOf(named) == m_identity && std::uint64_t(held.st_size) == m_written;
    return same || mismatch();
}

void SealedFile::close()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
    m_sealed = false;
}

} // namespace kelbrin::files
