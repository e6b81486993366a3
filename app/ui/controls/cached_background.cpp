#include "cached_background.h"

#include "control_paint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kelbrin {

void paintStyleBackgroundThroughCache(QWidget &widget)
{
    QPainter painter(&widget);
    QStyleOption option;
    option.initFrom(&widget);
    paintThroughCache(painter,
        QStringLiteral("kelbrin-background-%1-%2").arg(int(option.state)).arg(widget.styleSheet()),
        widget.size(), [&](QPainter &cached) {
            widget.style()->drawPrimitive(QStyle::PE_Widget, &option, &cached, &widget);
        });
}

} // namespace kelbrin
