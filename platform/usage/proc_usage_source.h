// The usage counters of a Linux machine: /proc/stat, /proc/meminfo, /proc/net/dev and the
// file system of the root directory.
#pragma once

#include "usage_counters.h"

#include <string>

namespace kelbrin::usage {

class ProcUsageSource : public UsageCounterSource
{
public:
    // procRoot holds stat, meminfo and net/dev; diskPath is the mount point measured.
    explicit ProcUsageSource(std::string procRoot = "/proc", std::string diskPath = "/");

    bool bind() override;
    std::optional<MemoryCounters> readMemory() override;
    std::optional<CpuTimes> readCpuTimes() override;
    std::optional<DiskCounters> readDisk() override;
    std::optional<InterfaceTable> readInterfaces() override;

private:
    std::optional<std::string> readFile(const char *relativePath) const;

    std::string m_procRoot;
    std::string m_diskPath;
    bool m_bound = false;
};

} // namespace kelbrin::usage
