#pragma once

#include "engine_project.h"

#include <QLibrary>
#include <QWidget>
#include <functional>
#include <memory>

namespace kelbrin {

class HostWindowManager;
class QtScreenInfo;
class WindowManager;

// The runner's main window: a hidden top-level window that registers the plug-ins, runs the
// app's entry to build its root view inside, and shows itself once the root has laid out its
// first frame, unless the app prepares and shows the window itself through the window manager.
class MainWindowHost : public QWidget
{
    Q_OBJECT
public:
    // Builds the root view into project.host; null when it could not.
    using RootBuilder = std::function<QWidget *(const EngineProject *project)>;

    explicit MainWindowHost(QStringList arguments);
    ~MainWindowHost() override;

    // Loads the app library, resolves its entry and runs it. True when the app's root view
    // runs in the window.
    bool open(const QString &appLibraryPath);
    // Runs an entry that is linked in (the screenshot tool and the tests).
    bool open(const RootBuilder &buildRoot);

    QWidget *root() const { return m_root; }
    WindowManager *windowManager() const;

private:
    void registerAppPlugins();

    EngineProject m_project;
    std::unique_ptr<QtScreenInfo> m_screenInfo;
    std::unique_ptr<HostWindowManager> m_windowManager;
    QLibrary m_appLibrary;
    QWidget *m_root = nullptr;
};

} // namespace kelbrin
