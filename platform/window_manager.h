// The window-manager plug-in: the native window features the app reaches (size, position,
// title bar, show and focus, dragging, minimise and close).
#pragma once

#include <QColor>
#include <QCoroTask>
#include <QSize>

namespace kelbrin {

class WindowManager
{
public:
    virtual ~WindowManager() = default;

    virtual QCoro::Task<> ensureInitialized() = 0;
    // Completes once the host window exists and may be shown.
    virtual QCoro::Task<> waitUntilReadyToShow() = 0;

    virtual void setTitleBarHidden(bool hidden) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isVisible() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual void setSize(QSize size) = 0;
    virtual QSize size() const = 0;
    virtual void center() = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setMaximumSize(QSize size) = 0;
    virtual void setBackgroundColor(QColor color) = 0;
    virtual void setSkipTaskbar(bool skip) = 0;
    virtual void setResizable(bool resizable) = 0;
    virtual bool isResizable() const = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void close() = 0;
    virtual void startDragging() = 0;
};

} // namespace kelbrin
