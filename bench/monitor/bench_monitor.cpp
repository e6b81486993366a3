// Measures the system monitor: the cost of one sample, and the CPU that the monitor takes when
// it samples every 1.5 s with nothing else to do.
//   kelbrin-bench-monitor [--samples N] [--idle-seconds S]
#include "monitor/system_monitor_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <deque>

using namespace kelbrin;

namespace {

// User plus system CPU time of this process, in microseconds.
qint64 processCpuMicros()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval &t) { return qint64(t.tv_sec) * 1'000'000 + t.tv_usec; };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

// Keeps what the main window keeps: the latest sample and 15-sample histories.
struct Histories {
    std::deque<double> cpu, memory, disk, network;
    QString clock;

    void apply(const SystemUsage &sample, const QString &clockText)
    {
        const auto push = [](std::deque<double> &history, double value) {
            history.push_back(value);
            if (history.size() > 15)
                history.pop_front();
        };
        push(cpu, sample.cpuPercent);
        push(memory, sample.memoryPercent);
        push(disk, sample.diskPercent);
        push(network, sample.networkMbps);
        clock = clockText;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int samples = argument(args, QStringLiteral("--samples"), 2000);
    const int idleSeconds = argument(args, QStringLiteral("--idle-seconds"), 60);
    QTextStream out(stdout);

    // One sample, back to back.
    SystemMonitorService::getSystemUsage(); // binds and sets the baselines
    QElapsedTimer wall;
    const qint64 cpuBefore = processCpuMicros();
    wall.start();
    double sink = 0.0;
    for (int i = 0; i < samples; ++i)
        sink += SystemMonitorService::getSystemUsage().memoryPercent;
    const qint64 wallNs = wall.nsecsElapsed();
    const qint64 cpuUs = processCpuMicros() - cpuBefore;
    out << "one sample: " << QString::number(wallNs / 1000.0 / samples, 'f', 1) << " us wall, "
        << QString::number(double(cpuUs) / samples, 'f', 1) << " us CPU (" << samples
        << " samples, checksum " << QString::number(sink / samples, 'f', 1) << ")\n";
    out.flush();

    if (idleSeconds <= 0)
        return 0;

    // The monitor alone, every 1.5 s, as the main window runs it.
    Histories histories;
    QTimer tick;
    tick.setInterval(1500);
    QObject::connect(&tick, &QTimer::timeout, &app, [&histories] {
        refreshSystemMonitor([&histories](const SystemUsage &sample, const QString &clockText) {
            histories.apply(sample, clockText);
        });
    });
    QTimer::singleShot(idleSeconds * 1000, &app, &QCoreApplication::quit);
    const qint64 idleCpuBefore = processCpuMicros();
    wall.restart();
    tick.start();
    app.exec();
    const double idleWallUs = wall.nsecsElapsed() / 1000.0;
    const qint64 idleCpuUs = processCpuMicros() - idleCpuBefore;
    out << "idle for " << QString::number(idleWallUs / 1e6, 'f', 1) << " s with "
        << histories.cpu.size() << "-sample histories (last CPU "
        << QString::number(histories.cpu.empty() ? 0.0 : histories.cpu.back(), 'f', 1)
        << " %, network "
        << QString::number(histories.network.empty() ? 0.0 : histories.network.back(), 'f', 3)
        << " Mbit/s, " << histories.clock << "): " << QString::number(idleCpuUs / 1000.0, 'f', 1)
        << " ms CPU = " << QString::number(100.0 * double(idleCpuUs) / idleWallUs, 'f', 4)
        << " % of one core\n";
    return 0;
}
