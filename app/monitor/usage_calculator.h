// The figures of a usage sample, computed from raw counters. Pure: the counters and the time
// come in as arguments, the only state is the CPU and network baseline.
#pragma once

#include "usage/usage_counters.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>

namespace kelbrin {

struct MemoryFigures {
    double percent = 0.0;
    qint64 totalMb = 0;
    qint64 usedMb = 0;
};

struct DiskFigures {
    double percent = 0.0;
    double totalGb = 0.0;
    double usedGb = 0.0;
};

class UsageCalculator
{
public:
    // All zero when the counters could not be read; used never below 0 nor above the total.
    static MemoryFigures memoryFigures(const std::optional<usage::MemoryCounters> &counters);
    static DiskFigures diskFigures(const std::optional<usage::DiskCounters> &counters);
    // "12.3 Mbps" from 1.0 Mbit/s on, "512 Kbps" below.
    static QString networkText(double mbps);

    // The reading taken when the counters are first opened: the first sample measures from it.
    void setCpuBaseline(const usage::CpuTimes &times) { m_previousCpu = times; }
    // Busy share since the previous successful reading, 0 on the first one; a failed reading
    // gives 0 and keeps the baseline; a reading in which a time stepped back gives 0 and is the
    // new baseline.
    double cpuPercent(const std::optional<usage::CpuTimes> &times);
    // Mbit/s since the previous call, measured on a monotonic clock. The first reading, and the
    // one after a failed read, only sets the baseline and gives 0; a call within the same
    // millisecond gives 0 and keeps the baseline. An interface counter that stepped back (a
    // reset or a wrap) counts nothing for that call and measures from its new value.
    double networkMbps(
        const std::optional<usage::InterfaceTable> &table, std::chrono::microseconds monotonicNow);

private:
    struct OctetPair {
        std::uint64_t received = 0;
        std::uint64_t sent = 0;
    };

    usage::CpuTimes m_previousCpu;
    std::unordered_map<std::string, OctetPair> m_previousOctets;
    std::optional<std::chrono::microseconds> m_previousNetworkTime;
};

// "2025.3.5 오전 12:05:09": the sample's clock text, Korean in every language.
QString monitorClockText(const QDateTime &localTime);

} // namespace kelbrin
