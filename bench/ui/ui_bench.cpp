#include "ui_bench.h"

#include "bench_probes.h"
#include "latency_probe.h"
#include "monitor/system_usage.h"
#include "shell/app_root.h"
#include "shell/main_window.h"
#include "state/main_window_state.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace kelbrin {

namespace {

std::vector<UiScenario> &registry()
{
    static std::vector<UiScenario> scenarios;
    return scenarios;
}

QCoro::Task<UpdateOutcome> noNewerVersion(ProgressCallback)
{
    co_return UpdateOutcome::LatestConfirmed;
}

} // namespace

UiScenarioRegistration::UiScenarioRegistration(const char *name, int order, UiScenarioFunction run)
{
    registry().push_back({ name, order, run });
}

std::vector<UiScenario> uiScenarios()
{
    std::vector<UiScenario> scenarios = registry();
    std::stable_sort(scenarios.begin(), scenarios.end(), [](const auto &a, const auto &b) {
        return a.order != b.order ? a.order < b.order : qstrcmp(a.name, b.name) < 0;
    });
    return scenarios;
}

BenchContext::BenchContext()
    : m_probes(std::make_unique<BenchProbes>())
    , m_probe(std::make_unique<LatencyProbe>())
{
    m_services.processRunner = &m_runner;
    m_services.windowManager = &m_windowManager;
    m_services.probes = m_probes.get();
    m_services.updateCheck = noNewerVersion;
    // The monitor is driven by the scenarios themselves (applySystemUsage), never by the
    // machine: every run sees the same figures.
    m_services.refreshMonitor = [](const UsageSink &) {};
    m_probe->start();
}

BenchContext::~BenchContext()
{
    m_probe->stop();
    m_root.reset();
}

MainWindow *BenchContext::openMainWindow()
{
    if (!m_root) {
        m_root = std::make_unique<AppRoot>(m_services);
        m_root->resize(1180, 780);
        m_root->show();
        const bool ready = waitUntil([this] {
            const MainWindowState *s = state();
            return s && !s->tweaks.isEmpty() && !s->tweaksLoading && !s->servicesLoading
                && !s->networkLoading;
        });
        if (!ready)
            qWarning("kelbrin-bench-ui: the main window did not finish loading its lists");
        pump(100);
    }
    return mainWindow();
}

MainWindow *BenchContext::mainWindow() const
{
    return m_root ? m_root->mainWindow() : nullptr;
}

MainWindowState *BenchContext::state() const
{
    MainWindow *window = mainWindow();
    return window ? window->state() : nullptr;
}

void BenchContext::step(const std::function<void()> &action, int settleMs)
{
    m_stepStallsMs.append(measure(action, settleMs));
}

double BenchContext::measure(const std::function<void()> &action, int settleMs)
{
    m_probe->beginWindow();
    action();
    pump(settleMs);
    return m_probe->windowWorstMs();
}

void BenchContext::report(const QString &name, double value)
{
    m_figures.append({ name, value });
}

void BenchContext::pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool BenchContext::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        pump(5);
    }
    return true;
}

void BenchContext::applyMonitorSample(int n)
{
    MainWindowState *s = state();
    if (!s)
        return;
    SystemUsage sample;
    sample.cpuPercent = 20.0 + (n * 37) % 60;
    sample.memoryPercent = 55.0 + (n * 13) % 20;
    sample.memoryTotalMb = 16270;
    sample.memoryUsedMb = qint64(16270 * sample.memoryPercent / 100.0);
    sample.diskPercent = 48.0;
    sample.diskTotalGb = 476.3;
    sample.diskUsedGb = 228.6;
    sample.networkMbps = 0.5 + (n % 7) * 1.3;
    sample.networkText = QStringLiteral("%1 Mbps").arg(sample.networkMbps, 0, 'f', 1);
    s->applySystemUsage(sample, QStringLiteral("13:%1").arg(n % 60, 2, 10, QLatin1Char('0')));
}

double BenchContext::worstMs() const
{
    return m_probe->worstMs();
}

} // namespace kelbrin
