/*
 * Runs a stored function as the widget's painting; replacing the function schedules a repaint, and
 * with an empty one nothing is drawn.
 */
#include "paint_box.h"

#include <QPainter>

namespace kelbrin {

PaintBox::PaintBox(Painter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{ }

void PaintBox::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void PaintBox::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    QPainter painter(this);
    m_painter(painter, QSizeF(size()));
}

} // namespace kelbrin
