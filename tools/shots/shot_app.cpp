/*
 * Starts the app's own window over substitute services and steers it by running the event loop
 * until a wanted state is reached. The constructor ties the probes to the fake runner, puts both
 * into an AppServices and passes that to startApp() through the host's opener. The waits have time
 * limits and report nothing on timeout, so callers must check mainWindow() or state() for null.
 */
#include "shot_app.h"

#include "main_window_host.h"
#include "monitor/system_usage.h"
#include "network/page/network_page.h"
#include "optimizer/page/tweak_page.h"
#include "services/page/services_page.h"
#include "shell/app_main.h"
#include "shell/app_root.h"
#include "shell/main_window.h"
#include "shot_writer.h"
#include "state/main_window_state.h"
#include "state/system_catalogue_probes.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

namespace kelbrin {

namespace {

// The update check never finishes while the start-up screen is photographed.
QCoro::Task<UpdateOutcome> checkingForever(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    // The timer lives in the suspended coroutine and first fires after 24 * 3600 * 1000 =
    // 86,400,000 ms, one day, so the return below is not reached during a normal run.
    QTimer never;
    never.start(24 * 3600 * 1000);
    co_await never;
    co_return UpdateOutcome::Unconfirmed;
}

QCoro::Task<UpdateOutcome> upToDate(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    co_return UpdateOutcome::LatestConfirmed;
}

// A steady, plausible sample so every shot shows the same figures.
void fixedSample(const UsageSink &apply)
{
    // Amounts and percentages agree and should be changed together: 9957 / 16270 is 61.2 % and
    // 228.6 / 476.3 is 48.0 %.
    SystemUsage sample;
    sample.cpuPercent = 23.5;
    sample.memoryPercent = 61.2;
    sample.memoryTotalMb = 16270;
    sample.memoryUsedMb = 9957;
    sample.diskPercent = 48.0;
    sample.diskTotalGb = 476.3;
    sample.diskUsedGb = 228.6;
    sample.networkMbps = 3.4;
    sample.networkText = QStringLiteral("3.4 Mbps");
    apply(sample, QStringLiteral("13:07"));
}

// Runs the event loop until the condition holds, for at most the given time.
template <typename Condition> void settleUntil(Condition condition, int maxMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested first, so one that already holds returns without running any events.
    while (!condition() && timer.elapsed() < maxMs)
        settle(10);
}

} // namespace

ShotApp::ShotApp(ShotAppOptions options)
{
    // Set before the app starts, so that processes run during start-up already get these answers.
    if (options.answers)
        m_runner.setHandler(std::move(options.answers));
    m_probes = std::make_unique<SystemCatalogueProbes>(m_runner);
    AppServices services;
    services.processRunner = &m_runner;
    services.probes = m_probes.get();
    services.refreshMonitor = options.liveMonitor ? MonitorRefresh() : fixedSample;
    services.updateCheck = options.stayOnStartupScreen ? checkingForever : upToDate;
    services.makeJunkCleaner = std::move(options.makeJunkCleaner);

    m_host = std::make_unique<MainWindowHost>(QStringList());
    // The lambda copies services, but the copy still holds raw pointers to m_runner and m_probes,
    // so both must outlive the window.
    m_host->open([services](const EngineProject *project) -> QWidget * {
        return startApp(project, services);
    });
    m_root = qobject_cast<AppRoot *>(m_host->root());
    settleUntil([this] { return m_host->isVisible(); }, 5000);
    // Skipped for the start-up screen, where the main window is not expected and the wait would
    // use up its full 5 seconds.
    if (!options.stayOnStartupScreen)
        settleUntil([this] { return mainWindow() != nullptr; }, 5000);
    settle(100);
}

ShotApp::~ShotApp()
{
    // The host goes first, while the runner and probes its app points to still exist.
    m_host.reset();
    settle(20); // lets the deferred deletions run
}

QWidget *ShotApp::window() const
{
    return m_host.get();
}

AppRoot *ShotApp::root() const
{
    return m_root;
}

MainWindow *ShotApp::mainWindow() const
{
    return m_root ? m_root->mainWindow() : nullptr;
}

MainWindowState *ShotApp::state() const
{
    MainWindow *main = mainWindow();
    return main ? main->state() : nullptr;
}

void ShotApp::waitForLoads()
{
    settleUntil(
        [this] {
            // The state is looked up again on each pass; a null one ends the wait at once, as
            // there are no loads to follow.
            const MainWindowState *s = state();
            return !s || (!s->tweaksLoading && !s->networkLoading && !s->servicesLoading);
        },
        10000);
}

void ShotApp::showPage(int index)
{
    if (MainWindowState *s = state())
        s->setPageIndex(index);
    // The long lists make their cards a few per pass of the event loop.
    settleUntil(
        [this] {
            // A null page or one of another type fails the three casts and counts as complete.
            QWidget *page = mainWindow() ? mainWindow()->currentPage() : nullptr;
            if (auto *tweaks = qobject_cast<TweakPage *>(page))
                return tweaks->isComplete();
            if (auto *network = qobject_cast<NetworkPage *>(page))
                return network->isComplete();
            if (auto *services = qobject_cast<ServicesPage *>(page))
                return services->isComplete();
            return true;
        },
        5000);
    settle(100);
}

} // namespace kelbrin
