// Raw usage counters of the machine, read without Qt: CPU times, physical memory, the system
// drive and the octet counters of the network interfaces. The figures are computed elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelbrin::usage {

// Cumulative CPU times in the system's own unit. The kernel time includes the idle time.
struct CpuTimes {
    std::uint64_t idle = 0;
    std::uint64_t kernel = 0;
    std::uint64_t user = 0;
};

struct MemoryCounters {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// The system drive (C: on Windows, the root file system elsewhere).
struct DiskCounters {
    std::uint64_t totalBytes = 0;
    std::uint64_t totalFreeBytes = 0;
};

// Octets received and sent by one interface since the counters started.
struct InterfaceOctets {
    std::string key; // stable while the interface exists (its index or name)
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

struct InterfaceTable {
    std::vector<InterfaceOctets> interfaces;
};

// Where the monitor's counters come from. Every read yields nothing when it fails.
class UsageCounterSource
{
public:
    virtual ~UsageCounterSource() = default;

    // Opens what the reads need, once. True only on the call that did the opening, so the
    // caller can take its first CPU reading as a baseline.
    virtual bool bind() = 0;
    virtual std::optional<MemoryCounters> readMemory() = 0;
    virtual std::optional<CpuTimes> readCpuTimes() = 0;
    virtual std::optional<DiskCounters> readDisk() = 0;
    virtual std::optional<InterfaceTable> readInterfaces() = 0;
};

// The counters of this machine: kernel32 and iphlpapi on Windows, /proc and statvfs elsewhere.
std::unique_ptr<UsageCounterSource> makeSystemUsageCounterSource();

} // namespace kelbrin::usage
