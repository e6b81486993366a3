#pragma once

#include <QString>

namespace kelbrin {

// The app library's absolute path: data/app.so in the executable's folder.
QString appLibraryPath();

// Opens the main window with the app library and runs the event loop. 0 when the window
// was closed; 1 when the library, its entry or its root view is missing.
int runMainWindow(const QString &appLibraryPath, const QStringList &arguments);

} // namespace kelbrin
