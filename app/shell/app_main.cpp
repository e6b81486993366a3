// The app's start: services, the root view in the host window, the window's preparation.
#include "app_main.h"

#include "app_root.h"
#include "engine_project.h"
#include "qt_process_runner.h"
#include "state/system_catalogue_probes.h"
#include "ui/icons/material_icon.h"
#include "update/engine/update_check.h"
#include "window_manager.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <memory>

namespace kelbrin {

namespace {
constexpr QSize kWindowSize(1180, 780);

// Owns the services for as long as the root view lives.
class AppContext : public QObject
{
public:
    explicit AppContext(QObject *parent)
        : QObject(parent)
    { }
    // Must stay declared before probes, which is built from *processRunner: members are
    // initialised in this order and destroyed in reverse, so the runner also outlives the probes.
    std::unique_ptr<QtProcessRunner> processRunner = std::make_unique<QtProcessRunner>();
    std::unique_ptr<SystemCatalogueProbes> probes
        = std::make_unique<SystemCatalogueProbes>(*processRunner);
};

// Runs last, once size and position are set, so the window is shown in its final place.
QCoro::Task<> onWindowReady(WindowManager *windowManager)
{
    windowManager->setResizable(false);
    if (windowManager->isMinimized())
        windowManager->restore();
    windowManager->show();
    windowManager->focus();
    co_return;
}
} // namespace

// The pointer is used again after each suspension, so the window manager must outlive the task.
QCoro::Task<> prepareWindow(WindowManager *windowManager)
{
    co_await windowManager->waitUntilReadyToShow();
    windowManager->setTitleBarHidden(true);
    // Full-screen, maximised and minimised states are left first, so that the size below applies
    // to a normal window.
    if (windowManager->isFullScreen())
        windowManager->setFullScreen(false);
    if (windowManager->isMaximized())
        windowManager->unmaximize();
    if (windowManager->isMinimized())
        windowManager->restore();
    windowManager->setSize(kWindowSize);
    windowManager->center();
    // Equal minimum and maximum pin the window to 1180 x 780.
    windowManager->setMinimumSize(kWindowSize);
    windowManager->setMaximumSize(kWindowSize);
    windowManager->setBackgroundColor(QColor(0, 0, 0, 0));
    windowManager->setSkipTaskbar(false);
    co_await onWindowReady(windowManager);
}

QCoro::Task<UpdateOutcome> checkForUpdateUnavailable(ProgressCallback onProgress)
{
    // Called without a test, so the callback must not be empty: an empty std::function throws.
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    co_return UpdateOutcome::Unconfirmed;
}

QCoro::Task<> initializeAndPrepareWindow(WindowManager *windowManager)
{
    co_await windowManager->ensureInitialized();
    co_await prepareWindow(windowManager);
}

void loadBundledFonts()
{
    materialIconFont(16); // registers the icon font
}

QWidget *startApp(const EngineProject *project)
{
    // Tested here too, although the other overload repeats it: otherwise its null return would
    // leave an AppContext that nothing owns.
    if (!project || !project->host || !project->windowManager)
        return nullptr;
    // Starts without a parent because the root view needs the services before it exists; setParent
    // below then hands the context to the root, which deletes it.
    auto *context = new AppContext(nullptr);
    AppServices services;
    services.processRunner = context->processRunner.get();
    services.probes = context->probes.get();
    services.updateCheck = StartupUpdateCheck { UpdateClient(), context->processRunner.get() };
    QWidget *root = startApp(project, services);
    context->setParent(root);
    return root;
}

QWidget *startApp(const EngineProject *project, AppServices services)
{
    if (!project || !project->host || !project->windowManager)
        return nullptr;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kelbrin"));
    loadBundledFonts();
    // Replaces whatever window manager the caller put into the services.
    services.windowManager = project->windowManager;

    auto *root = new AppRoot(services, project->host);
    auto *layout = new QVBoxLayout(project->host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);

    // Not awaited: the window is prepared while the root builds its first frames.
    initializeAndPrepareWindow(project->windowManager);
    return root;
}

} // namespace kelbrin
