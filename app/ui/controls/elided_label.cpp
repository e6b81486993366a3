#include "elided_label.h"

#include <QPainter>
#include <QtMath>

namespace kelbrin {

ElidedLabel::ElidedLabel(int pixelSize, const QColor &color, bool bold, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    QFont labelFont = font();
    labelFont.setPixelSize(pixelSize);
    labelFont.setBold(bold);
    setFont(labelFont);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setToolTip(shownText() == m_text ? QString() : m_text);
    updateGeometry();
    update();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
}

void ElidedLabel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize ElidedLabel::sizeHint() const
{
    // Rounded up: a width a fraction short of the text's would cut it.
    return { qCeil(QFontMetricsF(font()).horizontalAdvance(m_text)), fontMetrics().height() };
}

QSize ElidedLabel::minimumSizeHint() const
{
    return { 0, fontMetrics().height() };
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace kelbrin
