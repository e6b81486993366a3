#pragma once

#include <QWidget>

namespace kelbrin {

class WindowManager;

// A surface that moves the window: a press and move anywhere on it, its empty parts included,
// asks the window manager to drag the window (not while it is full screen).
class WindowDragArea : public QWidget
{
    Q_OBJECT
public:
    explicit WindowDragArea(WindowManager *windowManager, QWidget *parent = nullptr);

protected:
    WindowManager *windowManager() const { return m_windowManager; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    WindowManager *m_windowManager;
    bool m_pressed = false;
};

} // namespace kelbrin
