// The UI responsiveness benchmark's scenarios and what they are given.
//
// A scenario is a function in a file of its own under scenarios/, registered with a static
// UiScenarioRegistration:
//
//   namespace {
//   void typeIntoSearch(BenchContext &bench)
//   {
//       MainWindow *window = bench.openMainWindow();
//       for (...)
//           bench.step([&] { QTest::keyClick(field, 'a'); });
//   }
//   const UiScenarioRegistration registration("optimizer_keystrokes", 210, &typeIntoSearch);
//   } // namespace
//
// Each scenario runs on an app of its own. Its result is the stall of each step: the worst
// lateness of the event-loop probe from the start of the step's action to the end of its
// settle time. Scenarios run in the order of their order number, then by name; by custom
// each area keeps a hundred of its own (100 shell, 200 optimizer, 300 home, 400 cleaner,
// 500 services, 600 network, 700 terminal).
#pragma once

#include "state/app_services.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_window_manager.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kelbrin {

class AppRoot;
class BenchProbes;
class LatencyProbe;
class MainWindow;
class MainWindowState;

class BenchContext
{
public:
    BenchContext();
    ~BenchContext();
    BenchContext(const BenchContext &) = delete;
    BenchContext &operator=(const BenchContext &) = delete;

    // The fakes the app is built on; script the runner before openMainWindow() when the
    // scenario's screens run commands. services() may be changed before openMainWindow().
    FakeProcessRunner &runner() { return m_runner; }
    AppServices &services() { return m_services; }

    // Builds the app as it starts (root, start-up screen, main window at 1180 x 780, shown)
    // with the full catalogues in a fixed mix of states, and waits until the start-up scans
    // have stored the lists. Not measured.
    MainWindow *openMainWindow();
    AppRoot *root() const { return m_root.get(); }
    MainWindow *mainWindow() const;
    MainWindowState *state() const;

    // One measured step: runs the action, then the event loop for settleMs, and records the
    // worst lateness seen meanwhile.
    void step(const std::function<void()> &action, int settleMs = 20);
    // The same measure, handed back instead of recorded as a step: for what a scenario
    // reports apart (a warm-up round, a first time).
    double measure(const std::function<void()> &action, int settleMs = 20);
    // A figure of the scenario's own, printed after its worst and p95 as name=value.
    void report(const QString &name, double value);
    // Runs the event loop for a while; probed for the run's worst stall, but not a step.
    void pump(int ms);
    // Runs the event loop until the condition holds; false when timeoutMs passed first.
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Hands the main window state the n-th of a sequence of plausible, changing usage
    // samples, as a monitor tick does.
    void applyMonitorSample(int n);

    const QList<double> &stepStallsMs() const { return m_stepStallsMs; }
    const QList<std::pair<QString, double>> &figures() const { return m_figures; }
    // The worst lateness seen since the context was made, steps or not.
    double worstMs() const;

private:
    FakeProcessRunner m_runner;
    FakeWindowManager m_windowManager;
    std::unique_ptr<BenchProbes> m_probes;
    AppServices m_services;
    std::unique_ptr<LatencyProbe> m_probe;
    std::unique_ptr<AppRoot> m_root;
    QList<double> m_stepStallsMs;
    QList<std::pair<QString, double>> m_figures;
};

using UiScenarioFunction = void (*)(BenchContext &bench);

struct UiScenario {
    const char *name;
    int order;
    UiScenarioFunction run;
};

// Adds a scenario to the benchmark when the program starts.
class UiScenarioRegistration
{
public:
    UiScenarioRegistration(const char *name, int order, UiScenarioFunction run);
};

// Every registered scenario, in running order.
std::vector<UiScenario> uiScenarios();

} // namespace kelbrin
