#pragma once

#include <QColor>
#include <QSize>

class QPainter;

namespace kelbrin {

// Paints the rounded panel of an item card at the painter's origin: a fill edged with a 1 px
// line. A list shows many cards of a few sizes and antialiasing the edge is what costs, so each
// panel is painted once for its size and colours and then copied. `backdrop` is what lies
// under the card: the list's colour, or transparent for a card that paints onto a picture of
// its own. Painted first, before anything else of the card, the copy gives the very pixels
// that painting the panel there would, as long as nothing else the card paints reaches its
// edge.
void paintCardPanel(QPainter &painter, const QSize &size, qreal radius, const QColor &fill,
    const QColor &edge, const QColor &backdrop);

} // namespace kelbrin
