#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kelbrin {

// The app library's absolute path: data/app.so in the executable's folder.
QString appLibraryPath();

// Called with the host window before it opens (the Windows runner's native steps).
using PrepareHostWindow = void (*)(QWidget &host);

// Opens the main window with the app library and runs the event loop. 0 when the window
// was closed; 1 when the library, its entry or its root view is missing.
int runMainWindow(const QString &appLibraryPath, const QStringList &arguments,
    PrepareHostWindow prepareHostWindow = nullptr);

} // namespace kelbrin
