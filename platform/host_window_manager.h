#pragma once

#include "screen_info.h"
#include "window_manager.h"

#include <QPointer>
#include <QWidget>

namespace kelbrin {

// The window manager over the runner's host window.
class HostWindowManager final : public WindowManager
{
public:
    HostWindowManager(QWidget *host, const ScreenInfo &screens);

    QCoro::Task<> ensureInitialized() override;
    QCoro::Task<> waitUntilReadyToShow() override;
    void setTitleBarHidden(bool hidden) override;
    bool isFullScreen() const override;
    void setFullScreen(bool fullScreen) override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isVisible() const override;
    void maximize() override;
    void unmaximize() override;
    void minimize() override;
    void restore() override;
    void setSize(QSize size) override;
    QSize size() const override;
    void center() override;
    void setMinimumSize(QSize size) override;
    void setMaximumSize(QSize size) override;
    void setBackgroundColor(QColor color) override;
    void setSkipTaskbar(bool skip) override;
    void setResizable(bool resizable) override;
    bool isResizable() const override;
    void show() override;
    void focus() override;
    void close() override;
    void startDragging() override;

    // The app has asked to prepare the window and has not shown it yet: the host leaves the
    // first show to it.
    bool isShowPending() const { return m_showPending; }

private:
    void setFlags(Qt::WindowFlags flags);

    QPointer<QWidget> m_host;
    const ScreenInfo &m_screens;
    bool m_resizable = true;
    bool m_showPending = false;
};

} // namespace kelbrin
