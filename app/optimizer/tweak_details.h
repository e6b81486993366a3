// What the setting-details dialog says about a tweak: a hand-written four-language table for
// the tweaks that need more than their description, and a record built from the entry itself
// for every other tweak.
#pragma once

#include "texts/setting_details.h"
#include "texts/text_table_rows.h"

#include <QStringList>
#include <QStringView>

namespace kelbrin {

class TweakItem;

// The table's record when it has the item's id and the code is "ko", "en", "ja" or "zh";
// otherwise a record built from the item: its localised description (with the note for machines
// below the memory threshold), the general recommendation and, for one-shot actions only, the
// general one-shot caution.
SettingDetails tweakDetails(const TweakItem &item, QStringView language);

// The ids of the hand-written table, in table order.
QStringList tweakDetailsIds();

// Table "tweak_details": per id, the rows "<id>.what", "<id>.recommendedFor" and, where the id
// has a caution, "<id>.caution".
QList<TextTableRow> tweakDetailsTableRows();

} // namespace kelbrin
