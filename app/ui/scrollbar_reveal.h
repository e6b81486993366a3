// Scrollbars that show their thumb only while they are used: the thumb appears when the view
// scrolls, while the pointer rests on the bar and while the thumb is dragged, and goes again
// a moment later. Neither thumb nor track stays on screen, except on the bars of the lists
// that keep their thumb in sight (keepShown).
#pragma once

#include <QObject>

class QScrollBar;

namespace kelbrin {

class ScrollBarReveal final : public QObject
{
    Q_OBJECT
public:
    // The dynamic property that the app style sheet gives the thumb its colour by.
    static constexpr const char *kRevealedProperty = "revealed";
    static constexpr int kLingerMs = 900;

    // Watches every scrollbar of the application; lives as long as the application.
    static void install();
    // Shows the bar's thumb at all times while its view has more than it can show, used or not.
    static void keepShown(QScrollBar *bar);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollBarReveal(QObject *parent);
    void watch(QScrollBar *bar);
    void reveal(QScrollBar *bar);
    void settle(QScrollBar *bar);
};

} // namespace kelbrin
