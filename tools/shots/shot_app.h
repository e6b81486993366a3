#pragma once

#include "state/app_services.h"
#include "testing/fake_process_runner.h"

#include <QString>
#include <memory>

class QWidget;

namespace kelbrin {

class AppRoot;
class MainWindow;
class MainWindowHost;
class MainWindowState;
class SystemCatalogueProbes;

struct ShotAppOptions {
    // What the system's tools answer behind the screens; by default exit code 0, no output.
    FakeProcessRunner::Handler answers;
    // The update check never ends, so the start-up screen stays.
    bool stayOnStartupScreen = false;
    // The cleaner page's JunkCleaner; empty: this machine's own junk locations.
    JunkCleanerFactory makeJunkCleaner;
    // This machine's own usage figures in place of the fixed sample.
    bool liveMonitor = false;
};

// The app as a user sees it, in the current language: the runner's host window with its
// window manager, the root built by the app's own start, dialogs on the real overlay. Behind
// the screens run the real catalogue probes over the fake process runner, a fixed usage
// sample and an update check that finds nothing newer.
class ShotApp
{
public:
    explicit ShotApp(ShotAppOptions options = {});
    ~ShotApp();

    // The top-level window: what a shot shows.
    QWidget *window() const;
    AppRoot *root() const;
    // Null while the start-up screen is shown.
    MainWindow *mainWindow() const;
    MainWindowState *state() const;
    FakeProcessRunner &processRunner() { return m_runner; }

    // Waits until the start-up catalogue loads have finished.
    void waitForLoads();
    // Switches the main window to a page (0 home, 1 optimizer, 2 cleaner, 3 network,
    // 4 services).
    void showPage(int index);

private:
    FakeProcessRunner m_runner;
    std::unique_ptr<SystemCatalogueProbes> m_probes;
    std::unique_ptr<MainWindowHost> m_host;
    AppRoot *m_root = nullptr;
};

} // namespace kelbrin
