// What the setting-details dialog says about a network tweak: a four-language table for the
// game QoS tweaks, and for every other tweak its own description with the common
// recommendation.
#pragma once

#include "network_items.h"
#include "texts/setting_details.h"
#include "texts/text_table_rows.h"

#include <QStringView>

namespace kelbrin {

// The table's record when it has the id in the language ("ko", "en", "ja" or "zh"); otherwise
// the item's localised description, the common recommendation and no caution.
SettingDetails networkTweakDetails(const NetworkTweakItem &item, QStringView language);

// Table "network_details": per id "<id>.what", "<id>.recommendedFor", "<id>.caution", and the
// common recommendation as "common.recommendedFor".
QList<TextTableRow> networkDetailsTableRows();

} // namespace kelbrin
