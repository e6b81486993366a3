// Windows only: the entry point and the native side of the host window.
#ifdef _WIN32

#include "windows_host.h"

#include "environment/users_search_path.h"
#include "qt_environment.h"
#include "runner_entry.h"
#include "win32/command_line.h"
#include "win32/library_search.h"
#include "win32/native_window.h"
#include "win32/startup.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

namespace kelbrin {

namespace {

// The host's creation geometry in logical units, scaled for the monitor under the origin.
constexpr win32::WindowGeometry kCreationGeometry { 10, 10, 1280, 720 };

// Gives the host's native window the executable's icon and the user's title-bar theme.
void applyIconAndTheme(HWND window)
{
    win32::ApplyExecutableIcon(window);
    win32::ApplyTitleBarTheme(window);
}

// Applies the title-bar theme again when the user changes the colour settings, and the icon
// and theme to a native window that Qt makes anew (a change of window flags does). A child
// of the host: it goes with it and takes itself off the application's filters then.
class NativeWindowHook final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit NativeWindowHook(QWidget &host)
        : QObject(&host)
        , m_host(host)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        host.installEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && msg->hwnd == hostWindow())
            win32::ApplyTitleBarTheme(msg->hwnd);
        return false; // Qt handles the message as well
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_host && event->type() == QEvent::WinIdChange && hostWindow())
            applyIconAndTheme(hostWindow());
        return false;
    }

private:
    HWND hostWindow() const { return reinterpret_cast<HWND>(m_host.internalWinId()); }

    QWidget &m_host;
};

// The Win32 steps Qt does not do for the host: creation geometry, icon, title-bar theme.
void prepareNativeWindow(QWidget &host)
{
    // Creates the native window; it stays hidden until the first frame.
    const auto window = reinterpret_cast<HWND>(host.winId());
    const win32::WindowGeometry geometry = win32::CreationGeometry(kCreationGeometry);
    SetWindowPos(window, nullptr, geometry.x, geometry.y, geometry.width, geometry.height,
        SWP_NOZORDER | SWP_NOACTIVATE);
    // Keep that geometry when Qt shows the window for the first time.
    host.setAttribute(Qt::WA_Moved);
    host.setAttribute(Qt::WA_Resized);
    applyIconAndTheme(window);
    new NativeWindowHook(host);
}

} // namespace

int RunnerEntry()
{
    // Before anything else is loaded. Refused only by a Windows older than the app supports;
    // the runner then goes on as before.
    win32::LoadLibrariesOnlyFromAppAndSystem();
    const win32::StartupApi &api = win32::SystemStartupApi();
    win32::RelaunchElevatedIfNeeded(api);
    win32::AttachOrOpenConsole(api);
    const win32::ComApartment apartment;

    // Qt still walks Path itself for the libraries it loads by name (OpenSSL's among them):
    // the system's Path from here on.
    const std::optional<QString> usersSearchPath
        = confineToOwnFolders(QString::fromStdWString(win32::OwnExecutablePath(api)));
    // The app's arguments come from the system's own split of the command line, not argv.
    int argc = 1;
    char programName[] = "kelbrin";
    char *argv[] = { programName, nullptr };
    QApplication application(argc, argv);
    if (usersSearchPath)
        keepUsersSearchPath(*usersSearchPath);
    QApplication::setApplicationName(QStringLiteral("Kelbrin"));
    QStringList arguments;
    for (const std::string &argument : win32::CollectEntrypointArguments())
        arguments.append(QString::fromStdString(argument));
    return runMainWindow(appLibraryPath(), arguments, &prepareNativeWindow);
}

} // namespace kelbrin

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return kelbrin::RunnerEntry();
}

#endif // _WIN32
