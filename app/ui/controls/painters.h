// Stateless painters of the gauges and usage charts: each paints into (0, 0, w, h).
#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace kelbrin {

// A ring filled clockwise from twelve o'clock by value (0 to 1), over a dark track.
struct RingGaugePainter {
    qreal value = 0.0;
    QList<QColor> colors; // the arc's sweep gradient, evenly spaced

    void paint(QPainter &painter, const QSizeF &size) const;
};

// A smooth usage history: values are percentages, oldest first.
struct TrendChartPainter {
    QList<qreal> values;
    QColor color;

    void paint(QPainter &painter, const QSizeF &size) const;

    // The line through the points, joined by cubic segments; empty without values.
    static QPainterPath linePath(const QList<qreal> &values, const QSizeF &size);
    // The area under the line down to the bottom edge.
    static QPainterPath fillPath(const QList<qreal> &values, const QSizeF &size);
};

// The flat middle line shown in place of a history.
struct FlatTrendPainter {
    QColor color;

    void paint(QPainter &painter, const QSizeF &size) const;
};

} // namespace kelbrin
