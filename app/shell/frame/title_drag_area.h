#pragma once

#include "window_drag_area.h"

namespace kelbrin {

// The draggable title of the start-up screen's title row: "Kelbrin", dragging the window; a
// double click maximises or restores it.
class TitleDragArea : public WindowDragArea
{
    Q_OBJECT
public:
    explicit TitleDragArea(WindowManager *windowManager, QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace kelbrin
