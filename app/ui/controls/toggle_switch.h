#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace kelbrin {

// The animated on/off switch of the item cards. It shows the value its owner gives it and
// reports a tap as onChanged(!value); it never changes its value by itself. Without a handler
// it ignores taps and shows the normal cursor.
class ToggleSwitch : public QWidget
{
    Q_OBJECT
public:
    using Handler = std::function<void(bool)>;

    explicit ToggleSwitch(QWidget *parent = nullptr);
    ToggleSwitch(bool value, Handler onChanged, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    // Moves the knob and blends the colours to the new value.
    void setValue(bool value);
    void setOnChanged(Handler onChanged);
    bool hasHandler() const { return bool(m_onChanged); }

    // Where the knob is: 0 at the left end, 1 at the right end.
    qreal knobPosition() const { return m_knobPosition; }
    // How far the colours are towards "on", 0 to 1.
    qreal onBlend() const { return m_onBlend; }
    // The track's rectangle inside the widget (the margin around it holds the glow).
    QRectF trackRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintSwitch(QPainter &painter) const;
    void animateTo(QVariantAnimation &animation, qreal from, qreal to);

    bool m_value = false;
    Handler m_onChanged;
    bool m_pressed = false;
    qreal m_knobPosition = 0.0;
    qreal m_onBlend = 0.0;
    QVariantAnimation m_knobAnimation;
    QVariantAnimation m_colourAnimation;
};

} // namespace kelbrin
