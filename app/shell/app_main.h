#pragma once

#include "app_services.h"

class QWidget;

namespace kelbrin {

class WindowManager;
struct EngineProject;

// Builds the root view into the project's host window and starts the window's preparation.
// Null when the project lacks its host or window manager.
QWidget *startApp(const EngineProject *project);

// Sets up the one fixed window: 1180 x 780, no system title bar, centred, transparent
// background, in the taskbar; then not resizable, shown and focused.
QCoro::Task<> prepareWindow(WindowManager *windowManager);

// Awaits the window manager's initialisation, then prepares the window.
QCoro::Task<> initializeAndPrepareWindow(WindowManager *windowManager);

// The update check of a build without an update service: reports the checking text and
// finds nothing newer.
QCoro::Task<bool> checkForUpdateUnavailable(ProgressCallback onProgress);

// Loads the fonts that ship in the resources (the icon font).
void loadBundledFonts();

} // namespace kelbrin
