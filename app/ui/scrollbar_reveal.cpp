#include "scrollbar_reveal.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace kelbrin {

namespace {

constexpr const char *kWatchedProperty = "revealWatched";
constexpr const char *kKeptShownProperty = "keptShown";

bool isKeptShown(const QScrollBar *bar)
{
    return bar->property(kKeptShownProperty).toBool();
}

void setRevealed(QScrollBar *bar, bool revealed)
{
    if (bar->property(ScrollBarReveal::kRevealedProperty).toBool() == revealed)
        return;
    bar->setProperty(ScrollBarReveal::kRevealedProperty, revealed);
    // The style sheet picks the thumb's colour by the property: polish the bar again.
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
    bar->update();
}

QTimer *lingerTimer(QScrollBar *bar)
{
    auto *timer
        = bar->findChild<QTimer *>(QStringLiteral("revealLinger"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(bar);
        timer->setObjectName(QStringLiteral("revealLinger"));
        timer->setSingleShot(true);
        timer->setInterval(ScrollBarReveal::kLingerMs);
        QObject::connect(timer, &QTimer::timeout, bar, [bar] {
            if (!bar->underMouse() && !bar->isSliderDown() && !isKeptShown(bar))
                setRevealed(bar, false);
        });
    }
    return timer;
}

} // namespace

ScrollBarReveal::ScrollBarReveal(QObject *parent)
    : QObject(parent)
{ }

void ScrollBarReveal::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<ScrollBarReveal *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new ScrollBarReveal(app));
}

void ScrollBarReveal::keepShown(QScrollBar *bar)
{
    if (isKeptShown(bar))
        return;
    bar->setProperty(kKeptShownProperty, true);
    // With nothing to scroll the thumb would fill the whole bar: it shows only when it moves.
    const auto follow = [bar] { setRevealed(bar, bar->maximum() > bar->minimum()); };
    connect(bar, &QScrollBar::rangeChanged, bar, follow);
    follow();
}

bool ScrollBarReveal::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Enter:
    case QEvent::Leave:
        break;
    default:
        return false;
    }
    auto *bar = qobject_cast<QScrollBar *>(watched);
    if (!bar)
        return false;
    if (event->type() == QEvent::Polish)
        watch(bar);
    else if (event->type() == QEvent::Enter)
        reveal(bar);
    else
        settle(bar);
    return false;
}

void ScrollBarReveal::watch(QScrollBar *bar)
{
    if (bar->property(kWatchedProperty).toBool())
        return;
    bar->setProperty(kWatchedProperty, true);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
        reveal(bar);
        settle(bar);
    });
    connect(bar, &QScrollBar::sliderPressed, this, [this, bar] { reveal(bar); });
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar] { settle(bar); });
}

void ScrollBarReveal::reveal(QScrollBar *bar)
{
    if (isKeptShown(bar))
        return;
    lingerTimer(bar)->stop();
    setRevealed(bar, true);
}

void ScrollBarReveal::settle(QScrollBar *bar)
{
    if (isKeptShown(bar))
        return;
    lingerTimer(bar)->start();
}

} // namespace kelbrin
