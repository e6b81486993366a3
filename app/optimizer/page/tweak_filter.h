// What the optimizer page lists: the filter over the tweak list, the group headers and the
// rows of headers and cards in display order. No widgets.
#pragma once

#include "optimizer/tweak_item.h"

#include <QList>
#include <QString>

namespace kelbrin {

// The page's filters as the main window state holds them, with the page's language.
struct TweakFilter {
    OptCategory category = OptCategory::all;
    QString status = QStringLiteral("all"); // "all", "enabled" or "disabled"
    QString search; // compared in lower case, never trimmed
    QString language = QStringLiteral("ko");
};

// A toggle tweak that is not in force. One-shot actions are never pending.
bool isPendingTweak(const TweakItem &item);

// Category first, then (toggles only) the status, then the search text in the title or the
// description in the filter's language. One-shot actions pass every status.
bool matchesTweakFilter(const TweakItem &item, const TweakFilter &filter);

// The header of the item's group: the Japanese or Chinese map for "ja"/"zh" (English for
// keys without an entry), English for "en", Korean for every other code.
QString tweakGroupTitle(const TweakItem &item, QStringView language);

// One row of the tweak list: a group header or a card.
struct TweakListRow {
    // A header's key is its group key and the how-many-th run of that group it opens
    // ("power#0", "power#1"); a card's key is its tweak id.
    QString key;
    TweakItemPtr item; // the card's tweak, or the first tweak under the header
    bool isHeader = false;
    bool gapBefore = false; // a header after an earlier group
};

// The headers and cards of the filtered list: a header above each run of one group, again
// each time a group comes back after another.
QList<TweakListRow> buildTweakRows(const TweakList &filtered);

// The items of the list that pass the filter, in order.
TweakList filterTweaks(const TweakList &items, const TweakFilter &filter);

} // namespace kelbrin
