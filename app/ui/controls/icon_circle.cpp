#include "icon_circle.h"

#include "ui/icons/material_icon.h"

#include <QPainter>

namespace kelbrin {

IconCircle::IconCircle(int diameter, const QString &iconName, QWidget *parent)
    : QWidget(parent)
    , m_iconName(iconName)
{
    setFixedSize(diameter, diameter);
}

void IconCircle::setColors(const QColor &fill, const QColor &glyph)
{
    if (fill == m_fill && glyph == m_glyph)
        return;
    m_fill = fill;
    m_glyph = glyph;
    update();
}

void IconCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawEllipse(QRectF(rect()));
    painter.setFont(materialIconFont(width() / 2));
    painter.setPen(m_glyph);
    painter.drawText(rect(), Qt::AlignCenter, materialIcon(m_iconName));
}

} // namespace kelbrin
