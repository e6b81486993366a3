// Every action of the main window state over children that never end by themselves: each
// waited step carries a time limit, the action ends as a failure with its usual message, and
// no busy flag stays set.
#include "network/network_catalogue.h"
#include "optimizer/engine/memory_cleaner.h"
#include "optimizer/tweak_catalogue.h"
#include "state/main_window_state.h"
#include "state/system_catalogue_probes.h"
#include "state/testing/junk_machine.h"
#include "testing/fake_process_runner.h"
#include "texts/ui_texts.h"
#include "ui/cards/testing/step_clock.h"

#include <QTest>

using namespace kelbrin;

namespace {

// Stuck builds a window state on a fake runner whose children hang, fills it with tweaks, one
// service and the network items, and records the toasts it emits. The data rows hold plain action
// names: start turns a name into the task of the matching state method, and failureToast turns the
// same name into the text expected at the end. The test takes that text first, then drives the
// task, then looks at the recorded process calls, the busy flags and the last toast. Names and
// item indexes must therefore agree between the row list, start and failureToast.
QCoro::Task<> noPause(int)
{
    co_return;
}

// Says yes without asking anyone, so that the removal of preinstalled apps is not held up by a
// question.
QCoro::Task<std::optional<bool>> confirmed()
{
    co_return true;
}

// The state keeps pointers to the runner and the probes, so both are declared before it and
// outlive it. The toast connection captures this, so a Stuck must stay where it was built.
struct Stuck {
    FakeProcessRunner runner;
    SystemCatalogueProbes probes { runner };
    JunkMachine machine;
    std::unique_ptr<MainWindowState> state;
    QStringList toasts;

    Stuck()
    {
        // The answer is the same for each call, whatever the program, so an action can only go on
        // through its own time limits.
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::hangs(); });
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        deps.probes = &probes;
        deps.servicePause = noPause;
        deps.clock = std::make_shared<StepClock>();
        deps.refreshMonitor = [](const SystemUsageSink &) {};
        deps.makeJunkCleaner = machine.cleanerFactory();
        deps.confirmBloatwareRemoval = confirmed;
        state = std::make_unique<MainWindowState>(std::move(deps));
        QObject::connect(state.get(), &MainWindowState::toastRequested,
            [this](const QString &text) { toasts << text; });

        // The items are stored directly instead of scanned, because a scan would itself run into
        // the hanging children.
        state->storeTweaks(buildTweakCatalogue(), false);
        auto service = std::make_shared<ServiceItem>(QStringLiteral("SysMain"), QString(),
            QString(), QString(), QString(), QString(), QString(), ServiceCategory::general);
        service->startType = ServiceStartType::automatic;
        service->stateKnown = true;
        state->storeServices({ service });
        state->storeNetworkItems(buildNetworkTweakCatalogue(), buildAdapterPropertyCatalogue());
    }

    // An unknown id gives a null item, which start hands on unchecked; the ids used there have to
    // exist in the catalogue.
    TweakItemPtr tweak(QStringView id) const
    {
        for (const TweakItemPtr &item : state->tweaks)
            if (item->id == id)
                return item;
        return nullptr;
    }

    // What the action runs, started; the row names it.
    QCoro::Task<> start(const QString &action)
    {
        // This is a plain function that passes on the task of the state's method, so the action
        // name is read only before it returns and need not outlive the call.
        MainWindowState &s = *state;
        if (action == u"tweak switch")
            return s.toggleTweak(tweak(u"game_mode"), true);
        if (action == u"command tweak")
            return s.toggleTweak(tweak(u"power_plan"), true);
        if (action == u"one-shot action")
            return s.runOneShotTweak(tweak(u"gpupdate_policy"));
        if (action == u"preinstalled apps")
            return s.deletePreinstalledAppsAction();
        if (action == u"thermal mode")
            return s.applyThermalMode(true);
        if (action == u"memory cleaner")
            return s.runRamCleaner();
        // toggleService yields a bool, while the other branches give a task without a result;
        // discard brings it to the common type.
        if (action == u"service switch")
            return discard(s.toggleService(s.services.first(), false));
        if (action == u"service recommendation")
            return s.applyRecommendation(s.buildRecommendations().first());
        if (action == u"network tweak")
            return s.toggleNetworkTweak(s.networkTweaks.first(), true);
        // The adapter rows pick the last item and the item at index 1; failureToast names the same
        // two, so change them together.
        if (action == u"adapter switch")
            return s.toggleAdapterProperty(s.adapterItems.last(), true);
        if (action == u"adapter choice")
            return s.setAdapterPropertyValue(s.adapterItems.at(1), QStringLiteral("사용 안 함"));
        if (action == u"network reset")
            return s.runNetworkReset();
        if (action == u"rescan")
            return s.rescanAll();
        if (action == u"start-up scan")
            return s.scanSystemState();
        if (action == u"cleaner scan")
            return s.scanAllCleanCategories();
        // A row name without a branch ends the whole test program here, which is also why no
        // return follows.
        qFatal("unknown action");
    }

    // The message an action shows when its steps failed; empty where it shows none.
    QString failureToast(const QString &action) const
    {
        // A default result stands for a cleaning in which no step succeeded.
        if (action == u"memory cleaner")
            return memoryCleanerResultText(MemoryCleanResult {});
        if (action == u"service recommendation") {
            const Recommendation recommendation = state->buildRecommendations().first();
            return recommendationFailedText(u"en", recommendation.localizedTitle(u"en"));
        }
        if (action == u"adapter switch" || action == u"adapter choice") {
            const AdapterPropertyItemPtr item = action == u"adapter switch"
                ? state->adapterItems.last()
                : state->adapterItems.at(1);
            return item->localizedTitle(u"en") + QStringLiteral(": 설정을 적용하지 못했습니다.");
        }
        if (action == u"network reset")
            return translate("net_error_msg");
        return {};
    }

    // The task is taken by value, so it lives in this coroutine's frame until it has been awaited.
    static QCoro::Task<> discard(QCoro::Task<bool> task) { co_await task; }

    bool anyBusy() const
    {
        const MainWindowState &s = *state;
        // The flags of the state come first, then those of its items. A busy flag added to the
        // state later goes unnoticed until it is listed here.
        bool busy = s.optimiseAllRunning || s.preinstalledRemovalRunning || s.ramCleanRunning
            || s.rescanRunning || s.networkResetRunning || s.tweaksLoading || s.networkLoading
            || s.servicesLoading || s.cleanerScanning || s.cleanerCleaning;
        for (const TweakItemPtr &item : s.tweaks)
            busy = busy || item->isBusy;
        for (const ServiceItemPtr &item : s.services)
            busy = busy || item->isBusy;
        for (const NetworkTweakItemPtr &item : s.networkTweaks)
            busy = busy || item->isBusy;
        return busy;
    }
};

} // namespace

class StuckChildrenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { setCurrentLanguage(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void actionEndsAtTheLimits_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *action : { "tweak switch", "command tweak", "one-shot action",
                 "preinstalled apps", "thermal mode", "memory cleaner", "service switch",
                 "service recommendation", "network tweak", "adapter switch", "adapter choice",
                 "network reset", "rescan", "start-up scan", "cleaner scan" })
            QTest::newRow(action) << QString::fromLatin1(action);
    }

    void actionEndsAtTheLimits()
    {
        QFETCH(QString, action);
        Stuck stuck;
        // Taken before the action runs, while the first recommendation is still the one that start
        // will pick.
        const QString expectedToast = stuck.failureToast(action);
        QCoro::Task<> task = stuck.start(action);
        // This check comes before waitFor: a task that never ends would block there for good,
        // whereas here the row fails and returns.
        QVERIFY2(finishesWithin(task, 20000), "a child without a time limit holds it up");
        QCoro::waitFor(std::move(task));
        // Without a recorded call the loop below would pass having checked nothing.
        QVERIFY(!stuck.runner.calls().empty());
        for (const ProcessCall &call : stuck.runner.calls()) {
            // A detached child is not waited for, so it may go without a limit; any other call
            // needs one above zero.
            QVERIFY2(call.detached || call.options.timeoutMs > 0,
                qPrintable(call.program + u' ' + call.arguments.join(u' ').left(80)));
        }
        QVERIFY(!stuck.anyBusy());
        // Only the last toast counts, as others may come before it. An empty expectation skips the
        // check.
        if (!expectedToast.isEmpty())
            QCOMPARE(stuck.toasts.last(), expectedToast);
    }
};

QTEST_GUILESS_MAIN(StuckChildrenTest)
#include "test_stuck_children.moc"
