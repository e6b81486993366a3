#include "host_window_manager.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace kelbrin {

QRect QtScreenInfo::availableGeometryAt(QPoint point) const
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

HostWindowManager::HostWindowManager(QWidget *host, const ScreenInfo &screens)
    : m_host(host)
    , m_screens(screens)
{ }

QCoro::Task<> HostWindowManager::ensureInitialized()
{
    co_return;
}

QCoro::Task<> HostWindowManager::waitUntilReadyToShow()
{
    m_showPending = true;
    // The host exists from the runner's start; let the current event turn finish so the
    // root view is in place before the window is prepared.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

void HostWindowManager::setFlags(Qt::WindowFlags flags)
{
    if (!m_host || m_host->windowFlags() == flags)
        return;
    QWindow *window = m_host->windowHandle();
    if (!m_host->isVisible() || !window) {
        m_host->setWindowFlags(flags);
        return;
    }
    // QWidget::setWindowFlags hides a shown window; shown again at once, the window can be
    // left unmapped by a reparenting X11 window manager that is still taking the first map.
    // The native window takes the new flags in place instead.
    m_host->overrideWindowFlags(flags);
    window->setFlags(flags);
}

void HostWindowManager::setTitleBarHidden(bool hidden)
{
    if (m_host)
        setFlags(m_host->windowFlags().setFlag(Qt::FramelessWindowHint, hidden));
}

bool HostWindowManager::isFullScreen() const
{
    return m_host && m_host->isFullScreen();
}
bool HostWindowManager::isMaximized() const
{
    return m_host && m_host->isMaximized();
}
bool HostWindowManager::isMinimized() const
{
    return m_host && m_host->isMinimized();
}
bool HostWindowManager::isVisible() const
{
    return m_host && m_host->isVisible();
}

void HostWindowManager::setFullScreen(bool fullScreen)
{
    if (m_host)
        m_host->setWindowState(fullScreen ? (m_host->windowState() | Qt::WindowFullScreen)
                                          : (m_host->windowState() & ~Qt::WindowFullScreen));
}

void HostWindowManager::maximize()
{
    if (m_host)
        m_host->setWindowState(
            (m_host->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void HostWindowManager::unmaximize()
{
    if (m_host)
        m_host->setWindowState(m_host->windowState() & ~Qt::WindowMaximized);
}

void HostWindowManager::minimize()
{
    if (m_host)
        m_host->setWindowState(m_host->windowState() | Qt::WindowMinimized);
}

void HostWindowManager::restore()
{
    if (m_host)
        m_host->setWindowState(m_host->windowState() & ~Qt::WindowMinimized);
}

void HostWindowManager::setSize(QSize size)
{
    if (m_host)
        m_host->resize(size);
}

QSize HostWindowManager::size() const
{
    return m_host ? m_host->size() : QSize();
}

void HostWindowManager::center()
{
    if (!m_host)
        return;
    const QRect area = m_screens.availableGeometryAt(m_host->geometry().center());
    if (area.isEmpty())
        return;
    QRect frame(QPoint(), m_host->size());
    frame.moveCenter(area.center());
    m_host->move(frame.topLeft());
}

void HostWindowManager::setMinimumSize(QSize size)
{
    if (m_host)
        m_host->setMinimumSize(size);
}

void HostWindowManager::setMaximumSize(QSize size)
{
    if (m_host)
        m_host->setMaximumSize(size);
}

void HostWindowManager::setBackgroundColor(QColor color)
{
    if (!m_host)
        return;
    // A transparent window lets the root view paint its own rounded surface.
    m_host->setAttribute(Qt::WA_TranslucentBackground, color.alpha() == 0);
    QPalette palette = m_host->palette();
    palette.setColor(QPalette::Window, color);
    m_host->setPalette(palette);
}

void HostWindowManager::setSkipTaskbar(bool skip)
{
    // A tool window stays out of the taskbar; a normal top-level window is in it.
    if (m_host)
        setFlags((m_host->windowFlags() & ~Qt::WindowType_Mask) | (skip ? Qt::Tool : Qt::Window));
}

void HostWindowManager::setResizable(bool resizable)
{
    m_resizable = resizable;
    if (!m_host)
        return;
    if (!resizable)
        m_host->setFixedSize(m_host->size());
}

bool HostWindowManager::isResizable() const
{
    return m_resizable;
}

void HostWindowManager::show()
{
    m_showPending = false;
    if (!m_host)
        return;
    m_host->show();
    m_host->raise();
    m_host->activateWindow();
}

void HostWindowManager::focus()
{
    if (m_host)
        m_host->setFocus(Qt::ActiveWindowFocusReason);
}

void HostWindowManager::close()
{
    if (m_host)
        m_host->close();
}

void HostWindowManager::startDragging()
{
    if (m_host && m_host->windowHandle())
        m_host->windowHandle()->startSystemMove();
}

} // namespace kelbrin
