// Parsers of the Linux usage files. Each yields nothing when the text lacks what it needs.
#pragma once

#include "usage_counters.h"

#include <optional>
#include <string_view>

namespace kelbrin::usage {

// The aggregate "cpu" line of /proc/stat, in clock ticks: idle = idle + iowait; kernel =
// system + irq + softirq + steal + idle time; user = user + nice (guest time is inside user).
std::optional<CpuTimes> parseProcStat(std::string_view text);

// MemTotal and MemAvailable of /proc/meminfo, in bytes.
std::optional<MemoryCounters> parseMeminfo(std::string_view text);

// The received and transmitted bytes of /proc/net/dev, keyed by interface name, loopback left
// out. The counters are 64 bits wide.
std::optional<InterfaceTable> parseNetDev(std::string_view text);

} // namespace kelbrin::usage
