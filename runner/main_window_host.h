#pragma once

#include "engine_project.h"

#include <QLibrary>
#include <QWidget>
#include <memory>

namespace kelbrin {

class HostWindowManager;
class QtScreenInfo;

// The runner's main window: a hidden top-level window that registers the plug-ins, loads
// the app library, hosts its root view and shows itself once the root has drawn a frame.
class MainWindowHost : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowHost(QString appLibraryPath, QStringList arguments);
    ~MainWindowHost() override;

    // True when the app's root view runs in the window.
    bool open();

private:
    void registerAppPlugins();

    QString m_appLibraryPath;
    EngineProject m_project;
    std::unique_ptr<QtScreenInfo> m_screenInfo;
    std::unique_ptr<HostWindowManager> m_windowManager;
    QLibrary m_appLibrary;
    QWidget *m_root = nullptr;
};

} // namespace kelbrin
