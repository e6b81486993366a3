#include "cached_background.h"

#include "control_paint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kelbrin {

void paintStyleBackgroundThroughCache(QWidget &widget, const QColor &backdrop, OverBackdrop how)
{
    QPainter painter(&widget);
    QStyleOption option;
    option.initFrom(&widget);
    const auto paintBackground = [&](QPainter &target) {
        widget.style()->drawPrimitive(QStyle::PE_Widget, &option, &target, &widget);
    };
    paintThroughCache(
        painter,
        QStringLiteral("kelbrin-background-%1-%2").arg(int(option.state)).arg(widget.styleSheet()),
        widget.size(),
        [&](QPainter &cached) {
            if (backdrop.alpha() == 0 || how == OverBackdrop::painted) {
                paintBackground(cached);
                return;
            }
            // Drawn on its own and then laid over the backdrop, the way the window lays a
            // see-through copy over what lies beneath: the antialiased edges get the very
            // pixels they get there, which differ from painting straight on it by rounding.
            QPixmap layer(cached.device()->width(), cached.device()->height());
            layer.setDevicePixelRatio(cached.device()->devicePixelRatioF());
            layer.fill(Qt::transparent);
            QPainter layerPainter(&layer);
            paintBackground(layerPainter);
            layerPainter.end();
            cached.drawPixmap(QPointF(0, 0), layer);
        },
        backdrop);
}

} // namespace kelbrin
