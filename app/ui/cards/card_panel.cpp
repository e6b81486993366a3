#include "card_panel.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace kelbrin {

namespace {

struct PanelKey {
    QSize size;
    qreal ratio = 1.0;
    qreal radius = 0.0;
    QRgb fill = 0;
    QRgb edge = 0;
    QRgb backdrop = 0;
    bool operator==(const PanelKey &) const = default;
};

size_t qHash(const PanelKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.ratio, key.radius, key.fill,
        key.edge, key.backdrop);
}

} // namespace

QPixmap cardPanel(const QSize &size, qreal ratio, qreal radius, const QColor &fill,
    const QColor &edge, const QColor &backdrop)
{
    // A few heights of card, in each edge colour; when full, it starts again.
    constexpr qsizetype kMostKept = 32;
    static QHash<PanelKey, QPixmap> panels;
    const PanelKey key { size, ratio, radius, fill.rgba(), edge.rgba(), backdrop.rgba() };
    if (const auto known = panels.constFind(key); known != panels.cend())
        return *known;
    QPixmap panel(size * ratio);
    panel.setDevicePixelRatio(ratio);
    panel.fill(backdrop);
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(
        QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(outline, fill);
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.end();
    if (panels.size() >= kMostKept)
        panels.clear();
    panels.insert(key, panel);
    return panel;
}

} // namespace kelbrin
