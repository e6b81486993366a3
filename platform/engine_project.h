// What the runner hands the app library: its assets, arguments and plug-ins.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kelbrin {

class ScreenInfo;
class WindowManager;

struct EngineProject {
    QString assetsPath; // the asset folder beside the runner
    QStringList arguments; // UTF-8 arguments without the program name
    QWidget *host = nullptr; // the window the root view fills
    const ScreenInfo *screenInfo = nullptr; // registered first
    WindowManager *windowManager = nullptr; // registered second, uses screenInfo
};

// The one exported C entry of data/app.so. Builds the root view into project.host and
// returns it, or null when it could not be built.
using AppEntry = QWidget *(*)(const EngineProject *project);
inline constexpr const char *kAppEntryName = "kelbrin_app_main";

} // namespace kelbrin
