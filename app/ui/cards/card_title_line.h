#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace kelbrin {

// The first line of an item card: the title, cut with an ellipsis when the line is too narrow
// for all of it, a small badge right after it and the small info button after the badge.
// The card paints the title and the badge and places its info button from one such layout,
// so the three stand in this order, one after the other, whatever the texts' widths.
struct CardTitleLine {
    QString shownTitle;
    QRect title;
    QRectF badge;
    QRect info;
};

struct CardTitleParts {
    QString title;
    QFont titleFont;
    int titleWidth = 0; // of the whole title
    int titleHeight = 0;
    int badgeWidth = 0; // its padding included
    int badgeHeight = 0; // of its text
    int infoSize = 0;
};

// The line at `topLeft`, `width` wide.
CardTitleLine layOutCardTitleLine(const CardTitleParts &parts, QPoint topLeft, int width);

} // namespace kelbrin
