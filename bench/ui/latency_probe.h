// The event-loop latency probe: a 1 ms timer re-armed each time it fires. How late it fires is
// how long the UI thread was busy with something else.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace kelbrin {

class LatencyProbe : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1;

    explicit LatencyProbe(QObject *parent = nullptr);

    void start();
    void stop();

    // Starts a new window: windowWorstMs() covers the lateness seen from here on.
    void beginWindow();
    double windowWorstMs() const { return m_windowWorstMs; }
    // The worst lateness since start().
    double worstMs() const { return m_worstMs; }

private:
    void arm();
    void onFired();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_armedAtNs = 0;
    double m_windowWorstMs = 0.0;
    double m_worstMs = 0.0;
};

} // namespace kelbrin
