// A window manager that records what the app asks of the window, for tests and the
// screenshot tool.
#pragma once

#include "window_manager.h"

#include <QStringList>

namespace kelbrin {

// Stands in for a native window by keeping its state in plain public fields. A setter or action
// appends a text entry to calls and then updates its matching field, and the getters answer from
// those fields, so the code under test sees its own requests take effect at once. Centring and
// dragging leave only an entry, while the getters and the two coroutines leave none. A test can
// preset the fields to pose a starting state and read calls for the order of requests.
class FakeWindowManager final : public WindowManager
{
public:
    QCoro::Task<> ensureInitialized() override { co_return; }
    QCoro::Task<> waitUntilReadyToShow() override { co_return; }

    void setTitleBarHidden(bool hidden) override
    {
        // The bool is formatted as a number, so hiding the title bar records "titleBarHidden=1"
        // and showing it "titleBarHidden=0".
        record(QStringLiteral("titleBarHidden=%1").arg(hidden));
        titleBarHidden = hidden;
    }
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override
    {
        record(QStringLiteral("fullScreen=%1").arg(on));
        fullScreen = on;
    }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isVisible() const override { return visible; }
    void maximize() override
    {
        record(QStringLiteral("maximize"));
        maximized = true;
    }
    void unmaximize() override
    {
        record(QStringLiteral("unmaximize"));
        maximized = false;
    }
    void minimize() override
    {
        record(QStringLiteral("minimize"));
        minimized = true;
    }
    void restore() override
    {
        record(QStringLiteral("restore"));
        // Leaves maximized alone, so a window maximised and then minimised comes back maximised.
        minimized = false;
    }
    void setSize(QSize s) override
    {
        // The entry carries no dimensions; a test reads them from windowSize.
        record(QStringLiteral("size"));
        windowSize = s;
    }
    QSize size() const override { return windowSize; }
    void center() override { record(QStringLiteral("center")); }
    void setMinimumSize(QSize s) override
    {
        record(QStringLiteral("minimumSize"));
        minimumSize = s;
    }
    void setMaximumSize(QSize s) override
    {
        record(QStringLiteral("maximumSize"));
        maximumSize = s;
    }
    void setBackgroundColor(QColor c) override
    {
        record(QStringLiteral("background"));
        background = c;
    }
    void setSkipTaskbar(bool skip) override
    {
        record(QStringLiteral("skipTaskbar=%1").arg(skip));
        skipTaskbar = skip;
    }
    void setResizable(bool r) override
    {
        record(QStringLiteral("resizable=%1").arg(r));
        resizable = r;
    }
    bool isResizable() const override { return resizable; }
    void show() override
    {
        record(QStringLiteral("show"));
        visible = true;
    }
    void focus() override
    {
        record(QStringLiteral("focus"));
        focused = true;
    }
    void close() override
    {
        record(QStringLiteral("close"));
        // Leaves visible as it was, so a closed window that was shown still reports itself
        // visible.
        closed = true;
    }
    void startDragging() override { record(QStringLiteral("startDragging")); }

    QStringList calls;
    bool titleBarHidden = false, fullScreen = false, maximized = false, minimized = false;
    bool visible = false, resizable = true, skipTaskbar = true, focused = false, closed = false;
    // Default sizes are invalid (-1 by -1) until set, which tells "never set" from an explicit
    // zero size.
    QSize windowSize, minimumSize, maximumSize;
    QColor background;

private:
    void record(const QString &call) { calls << call; }
};

} // namespace kelbrin
