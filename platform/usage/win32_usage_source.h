// The usage counters of a Windows machine, through kernel32 and the IP helper library, whose
// functions are bound by name on first use and kept for the life of the source.
#pragma once

#include "usage_counters.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kelbrin::usage {

class Win32UsageSource : public UsageCounterSource
{
public:
    Win32UsageSource();
    ~Win32UsageSource() override;
    Win32UsageSource(const Win32UsageSource &) = delete;
    Win32UsageSource &operator=(const Win32UsageSource &) = delete;

    // Binds while kernel32 has not been opened: once it is, a function that failed to bind
    // stays unbound and its reads yield nothing.
    bool bind() override;
    std::optional<MemoryCounters> readMemory() override;
    std::optional<CpuTimes> readCpuTimes() override;
    std::optional<DiskCounters> readDisk() override; // drive C:
    std::optional<InterfaceTable> readInterfaces() override;

private:
    struct Bindings;
    std::unique_ptr<Bindings> m_bindings;
};

// The rows of an interface table as GetIfTable fills it: a 32-bit row count at offset 0, then
// 860-byte rows from offset 4 (index at 512, received octets at 552, sent octets at 576).
// Only the rows that lie whole inside the size bytes are read.
InterfaceTable parseInterfaceTable(const unsigned char *table, std::uint32_t size);

// One GetIfTable call: fills buffer, whose size in bytes comes in through size; on
// ERROR_INSUFFICIENT_BUFFER it leaves the size it needs there.
using InterfaceTableCall = std::function<std::uint32_t(unsigned char *buffer, std::uint32_t *size)>;

// Reads the table into a zero-filled buffer of 64 KiB, grown to the size the call asks for (a
// table may grow between two calls, so a few rounds are allowed). Nothing on any other error.
std::optional<InterfaceTable> readInterfaceTable(const InterfaceTableCall &call);

} // namespace kelbrin::usage
