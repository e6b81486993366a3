// The screen-information plug-in: what the window manager needs to place the window.
#pragma once

#include <QRect>

namespace kelbrin {

class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;
    // The area of the screen that holds the point, without task bars and docks.
    virtual QRect availableGeometryAt(QPoint point) const = 0;
};

// Reads QGuiApplication's screens.
class QtScreenInfo final : public ScreenInfo
{
public:
    QRect availableGeometryAt(QPoint point) const override;
};

} // namespace kelbrin
