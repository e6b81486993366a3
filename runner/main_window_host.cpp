#include "main_window_host.h"

#include "host_window_manager.h"
#include "screen_info.h"

#include <QCoreApplication>
#include <QTimer>

namespace kelbrin {

MainWindowHost::MainWindowHost(QStringList arguments)
{
    setWindowTitle(QStringLiteral("Kelbrin"));
    m_project.assetsPath
        = QCoreApplication::applicationDirPath() + QStringLiteral("/data/app_assets");
    m_project.arguments = std::move(arguments);
    m_project.host = this;
}

MainWindowHost::~MainWindowHost()
{
    // The root view's code lives in the library: delete it before the library can go.
    delete m_root;
}

WindowManager *MainWindowHost::windowManager() const
{
    return m_windowManager.get();
}

void MainWindowHost::registerAppPlugins()
{
    m_screenInfo = std::make_unique<QtScreenInfo>();
    m_project.screenInfo = m_screenInfo.get();
    m_windowManager = std::make_unique<HostWindowManager>(this, *m_screenInfo);
    m_project.windowManager = m_windowManager.get();
}

bool MainWindowHost::open(const QString &appLibraryPath)
{
    m_appLibrary.setFileName(appLibraryPath);
    if (!m_appLibrary.load())
        return false;
    auto entry = reinterpret_cast<AppEntry>(m_appLibrary.resolve(kAppEntryName));
    if (!entry)
        return false;
    return open(RootBuilder(entry));
}

bool MainWindowHost::open(const RootBuilder &buildRoot)
{
    registerAppPlugins();
    m_root = buildRoot(&m_project);
    if (!m_root)
        return false;
    // Shown once the root's first frame has been laid out. When the app has asked to prepare
    // the window first, the preparation shows it: a window shown here would have its flags
    // changed while the window manager maps it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && !m_windowManager->isShowPending())
            show();
    });
    return true;
}

} // namespace kelbrin
