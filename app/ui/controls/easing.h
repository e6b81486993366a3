// Animation curves given as CSS cubic-bezier control points.
#pragma once

#include <QEasingCurve>

namespace kelbrin::easing {

// The curve through (0, 0), (x1, y1), (x2, y2), (1, 1).
QEasingCurve cubicBezier(qreal x1, qreal y1, qreal x2, qreal y2);

inline QEasingCurve easeOut()
{
    return cubicBezier(0.0, 0.0, 0.58, 1.0);
}
inline QEasingCurve easeIn()
{
    return cubicBezier(0.42, 0.0, 1.0, 1.0);
}
inline QEasingCurve easeOutCubic()
{
    return cubicBezier(0.215, 0.61, 0.355, 1.0);
}
inline QEasingCurve easeInCubic()
{
    return cubicBezier(0.55, 0.055, 0.675, 0.19);
}

} // namespace kelbrin::easing
