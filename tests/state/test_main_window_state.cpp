// The main window state: usage samples and histories, the start-up scans side by side, the
// reloads and the rescan, and results that arrive after the state has gone.
#include "fake_probes.h"
#include "state/main_window_state.h"
#include "testing/fake_process_runner.h"
#include "texts/ui_texts.h"

#include <QSignalSpy>
#include <QTest>

using namespace kelbrin;

namespace {

// Drives a MainWindowState through fake probes and a fake process runner and checks what it
// stores, signals and refuses. A Fixture supplies the catalogues and a monitor callback that
// counts each refresh and hands one fixed sample straight to the sink, so the count shows how
// often the state asked for figures. The asynchronous cases hold the probes or the runner's
// answers, start a task, look at the flags halfway, then release and wait. Teardown is tried in
// two ways: dispose() leaves the object readable, while resetting the pointer destroys it.
SystemUsage sampleOf(double cpu, qint64 totalMb, qint64 usedMb)
{
    SystemUsage sample;
    sample.cpuPercent = cpu;
    // The other moving figures derive from the one cpu argument, so a test can predict them: cpu
    // 20 gives memory 10 % and network 2.0.
    sample.memoryPercent = cpu / 2;
    sample.memoryTotalMb = totalMb;
    sample.memoryUsedMb = usedMb;
    sample.diskPercent = 40;
    sample.diskTotalGb = 100;
    sample.diskUsedGb = 40;
    sample.networkMbps = cpu / 10;
    sample.networkText = QStringLiteral("%1 Mbps").arg(cpu / 10);
    return sample;
}

// The id fills the first three arguments, which is enough here because the tests look tweaks up by
// position and compare their state, not their texts.
TweakItemPtr tweak(const QString &id)
{
    return std::make_shared<TweakItem>(
        id, id, id, QString(), QString(), OptCategory::power, QString(), QString(), QString());
}

// The state gets a plain pointer to probes, and members are destroyed in reverse order, so probes
// has to be declared before state. The monitor callback also captures this, so a Fixture must stay
// at its address.
struct Fixture {
    FakeProbes probes;
    int samples = 0;
    std::unique_ptr<MainWindowState> state;

    // A runner passed in is borrowed as well. The RAM cleaner tests therefore declare theirs
    // before the Fixture; the other tests start no process and leave it null.
    explicit Fixture(ProcessRunner *runner = nullptr)
    {
        probes.tweakCatalogue = { tweak(QStringLiteral("a")), tweak(QStringLiteral("b")) };
        probes.serviceCatalogue
            = { std::make_shared<ServiceItem>(QStringLiteral("SysMain"), QString(), QString(),
                QString(), QString(), QString(), QString(), ServiceCategory::general) };
        // Only "a" starts out applied, so a scan has to yield one applied and one pending tweak.
        probes.appliedTweaks = { QStringLiteral("a") };
        MainWindowDependencies deps;
        deps.probes = &probes;
        deps.processRunner = runner;
        // The sink is called before this returns, so the count and the figures are already updated
        // when the state's call comes back.
        deps.refreshMonitor = [this](const SystemUsageSink &apply) {
            ++samples;
            apply(sampleOf(10, 8192, 4096), QStringLiteral("13:07"));
        };
        state = std::make_unique<MainWindowState>(std::move(deps));
    }
};

} // namespace

class MainWindowStateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newStateShowsItsStartValues()
    {
        Fixture f;
        QCOMPARE(f.state->memoryTotalMb, 16384);
        QCOMPARE(f.state->memoryUsedMb, 7864);
        QCOMPARE(f.state->networkText, QStringLiteral("0.0 Kbps"));
        QCOMPARE(f.state->storedOverallScore, 100);
        // The histories start full, with fifteen zeros, so their length is the same before the
        // first sample and after the last.
        QCOMPARE(f.state->cpuHistory, QList<double>(15, 0.0));
        QCOMPARE(f.state->networkHistory.size(), 15);
        QVERIFY(f.state->lastCheckText.isEmpty()); // no sample yet
    }

    void historiesKeepTheLastFifteenSamples()
    {
        Fixture f;
        // Twenty samples go into fifteen places: 1 to 5 drop out and 6 to 20 stay, oldest first.
        // The modulo only keeps the minute label to one digit.
        for (int i = 1; i <= 20; ++i)
            f.state->applySystemUsage(sampleOf(i, 1000, 500), QStringLiteral("00:0%1").arg(i % 10));
        QList<double> expected;
        for (int i = 6; i <= 20; ++i)
            expected << i;
        QCOMPARE(f.state->cpuHistory, expected);
        QCOMPARE(f.state->memoryHistory.size(), 15);
        QCOMPARE(f.state->diskHistory.size(), 15);
        // The newest sample had cpu 20, and 20 / 10 is the 2.0 expected at the end.
        QCOMPARE(f.state->networkHistory.last(), 2.0);
        QCOMPARE(f.state->cpuPercent, 20.0);
    }

    void zeroMemoryTotalKeepsTheMemoryFigures()
    {
        Fixture f;
        f.state->applySystemUsage(sampleOf(10, 8192, 4096), QStringLiteral("12:00"));
        // A total of 0 counts as no memory reading: 8192 and 4096 from the sample before stay,
        // while the cpu figure goes from 10 to 30.
        f.state->applySystemUsage(sampleOf(30, 0, 0), QStringLiteral("12:01"));
        QCOMPARE(f.state->memoryTotalMb, 8192);
        QCOMPARE(f.state->memoryUsedMb, 4096);
        QCOMPARE(f.state->cpuPercent, 30.0); // every other figure still moves
        QCOMPARE(f.state->lastCheckText, QStringLiteral("12:01"));
    }

    void initialisationSamplesAndScansOnce()
    {
        Fixture f;
        f.state->initialize();
        // The second call must start neither another monitor nor another sample; the count of 1
        // below covers both calls.
        f.state->initialize();
        QCOMPARE(f.samples, 1); // the monitor samples at once, then on its timer
        QVERIFY(f.state->monitorStarted);
        QVERIFY(f.state->tweaks.isEmpty()); // the scan waits for the current work to return
        QTRY_COMPARE(f.state->tweaks.size(), 2);
        QCOMPARE(f.state->services.size(), size_t(1));
        QVERIFY(f.state->tweaks.at(0)->isApplied);
        QVERIFY(!f.state->tweaksLoading);
        QVERIFY(!f.state->servicesLoading);
        QVERIFY(!f.state->networkLoading);
        // The wait is longer than one interval but shorter than two, so it sees the second sample
        // without meeting a third.
        QTRY_COMPARE_WITH_TIMEOUT(f.samples, 2, 2500); // the 1.5 s tick
    }

    void theThreeScansRunSideBySide()
    {
        Fixture f;
        f.probes.hold = true;
        // A QCoro task runs at once up to its first suspension, so the flags and the start events
        // can be checked before anything waits on it.
        auto scan = f.state->scanSystemState();
        QVERIFY(f.state->tweaksLoading && f.state->networkLoading && f.state->servicesLoading);
        // With the gate shut no probe can finish, so four starts and no finish prove that none of
        // them waits for another. The network scan accounts for two: tweaks and adapters.
        QCOMPARE(f.probes.events,
            (QStringList { QStringLiteral("tweaks started"), QStringLiteral("network started"),
                QStringLiteral("adapters started"), QStringLiteral("services started") }));
        f.probes.gate.open();
        QCoro::waitFor(std::move(scan));
        QCOMPARE(f.state->tweaks.size(), 2);
        QVERIFY(!f.state->tweaksLoading && !f.state->networkLoading && !f.state->servicesLoading);
    }

    void aStateGoneMidScanStoresNothing()
    {
        Fixture f;
        f.probes.hold = true;
        auto scan = f.state->scanSystemState();
        // The object is really destroyed here, so the resumed scan must notice that before it
        // touches a member.
        f.state.reset(); // the main window closed while the probes ran
        f.probes.gate.open();
        QCoro::waitFor(std::move(scan));
        // The probe itself still runs to its end; what is dropped is the storing of its result.
        QCOMPARE(f.probes.events.count(QStringLiteral("tweaks finished")), 1);
    }

    void aDisposedStateKeepsItsLoadingFlag()
    {
        Fixture f;
        // A full scan with the gate open comes first, so that the reload has stored services to
        // probe again.
        QCoro::waitFor(f.state->scanSystemState());
        f.probes.hold = true;
        auto reload = f.state->reloadServices();
        QVERIFY(f.state->servicesLoading);
        // dispose() rather than reset(), because the flag has to be read afterwards.
        f.state->dispose();
        f.probes.gate.open();
        QCoro::waitFor(std::move(reload));
        QVERIFY(f.state->servicesLoading); // nothing stored after the state went
    }

    void reloadsReprobeTheStoredItemsInPlace()
    {
        Fixture f;
        QCoro::waitFor(f.state->scanSystemState());
        // Holding the shared pointer lets the test tell an updated record from a new one with the
        // same id. Cards and running tasks that keep such a pointer depend on this.
        const TweakItemPtr first = f.state->tweaks.at(0);
        f.probes.appliedTweaks = { QStringLiteral("b") };
        f.probes.at98 = true;
        QCoro::waitFor(f.state->reloadTweaks());
        QCOMPARE(f.state->tweaks.at(0), first); // same records, new states
        QVERIFY(!first->isApplied);
        QVERIFY(f.state->tweaks.at(1)->isApplied);
        QVERIFY(f.state->processorAt98);
    }

    void rescanRefusesWhileBusyAndAlwaysClearsItsFlag()
    {
        Fixture f;
        QSignalSpy toasts(f.state.get(), &MainWindowState::toastRequested);
        // Two kinds of refusal are checked: a bulk run in progress blocks the rescan silently, and
        // so does a rescan already running.
        f.state->optimiseAllRunning = true;
        QCoro::waitFor(f.state->rescanAll());
        QCOMPARE(toasts.count(), 0); // refused without a toast
        QCOMPARE(f.samples, 0);
        f.state->optimiseAllRunning = false;

        f.probes.hold = true;
        auto rescan = f.state->rescanAll();
        QVERIFY(f.state->rescanRunning);
        QCoro::waitFor(f.state->rescanAll()); // a second press while running
        // The one toast is the first rescan's start message; the second press added none.
        QCOMPARE(toasts.count(), 1);
        f.probes.gate.open();
        QCoro::waitFor(std::move(rescan));
        QVERIFY(!f.state->rescanRunning);
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(toasts.at(0).at(0).toString(), translate("rescan_sync_msg"));
        QCOMPARE(toasts.at(1).at(0).toString(), translate("rescan_complete_msg"));
        QCOMPARE(f.samples, 1);
    }

    void toastsStopOnceTheStateIsGone()
    {
        Fixture f;
        QSignalSpy toasts(f.state.get(), &MainWindowState::toastRequested);
        f.state->dispose();
        f.state->showToast(QStringLiteral("late"));
        QCOMPARE(toasts.count(), 0);
    }

    void ramCleanerReportsWhatItFreed_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("toast");
        QTest::newRow("freed") << "SUCCESS=True;ELEVATED=True;FREED=512\r\n"
                               << "RAM 정리 완료: 512 MB 확보";
        // Zero freed drops the figure from the message, and so does output without the expected
        // fields, as in the next row, even though the process exits with 0.
        QTest::newRow("nothing") << "SUCCESS=True;ELEVATED=False;FREED=0"
                                 << "RAM 정리 완료";
        QTest::newRow("unreadable") << "Add-Type failed"
                                    << "RAM 정리 완료";
    }

    void ramCleanerReportsWhatItFreed()
    {
        QFETCH(QString, output);
        QFETCH(QString, toast);
        FakeProcessRunner runner;
        runner.setHandler(
            [output](const ProcessCall &) { return FakeProcessRunner::finished(0, output); });
        Fixture f(&runner);
        QSignalSpy toasts(f.state.get(), &MainWindowState::toastRequested);
        // With the answer held back, the run stays suspended after starting its process, which is
        // the only moment the flag can be seen set.
        runner.holdAnswers();
        auto run = f.state->runRamCleaner();
        QVERIFY(f.state->ramCleanRunning);
        runner.release();
        QCoro::waitFor(std::move(run));
        QVERIFY(!f.state->ramCleanRunning);
        QCOMPARE(f.samples, 1); // the figures are read again after the run
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Kelbrin RAM Cleaner 실행 중..."));
        QCOMPARE(toasts.at(1).at(0).toString(), toast);
        // The script that follows -Command is left out of the comparison; only the switches that
        // keep the window hidden and the profile unloaded are fixed.
        QCOMPARE(runner.calls().front().arguments.mid(0, 4),
            (QStringList { QStringLiteral("-NoProfile"), QStringLiteral("-WindowStyle"),
                QStringLiteral("Hidden"), QStringLiteral("-Command") }));
    }

    void ramCleanerAfterTheStateWentReportsNothing()
    {
        FakeProcessRunner runner;
        runner.holdAnswers();
        Fixture f(&runner);
        QSignalSpy toasts(f.state.get(), &MainWindowState::toastRequested);
        auto run = f.state->runRamCleaner();
        f.state->dispose();
        runner.release();
        QCoro::waitFor(std::move(run));
        QVERIFY(f.state->ramCleanRunning); // no flag change once the window has gone
        // The start message was sent before disposal. After it the run neither reports nor
        // refreshes the figures, hence no sample.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(f.samples, 0);
    }

    void tickAfterDisposalStopsTheMonitor()
    {
        Fixture f;
        f.state->startMonitoring();
        f.state->dispose();
        // Long enough to pass the 1.5 s tick. The one sample is the immediate one from
        // startMonitoring(), so the tick after disposal took none.
        QTest::qWait(1700);
        QCOMPARE(f.samples, 1);
    }
};

QTEST_GUILESS_MAIN(MainWindowStateTest)
#include "test_main_window_state.moc"
