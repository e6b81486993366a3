#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace kelbrin {

// The rounded panel of an item card: a fill edged with a 1 px line. A list shows many cards of
// a few sizes and antialiasing the edge is what costs, so each panel is painted once for its
// size and colours and then copied. `backdrop` is what lies under the card: the list's
// colour, or transparent for a card that paints onto a picture of its own. Copied over it
// before anything else of the card, the panel gives the very pixels that painting it there
// would, as long as nothing else the card paints reaches its edge.
QPixmap cardPanel(const QSize &size, qreal ratio, qreal radius, const QColor &fill,
    const QColor &edge, const QColor &backdrop);

} // namespace kelbrin
