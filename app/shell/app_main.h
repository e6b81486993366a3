#pragma once

#include "state/app_services.h"

class QWidget;

namespace kelbrin {

class WindowManager;
struct EngineProject;

// Builds the root view into the project's host window with this machine's services and
// starts the window's preparation. Null when the project lacks its host or window manager.
QWidget *startApp(const EngineProject *project);

// The same with the given services (the window manager is the project's): the screenshot
// tool and the tests start the app as a user sees it, with fakes behind the screens.
QWidget *startApp(const EngineProject *project, AppServices services);

// Sets up the one fixed window: 1180 x 780, no system title bar, centred, transparent
// background, in the taskbar; then not resizable, shown and focused.
QCoro::Task<> prepareWindow(WindowManager *windowManager);

// Awaits the window manager's initialisation, then prepares the window.
QCoro::Task<> initializeAndPrepareWindow(WindowManager *windowManager);

// The update check of a build without an update service: reports the checking text and
// finds nothing newer.
QCoro::Task<UpdateOutcome> checkForUpdateUnavailable(ProgressCallback onProgress);

// Loads the fonts that ship in the resources (the icon font).
void loadBundledFonts();

} // namespace kelbrin
