/*
 * Draws an on/off switch from two fractions, the knob's place and the colour blend, each run by
 * its own animation. setValue takes the new value at once and starts both animations; their ticks
 * write the fractions and ask for a repaint, and painting reads the fractions, not the value. A
 * tap goes the other way: it hands the opposite value to the handler, and the picture moves when
 * the owner answers with setValue.
 */
#include "toggle_switch.h"

#include "control_paint.h"
#include "easing.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kelbrin {

namespace {

constexpr qreal kTrackWidth = 48.0;
constexpr qreal kTrackHeight = 28.0;
constexpr qreal kBorderWidth = 1.2;
constexpr qreal kInnerMargin = 3.0;
constexpr qreal kKnob = 20.0;
// Room around the track for its glow.
constexpr int kGlowMargin = 4;
constexpr int kDurationMs = 200;

const QColor kOffTrack(0x14, 0x12, 0x1F);

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : ToggleSwitch(false, {}, parent)
{ }

// The fractions start at the end that fits `value`, so a new switch appears in place without an
// animation.
ToggleSwitch::ToggleSwitch(bool value, Handler onChanged, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_knobPosition(value ? 1.0 : 0.0)
    , m_onBlend(value ? 1.0 : 0.0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_knobAnimation.setDuration(kDurationMs);
    m_knobAnimation.setEasingCurve(easing::easeOutCubic());
    m_colourAnimation.setDuration(kDurationMs);
    m_colourAnimation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_knobAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_knobPosition = v.toReal();
        update();
    });
    connect(&m_colourAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_onBlend = v.toReal();
        update();
    });
    // Goes through the setter so that the cursor fits the handler from the start.
    setOnChanged(std::move(onChanged));
}

void ToggleSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    const qreal target = value ? 1.0 : 0.0;
    // Starts from where the knob is now: turned back at 0.6, it runs from 0.6 to 0 without a jump.
    animateTo(m_knobAnimation, m_knobPosition, target);
    animateTo(m_colourAnimation, m_onBlend, target);
}

void ToggleSwitch::animateTo(QVariantAnimation &animation, qreal from, qreal to)
{
    // start() does nothing on a running animation, so it is stopped first to begin again at time
    // zero.
    animation.stop();
    animation.setStartValue(from);
    animation.setEndValue(to);
    animation.start();
}

void ToggleSwitch::setOnChanged(Handler onChanged)
{
    m_onChanged = std::move(onChanged);
    setCursor(m_onChanged ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QRectF ToggleSwitch::trackRect() const
{
    return QRectF(
        (width() - kTrackWidth) / 2.0, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(int(kTrackWidth) + 2 * kGlowMargin, int(kTrackHeight) + 2 * kGlowMargin);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Frames in between are painted directly, so the cache gets no pictures of passing states. The
    // cache key holds the two fractions; whatever else paintSwitch comes to depend on must join
    // it.
    const bool resting = (m_knobPosition == 0.0 || m_knobPosition == 1.0)
        && (m_onBlend == 0.0 || m_onBlend == 1.0);
    if (!resting) {
        paintSwitch(painter);
        return;
    }
    // At rest a switch looks as every other switch of its value does.
    paintThroughCache(painter,
        QStringLiteral("kelbrin-toggle-%1-%2").arg(m_knobPosition).arg(m_onBlend), size(),
        [this](QPainter &cached) { paintSwitch(cached); });
}

void ToggleSwitch::paintSwitch(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = trackRect();
    const qreal radius = kTrackHeight / 2.0;
    const QColor accent = colors::lightPurple;

    if (m_onBlend > 0.0)
        paintSoftShadow(painter, track, radius, withAlpha(accent, 0.35 * m_onBlend), 6.0, 1.0);

    // A pen straddles its path, so the path is drawn in by half the border to keep the outer edge
    // on the track; the radius shrinks alike, from 14 to 13.4.
    const QRectF inner
        = track.adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
    painter.setBrush(mix(kOffTrack, accent, m_onBlend));
    painter.setPen(QPen(mix(colors::border, accent, m_onBlend), kBorderWidth));
    painter.drawRoundedRect(inner, radius - kBorderWidth / 2, radius - kBorderWidth / 2);

    // The inset is 1.2 + 3 = 4.2 and the travel 48 - 8.4 - 20 = 19.6, so the knob's left edge runs
    // from 4.2 to 23.8 within the track.
    const qreal inset = kBorderWidth + kInnerMargin;
    const qreal travel = kTrackWidth - 2 * inset - kKnob;
    const QRectF knob(track.left() + inset + travel * m_knobPosition,
        track.center().y() - kKnob / 2.0, kKnob, kKnob);
    painter.setPen(Qt::NoPen);
    paintSoftShadow(painter, knob.translated(0.0, 1.0), kKnob / 2.0, QColor(0, 0, 0, 77), 3.0, 0.0);
    painter.setBrush(withAlpha(Qt::white, 0.8 + 0.2 * m_onBlend));
    painter.drawEllipse(knob);
}

void ToggleSwitch::mousePressEvent(QMouseEvent *event)
{
    // An ignored press goes on to the parent widget.
    if (!m_onChanged || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the switch cancels the tap.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    // Cleared before the handler runs, as the switch may be gone afterwards.
    m_pressed = false;
    if (!m_onChanged) {
        event->ignore();
        return;
    }
    event->accept();
    if (tapped) {
        // The handler may rebuild or delete this switch: hand it a copy.
        const Handler onChanged = m_onChanged;
        onChanged(!m_value);
    }
}

} // namespace kelbrin
