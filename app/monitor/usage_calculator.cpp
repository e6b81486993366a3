#include "usage_calculator.h"

#include <algorithm>
#include <cstdint>

namespace kelbrin {

namespace {

constexpr double kBytesPerMb = 1024.0 * 1024.0;
constexpr double kBytesPerGb = 1024.0 * 1024.0 * 1024.0;
constexpr double kBitsPerMbit = 1048576.0;

// Octets counted since the baseline. A 32-bit counter wraps, so its difference is taken modulo
// 2^32; a wider counter that went back was restarted and counts nothing this time.
std::uint64_t octetsSince(std::uint64_t previous, std::uint64_t current, int counterBits)
{
    if (counterBits == 32)
        return static_cast<std::uint32_t>(current - previous);
    return current >= previous ? current - previous : 0;
}

} // namespace

MemoryFigures UsageCalculator::memoryFigures(const std::optional<usage::MemoryCounters> &counters)
{
    if (!counters)
        return {};
    const auto total = static_cast<qint64>(counters->totalBytes);
    const auto available = static_cast<qint64>(counters->availableBytes);
    MemoryFigures figures;
    figures.totalMb = total / 1048576;
    figures.usedMb = (total - available) / 1048576;
    if (total > 0)
        figures.percent = double(total - available) / double(total) * 100.0;
    return figures;
}

DiskFigures UsageCalculator::diskFigures(const std::optional<usage::DiskCounters> &counters)
{
    if (!counters)
        return {};
    const auto total = static_cast<qint64>(counters->totalBytes);
    const auto totalFree = static_cast<qint64>(counters->totalFreeBytes);
    if (total <= 0)
        return {};
    const qint64 used = total > totalFree ? total - totalFree : 0;
    return { double(used) / double(total) * 100.0, double(total) / kBytesPerGb,
        double(used) / kBytesPerGb };
}

QString UsageCalculator::networkText(double mbps)
{
    if (mbps >= 1.0)
        return QString::number(mbps, 'f', 1) + QStringLiteral(" Mbps");
    return QString::number(mbps * 1024.0, 'f', 0) + QStringLiteral(" Kbps");
}

double UsageCalculator::cpuPercent(const std::optional<usage::CpuTimes> &times)
{
    if (!times)
        return 0.0;
    if (m_previousCpu.idle == 0 || m_previousCpu.kernel == 0 || m_previousCpu.user == 0) {
        m_previousCpu = *times;
        return 0.0;
    }
    const auto since
        = [](std::uint64_t now, std::uint64_t before) { return static_cast<qint64>(now - before); };
    const qint64 idle = since(times->idle, m_previousCpu.idle);
    const qint64 total
        = since(times->kernel, m_previousCpu.kernel) + since(times->user, m_previousCpu.user);
    m_previousCpu = *times;
    if (total <= 0)
        return 0.0;
    return std::clamp(double(total - idle) / double(total) * 100.0, 0.0, 100.0);
}

double UsageCalculator::networkMbps(
    const std::optional<usage::InterfaceTable> &table, std::chrono::microseconds monotonicNow)
{
    std::unordered_map<std::string, OctetPair> current;
    if (table) {
        for (const usage::InterfaceOctets &row : table->interfaces)
            current[row.key] = { row.received, row.sent };
    }
    if (!m_previousNetworkTime || m_previousOctets.empty()) {
        m_previousOctets = std::move(current);
        m_previousNetworkTime = monotonicNow;
        return 0.0;
    }
    const qint64 ms = (monotonicNow - *m_previousNetworkTime).count() / 1000;
    if (ms <= 0)
        return 0.0;
    std::uint64_t delta = 0;
    const int bits = table ? table->counterBits : 64;
    for (const auto &[key, octets] : current) {
        const auto before = m_previousOctets.find(key);
        if (before == m_previousOctets.end())
            continue; // a new interface starts its own baseline
        delta += octetsSince(before->second.received, octets.received, bits)
            + octetsSince(before->second.sent, octets.sent, bits);
    }
    m_previousOctets = std::move(current);
    m_previousNetworkTime = monotonicNow;
    return double(delta) / double(ms) * 1000.0 * 8.0 / kBitsPerMbit;
}

QString monitorClockText(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const int hour = time.hour();
    const int hour12 = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    const QString half = hour < 12 ? QStringLiteral("오전") : QStringLiteral("오후");
    return QStringLiteral("%1.%2.%3 %4 %5:%6:%7")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(half)
        .arg(hour12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

} // namespace kelbrin
