// The network texts as plain rows for the kelbrin-tables tool: what each language shows.
#pragma once

#include "network_items.h"
#include "texts/text_table_rows.h"

namespace kelbrin {

// Table "network_tweaks": rows "<id>.title" and "<id>.desc" per tweak.
QList<TextTableRow> networkTweakTableRows(const NetworkTweakList &tweaks);
QList<TextTableRow> networkTweakTableRows();
// The Japanese and Chinese tables themselves ("network_tweak_translations"), keyed like the
// rows above; their Korean and English cells are empty.
QList<TextTableRow> networkTweakTranslationTableRows();

// Table "adapter_properties": rows "<id>.title", "<id>.desc" and, for a choice property,
// "<id>.option.<n>" with the label each language shows for option n.
QList<TextTableRow> adapterPropertyTableRows(const AdapterPropertyList &properties);
QList<TextTableRow> adapterPropertyTableRows();

} // namespace kelbrin
