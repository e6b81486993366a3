#include "latency_probe.h"

#include <algorithm>

namespace kelbrin {

LatencyProbe::LatencyProbe(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &LatencyProbe::onFired);
}

void LatencyProbe::start()
{
    m_clock.start();
    m_worstMs = 0.0;
    m_windowWorstMs = 0.0;
    arm();
}

void LatencyProbe::stop()
{
    m_timer.stop();
}

void LatencyProbe::beginWindow()
{
    m_windowWorstMs = 0.0;
}

void LatencyProbe::arm()
{
    m_armedAtNs = m_clock.nsecsElapsed();
    m_timer.start();
}

void LatencyProbe::onFired()
{
    const double lateMs
        = std::max(0.0, double(m_clock.nsecsElapsed() - m_armedAtNs) / 1e6 - kIntervalMs);
    m_windowWorstMs = std::max(m_windowWorstMs, lateMs);
    m_worstMs = std::max(m_worstMs, lateMs);
    arm();
}

} // namespace kelbrin
