/*
 * Paints a ring gauge, a smooth usage curve with a fading fill, and a flat line, each restoring
 * the painter state it changes. The curve's line and fill are built separately, but both go
 * through trendGeometry and addCurves, so the fill's upper edge follows the line exactly. Nothing
 * is kept between calls: a paint works from the struct's current fields and the given size.
 */
#include "painters.h"

#include "control_paint.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace kelbrin {

namespace {

const QColor kRingTrack(0x24, 0x20, 0x36);
constexpr qreal kRingStroke = 9.0;

struct TrendGeometry {
    QList<QPointF> points;
    qreal step = 0.0;
};

TrendGeometry trendGeometry(const QList<qreal> &values, const QSizeF &size)
{
    TrendGeometry geometry;
    const qsizetype n = values.size();
    // Points span the full width, the first at the left edge and the last at the right: four
    // values across 300 give a step of 100. The floor of 1 avoids dividing by zero for a single
    // value.
    geometry.step = size.width() / qreal(std::max<qsizetype>(n - 1, 1));
    for (qsizetype i = 0; i < n; ++i) {
        // Keeps 0 and 100 percent a little inside the area, where the line's thickness could
        // otherwise be cut at the edge: in a height of 100, 0 lands at y 98 and 100 at y 2.
        const qreal share = std::clamp(values.at(i) / 100.0, 0.02, 0.98);
        geometry.points.append(QPointF(qreal(i) * geometry.step, (1.0 - share) * size.height()));
    }
    return geometry;
}

// Cubic segments from the path's current point through points 1..n-1.
void addCurves(QPainterPath &path, const TrendGeometry &geometry)
{
    // Control points share the height of their own end, so the curve is level at each value and
    // never goes above or below the two values it joins.
    const qreal pull = 0.4 * geometry.step;
    for (qsizetype i = 1; i < geometry.points.size(); ++i) {
        const QPointF from = geometry.points.at(i - 1);
        const QPointF to = geometry.points.at(i);
        path.cubicTo(QPointF(from.x() + pull, from.y()), QPointF(to.x() - pull, to.y()), to);
    }
}

} // namespace

void RingGaugePainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // The stroke reaches 4.5 outside this radius, which leaves a margin of 3.5: a 100 by 100 area
    // gives radius 42 and an outer edge at 46.5.
    const qreal radius = std::min(size.width(), size.height()) / 2.0 - 8.0;
    if (radius <= 0.0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRingTrack, kRingStroke));
    painter.drawEllipse(centre, radius, radius);

    const qreal filled = std::clamp(value, 0.0, 1.0);
    if (filled > 0.0 && !colors.isEmpty()) {
        // Qt's conical gradient turns counter-clockwise from its start angle; starting at twelve
        // o'clock and placing the colours from the far end makes it sweep clockwise.
        QConicalGradient sweep(centre, 90.0);
        // A single colour would make the spacing below divide by zero. Three colours land at 1.0,
        // 0.5 and 0.0.
        if (colors.size() == 1) {
            sweep.setColorAt(0.0, colors.first());
            sweep.setColorAt(1.0, colors.first());
        } else {
            for (qsizetype i = 0; i < colors.size(); ++i)
                sweep.setColorAt(1.0 - qreal(i) / qreal(colors.size() - 1), colors.at(i));
        }
        painter.setPen(QPen(QBrush(sweep), kRingStroke, Qt::SolidLine, Qt::RoundCap));
        const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        // Angles in 1/16 degree, positive counter-clockwise: a negative span runs clockwise.
        painter.drawArc(square, 90 * 16, -qRound(filled * 360.0 * 16.0));
    }
    painter.restore();
}

QPainterPath TrendChartPainter::linePath(const QList<qreal> &values, const QSizeF &size)
{
    QPainterPath path;
    const TrendGeometry geometry = trendGeometry(values, size);
    if (geometry.points.isEmpty())
        return path;
    path.moveTo(geometry.points.first());
    addCurves(path, geometry);
    return path;
}

QPainterPath TrendChartPainter::fillPath(const QList<qreal> &values, const QSizeF &size)
{
    QPainterPath path;
    const TrendGeometry geometry = trendGeometry(values, size);
    if (geometry.points.isEmpty())
        return path;
    // Starts and ends on the bottom edge, so closing the path runs along it.
    path.moveTo(geometry.points.first().x(), size.height());
    path.lineTo(geometry.points.first());
    addCurves(path, geometry);
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    return path;
}

void TrendChartPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (values.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fade(0.0, 0.0, 0.0, size.height());
    fade.setColorAt(0.0, withAlpha(color, 0.35));
    fade.setColorAt(1.0, withAlpha(color, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    // The fill goes first so that the line stays at full strength on top of it.
    painter.drawPath(fillPath(values, size));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(linePath(values, size));
    painter.restore();
}

void FlatTrendPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(color, 0.6), 1.5));
    painter.drawLine(QPointF(0.0, size.height() / 2.0), QPointF(size.width(), size.height() / 2.0));
    painter.restore();
}

} // namespace kelbrin
