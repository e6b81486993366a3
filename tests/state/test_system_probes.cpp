// The running app's probes: the start-up scan builds the real catalogues and reads their
// state through the process runner, with every tool named by its path in the system folder.
#include "state/main_window_state.h"
#include "state/system_catalogue_probes.h"
#include "testing/fake_process_runner.h"

#include <QTest>

using namespace kelbrin;

class SystemProbesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startUpScanThroughTheEngines()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        SystemCatalogueProbes probes(runner);
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        deps.probes = &probes;
        deps.refreshMonitor = [](const UsageSink &) {};
        MainWindowState state(std::move(deps));
        QCoro::waitFor(state.scanSystemState());

        QVERIFY(!state.tweaks.isEmpty());
        QVERIFY(!runner.calls().empty());
        QVERIFY(!state.tweaksLoading && !state.networkLoading && !state.servicesLoading);
        for (const ProcessCall &call : runner.calls())
            QVERIFY2(call.program.startsWith(QStringLiteral("C:\\Windows\\System32\\")),
                qPrintable(call.program));
    }

    void scansStartTheirProcessesSideBySide()
    {
        // Held answers: every scan must have started its first process before any answers.
        FakeProcessRunner runner;
        runner.holdAnswers();
        SystemCatalogueProbes probes(runner);
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        deps.probes = &probes;
        deps.refreshMonitor = [](const UsageSink &) {};
        MainWindowState state(std::move(deps));
        auto scan = state.scanSystemState();
        QStringList programs;
        for (const ProcessCall &call : runner.calls())
            programs << call.program.section(QLatin1Char('\\'), -1);
        QCOMPARE(programs,
            (QStringList { QStringLiteral("reg.exe"), QStringLiteral("powershell.exe"),
                QStringLiteral("powershell.exe"), QStringLiteral("powershell.exe") }));
        // tweaks, then both network scripts, then the service query
        QCOMPARE(runner.running(), 4);
        QVERIFY(state.tweaksLoading && state.networkLoading && state.servicesLoading);
        // Answers from here on come at once: one release lets every waiting probe go on.
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::finished(1); });
        runner.release();
        QCoro::waitFor(std::move(scan));
        QVERIFY(!state.tweaksLoading && !state.networkLoading && !state.servicesLoading);
    }
};

QTEST_GUILESS_MAIN(SystemProbesTest)
#include "test_system_probes.moc"
