#pragma once

#include <QEvent>
#include <QFrame>
#include <QWidget>

namespace kelbrin {

// Draws the background and border that `widget`'s style sheet gives it (the style's PE_Widget)
// from a copy kept for each look and size.
void paintStyleBackgroundThroughCache(QWidget &widget);

// A widget whose style sheet gives it a background and a border: it draws them once for each
// look and size and copies them from then on, so a repaint of the window around it (a language
// switch repaints it all) does not fill and stroke every rounded panel and card again.
template <typename Base> class CachedBackground : public Base
{
public:
    using Base::Base;

protected:
    bool event(QEvent *event) override
    {
        const bool handled = Base::event(event);
        // Qt would draw the background before paintEvent; here paintEvent copies it.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            this->setAttribute(Qt::WA_StyledBackground, false);
        return handled;
    }
    void paintEvent(QPaintEvent *event) override
    {
        paintStyleBackgroundThroughCache(*this);
        Base::paintEvent(event);
    }
};

using CachedFrame = CachedBackground<QFrame>;
using CachedWidget = CachedBackground<QWidget>;

} // namespace kelbrin
