#include "card_progress.h"

#include "ui/controls/control_paint.h"
#include "ui/controls/easing.h"
#include "ui/theme.h"

#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace kelbrin {

CardProgress::CardProgress(CardTimings timings, QObject *parent, std::shared_ptr<CardClock> clock)
    : QObject(parent)
    , m_timings(timings)
    , m_clock(std::move(clock))
{
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        Q_EMIT changed();
    });
}

void CardProgress::setBusyFlag()
{
    m_cardBusy = true;
    Q_EMIT changed();
}

void CardProgress::clearBusyFlag()
{
    m_cardBusy = false;
    Q_EMIT changed();
}

void CardProgress::resetProgress()
{
    m_animation.stop();
    m_progress = 0.0;
    Q_EMIT changed();
}

void CardProgress::animateTo(double target, int durationMs, const QEasingCurve &curve)
{
    m_animation.stop();
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(target);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(curve);
    m_animation.start();
}

QCoro::Task<bool> CardProgress::runWithProgress(Action action)
{
    if (m_cardBusy)
        co_return false;
    QPointer<CardProgress> self(this);
    const std::shared_ptr<CardClock> clock = m_clock; // outlives this card if it goes
    const CardTimings timings = m_timings;

    setBusyFlag();
    resetProgress();
    // The strip eases out towards 0.88 while the action runs, then eases in to complete.
    animateTo(0.88, timings.minimumMs, easing::easeOutCubic());

    const qint64 started = clock->nowMs();
    try {
        if (action)
            co_await action();
    } catch (const std::exception &error) {
        qWarning() << "Card action failed:" << error.what();
    } catch (...) {
        qWarning() << "Card action failed";
    }
    if (!self)
        co_return true; // the card went away with its list: touch nothing

    const qint64 elapsed = clock->nowMs() - started;
    if (elapsed < timings.minimumMs) {
        co_await clock->sleep(int(timings.minimumMs - elapsed));
        if (!self)
            co_return true;
    }
    animateTo(1.0, timings.completionMs, easing::easeIn());
    co_await clock->sleep(timings.completionMs);
    if (!self)
        co_return true;
    co_await clock->sleep(timings.holdMs);
    if (!self)
        co_return true;
    clearBusyFlag();
    resetProgress();
    co_return true;
}

void paintProgressStrip(
    QPainter &painter, const QPainterPath &cardShape, int stripHeight, qreal fraction)
{
    painter.save();
    painter.setClipPath(cardShape);
    const QRectF card = cardShape.boundingRect();
    const QRectF track(card.left(), card.bottom() - stripHeight, card.width(), stripHeight);
    painter.fillRect(track, withAlpha(colors::primary, 0.2));
    const qreal filled = std::clamp(fraction, 0.0, 1.0) * track.width();
    if (filled > 0) {
        painter.fillRect(
            QRectF(track.left(), track.top() - 3, filled, 3), withAlpha(colors::lightPurple, 0.18));
        painter.fillRect(
            QRectF(track.left(), track.top(), filled, stripHeight), colors::lightPurple);
    }
    painter.restore();
}

} // namespace kelbrin
