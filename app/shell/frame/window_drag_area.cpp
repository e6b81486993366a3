/*
 * Turns a left press followed by a move into a single drag request to the window manager, with
 * m_pressed remembering the press between the events.
 */
#include "window_drag_area.h"

#include "window_manager.h"

#include <QMouseEvent>

namespace kelbrin {

WindowDragArea::WindowDragArea(WindowManager *windowManager, QWidget *parent)
    : QWidget(parent)
    , m_windowManager(windowManager)
{ }

void WindowDragArea::mousePressEvent(QMouseEvent *event)
{
    // Assigned for each press, so pressing another button before the move cancels the pending
    // drag.
    m_pressed = event->button() == Qt::LeftButton;
}

void WindowDragArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) || !m_windowManager)
        return;
    m_pressed = false; // one drag per press; the system takes over the move
    if (!m_windowManager->isFullScreen())
        m_windowManager->startDragging();
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

} // namespace kelbrin
