// Work that a page spreads over passes of the event loop, such as making the cards of a long
// list a few at a time so that a first build never holds the screen up.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelbrin {

// How many new cards one pass of a list makes: each pass paints its new cards before the next
// one starts, and the first paint of a card's text is what costs.
inline constexpr int kCardsPerPass = 3;

class NextPass : public QObject
{
    Q_OBJECT
public:
    // The work runs in the owner's thread, and never after the owner is gone.
    NextPass(QWidget *owner, std::function<void()> work);

    // Asks for one more pass; asking again before it runs asks for nothing more. A pass that
    // falls due while the owner is hidden waits until the owner is shown again, so a page the
    // user has left does not compete with the one on screen.
    void request();
    bool isPending() const { return m_timer.isActive() || m_waitingForShow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    QWidget *m_owner;
    std::function<void()> m_work;
    // A timer, not a queued call: the event loop paints and serves input and other timers
    // between two passes, where queued calls would follow each other at once.
    QTimer m_timer;
    bool m_waitingForShow = false;
};

} // namespace kelbrin
