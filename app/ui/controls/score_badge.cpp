/*
 * Paints a pill whose colours follow the score's band and whose preferred width follows its text.
 * sizeHint and paintEvent add up the same paddings, gaps and font measures, so a change to one
 * must be made in the other, or the unit is cut off or the padding uneven. Until setScore gives
 * another value the score is -1, which falls in the orange band.
 */
#include "score_badge.h"

#include "control_paint.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace kelbrin {

ScoreBadge::ScoreBadge(QWidget *parent)
    : QWidget(parent)
{ }

QFont ScoreBadge::numberFont() const
{
    QFont number = font();
    number.setPixelSize(13);
    number.setBold(true);
    return number;
}

QFont ScoreBadge::unitFont() const
{
    QFont unit = font();
    unit.setPixelSize(11);
    return unit;
}

void ScoreBadge::setScore(int score, const QString &unit)
{
    if (score == m_score && unit == m_unit)
        return;
    m_score = score;
    m_unit = unit;
    // The text widths may differ now, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

QSize ScoreBadge::sizeHint() const
{
    const int number = QFontMetrics(numberFont()).horizontalAdvance(QString::number(m_score));
    const int unit = QFontMetrics(unitFont()).horizontalAdvance(m_unit);
    // The fixed parts take 46: a number 24 wide and a unit 20 wide give 90 by 26.
    return { 10 + 16 + 5 + number + 3 + unit + 12, 26 };
}

void ScoreBadge::paintEvent(QPaintEvent *)
{
    // 100: green; below 50: orange; between: purple with a white number.
    QColor fill, edge, icon, number, unit;
    if (m_score >= 100) {
        const QColor accent(0x69, 0xF0, 0xAE);
        fill = withAlpha(QColor(0x4C, 0xAF, 0x50), 0.2);
        edge = QColor(0x4C, 0xAF, 0x50);
        icon = number = accent;
        unit = withAlpha(accent, 0.8);
    } else if (m_score < 50) {
        fill = withAlpha(QColor(0xFF, 0x98, 0x00), 0.2);
        edge = QColor(0xFF, 0x98, 0x00);
        icon = number = colors::orangeAccent;
        unit = withAlpha(colors::orangeAccent, 0.8);
    } else {
        fill = withAlpha(colors::primary, 0.25);
        edge = colors::lightPurple;
        icon = colors::lightPurple;
        number = Qt::white;
        unit = colors::grey;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1-pixel border on whole pixels and keeps it from being cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    int x = 10;
    painter.setFont(materialIconFont(16));
    painter.setPen(icon);
    painter.drawText(QRect(x, 0, 16, height()), Qt::AlignCenter, materialIcon(u"speed"));
    x += 16 + 5;
    const QString figure = QString::number(m_score);
    painter.setFont(numberFont());
    painter.setPen(number);
    const int numberWidth = QFontMetrics(numberFont()).horizontalAdvance(figure);
    painter.drawText(QRect(x, 0, numberWidth, height()), Qt::AlignVCenter, figure);
    x += numberWidth + 3;
    painter.setFont(unitFont());
    painter.setPen(unit);
    // With a number 24 wide and a unit 20 wide, the unit starts at 58 and ends at 78, which leaves
    // the padding of 12.
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter, m_unit);
}

} // namespace kelbrin
