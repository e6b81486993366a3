/*
 * Reads the counters afresh on each call: memory, CPU and interface figures come from files under
 * m_procRoot, read whole by readFile and handed to the matching parser, and the disk figures from
 * statvfs on m_diskPath. No descriptor stays open between calls, so the reads do not depend on
 * bind.
 */
#include "proc_usage_source.h"

#include "proc_usage_parsers.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace kelbrin::usage {

ProcUsageSource::ProcUsageSource(std::string procRoot, std::string diskPath)
    : m_procRoot(std::move(procRoot))
    , m_diskPath(std::move(diskPath))
{ }

bool ProcUsageSource::bind()
{
    // There is nothing to open; the flag only makes the first call return true and later ones
    // false, as the interface promises.
    return !std::exchange(m_bound, true);
}

std::optional<std::string> ProcUsageSource::readFile(const char *relativePath) const
{
    const std::string path = m_procRoot + '/' + relativePath;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Files under /proc report no size: read until the end.
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before it delivered data, so it is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            // Drops what was read so far, so that a parser never sees a truncated file.
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::optional<MemoryCounters> ProcUsageSource::readMemory()
{
    const auto text = readFile("meminfo");
    return text ? parseMeminfo(*text) : std::nullopt;
}

std::optional<CpuTimes> ProcUsageSource::readCpuTimes()
{
    const auto text = readFile("stat");
    return text ? parseProcStat(*text) : std::nullopt;
}

std::optional<DiskCounters> ProcUsageSource::readDisk()
{
    struct statvfs info {
    };
    if (::statvfs(m_diskPath.c_str(), &info) != 0)
        return std::nullopt;
    // Block counts are in units of f_frsize; f_bsize serves only when that is reported as zero.
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    return DiskCounters { static_cast<std::uint64_t>(info.f_blocks) * unit,
        static_cast<std::uint64_t>(info.f_bfree) * unit };
}

std::optional<InterfaceTable> ProcUsageSource::readInterfaces()
{
    const auto text = readFile("net/dev");
    return text ? parseNetDev(*text) : std::nullopt;
}

} // namespace kelbrin::usage
