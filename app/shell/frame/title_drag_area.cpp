/*
 * Adds a fixed title and a double click to the dragging that WindowDragArea provides.
 */
#include "title_drag_area.h"

#include "window_manager.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kelbrin {

TitleDragArea::TitleDragArea(WindowManager *windowManager, QWidget *parent)
    : WindowDragArea(windowManager, parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("Kelbrin"), this);
    title->setObjectName(QStringLiteral("titleDragAreaTitle"));
    // Presses on the text reach this widget, so they drag and double click as its empty parts do.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setStyleSheet(QStringLiteral("color: #F4F2FA; font-size: 14px; font-weight: 400;"));
    layout->addWidget(title);
    layout->addStretch();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TitleDragArea::mouseDoubleClickEvent(QMouseEvent *)
{
    // The base handler, which would treat the second press as a normal press, is not called, so
    // moving after a double click starts no drag.
    if (!windowManager())
        return;
    if (windowManager()->isMaximized())
        windowManager()->unmaximize();
    else
        windowManager()->maximize();
}

} // namespace kelbrin
