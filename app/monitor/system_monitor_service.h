// The system monitor: one usage sample of the machine on the UI thread, from a few native calls.
#pragma once

#include "system_usage.h"
#include "usage/usage_counters.h"
#include "usage_calculator.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kelbrin {

class SystemMonitorService
{
public:
    using MonotonicClock = std::function<std::chrono::microseconds()>;

    // Samples the given counters; the clock defaults to the steady clock.
    explicit SystemMonitorService(
        std::unique_ptr<usage::UsageCounterSource> source, MonotonicClock clock = {});

    // One sample. A figure that cannot be read is 0; the CPU and network figures measure from
    // the previous sample of this service.
    SystemUsage sample();

    // One sample of this machine, from one monitor that lives as long as the process.
    static SystemUsage getSystemUsage();

private:
    std::unique_ptr<usage::UsageCounterSource> m_source;
    MonotonicClock m_clock;
    UsageCalculator m_calculator;
};

// Receives a sample and its clock text (monitorClockText of the time it was taken).
using SystemUsageSink = std::function<void(const SystemUsage &sample, const QString &clockText)>;

// Takes one sample of this machine and hands it to apply. Never throws: a sample that fails is
// written to the debug log and dropped, and apply is not called.
void refreshSystemMonitor(const SystemUsageSink &apply);
// The same with a given monitor.
void refreshSystemMonitor(SystemMonitorService &service, const SystemUsageSink &apply);

} // namespace kelbrin
