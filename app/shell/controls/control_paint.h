// Small painting helpers shared by the painted controls.
#pragma once

#include <QColor>
#include <QFont>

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

} // namespace kelbrin
