/*
 * Paints a checkable button of fixed size as a tick box; QAbstractButton keeps the checked state,
 * and painting only reads it. A disabled box keeps its shape at 45 percent opacity.
 */
#include "selection_box.h"

#include "control_paint.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QPainter>

namespace kelbrin {

SelectionBox::SelectionBox(QWidget *parent)
    : QAbstractButton(parent)
{
    // Without this, clicks and setChecked would not change the state.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void SelectionBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2.0, 2.0, -2.0, -2.0);
    const qreal opacity = isEnabled() ? 1.0 : 0.45;
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colors::primary, opacity));
        painter.drawRoundedRect(box, 5.0, 5.0);
        painter.setFont(materialIconFont(16));
        painter.setPen(withAlpha(Qt::white, opacity));
        painter.drawText(box, Qt::AlignCenter, materialIcon(u"check"));
    } else {
        painter.setPen(QPen(withAlpha(colors::grey, opacity), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Insets by half the 1.5 pen, so the outline's outer edge meets that of the filled square:
        // 16.5 plus 1.5 is 18.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 5.0, 5.0);
    }
}

} // namespace kelbrin
