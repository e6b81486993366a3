// Small painting helpers shared by the painted controls.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace kelbrin {

inline QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The font at a size in logical pixels, fractions included.
inline QFont fontOfPixels(QFont font, qreal pixels, int logicalDpi, bool bold = false)
{
    font.setPointSizeF(pixels * 72.0 / logicalDpi);
    font.setBold(bold);
    return font;
}

// The font at a whole size in pixels.
inline QFont pixelFont(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The colour t of the way (0 to 1) from `from` to `to`, alpha included.
inline QColor mix(const QColor &from, const QColor &to, qreal t)
{
    const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
        lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

// A soft shadow or glow: rings of a rounded shape, fading outwards over blur pixels. Paints
// with the painter's pen as it is (set no pen first).
inline void paintSoftShadow(QPainter &painter, const QRectF &shape, qreal radius,
    const QColor &color, qreal blur, qreal spread)
{
    const int layers = int(blur);
    for (int i = layers; i >= 1; --i) {
        const qreal grow = spread + qreal(i) * blur / qreal(layers) / 2.0;
        QColor layer = color;
        layer.setAlphaF(float(color.alphaF() * 2.0 / (layers + 1)));
        painter.setBrush(layer);
        const QRectF box = shape.adjusted(-grow, -grow, grow, grow);
        painter.drawRoundedRect(box, radius + grow, radius + grow);
    }
}

// Draws what `paint` draws over `size` at the painter's origin, painted once into a pixmap
// that is kept under `key` (which names everything the drawing shows) and copied from then on:
// a control that looks the same from paint to paint is not drawn again every time the window
// is repainted around it. The pixmap starts as `backdrop`: where one colour lies under the
// drawing, starting from it makes the copy the very pixels that drawing there would give.
template <typename Paint>
void paintThroughCache(QPainter &painter, const QString &key, const QSize &size, Paint &&paint,
    const QColor &backdrop = Qt::transparent)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString sizedKey = QStringLiteral("%1@%2x%3x%4on%5")
                                 .arg(key)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(ratio)
                                 .arg(backdrop.rgba(), 0, 16);
    QPixmap pixmap;
    if (!QPixmapCache::find(sizedKey, &pixmap)) {
        pixmap = QPixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(backdrop);
        QPainter pixmapPainter(&pixmap);
        paint(pixmapPainter);
        pixmapPainter.end();
        QPixmapCache::insert(sizedKey, pixmap);
    }
    painter.drawPixmap(QPointF(0, 0), pixmap);
}

} // namespace kelbrin
