#pragma once

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QWidget>

namespace kelbrin {

// How a copy that starts from a backdrop colour meets it: the sheet painted straight on it
// (the pixels the sheet gives when drawn there), or painted apart and laid over it (the
// pixels a see-through copy gives when laid there).
enum class OverBackdrop { painted, laid };

// Draws the background and border that `widget`'s style sheet gives it (the style's PE_Widget)
// from a copy kept for each look and size, which starts as `backdrop` (see paintThroughCache).
void paintStyleBackgroundThroughCache(QWidget &widget, const QColor &backdrop = Qt::transparent,
    OverBackdrop how = OverBackdrop::laid);

// A widget whose style sheet gives it a background and a border: it draws them once for each
// look and size and copies them from then on, so a repaint of the window around it (a language
// switch repaints it all) does not fill and stroke every rounded panel and card again.
template <typename Base> class CachedBackground : public Base
{
public:
    using Base::Base;

    // The opaque colour that lies beneath the widget wherever its sheet leaves pixels
    // uncovered (rounded corners). The copy then starts from that colour and covers every
    // pixel of the widget, which is copied rather than blended, and Qt no longer paints what
    // lies beneath it first.
    void setBackdrop(const QColor &backdrop, OverBackdrop how = OverBackdrop::laid)
    {
        m_backdrop = backdrop;
        m_overBackdrop = how;
        this->setAttribute(Qt::WA_OpaquePaintEvent, coversItsPixels());
        this->update();
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = Base::event(event);
        // Qt would draw the background before paintEvent; here paintEvent copies it. The
        // style's polish decides anew whether the widget covers its pixels; the copy does.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
            this->setAttribute(Qt::WA_StyledBackground, false);
            if (coversItsPixels())
                this->setAttribute(Qt::WA_OpaquePaintEvent);
        }
        return handled;
    }
    void paintEvent(QPaintEvent *event) override
    {
        paintStyleBackgroundThroughCache(*this, m_backdrop, m_overBackdrop);
        Base::paintEvent(event);
    }

private:
    bool coversItsPixels() const { return m_backdrop.alpha() == 255; }

    QColor m_backdrop = Qt::transparent;
    OverBackdrop m_overBackdrop = OverBackdrop::laid;
};

using CachedFrame = CachedBackground<QFrame>;
using CachedWidget = CachedBackground<QWidget>;

} // namespace kelbrin
