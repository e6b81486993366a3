#pragma once

#include <QWidget>

namespace kelbrin {

class WindowManager;

// The draggable title of a title row: a press and move drags the window (not while it is
// full screen); a double click maximises or restores it.
class TitleDragArea : public QWidget
{
    Q_OBJECT
public:
    explicit TitleDragArea(WindowManager *windowManager, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    WindowManager *m_windowManager;
    bool m_pressed = false;
};

} // namespace kelbrin
