// The tweak catalogue's texts as plain rows for the kelbrin-tables tool.
#pragma once

#include "texts/text_table_rows.h"

namespace kelbrin {

// Table "opt_categories": one row per OptCategory, keyed by the value's name.
QList<TextTableRow> optCategoryTableRows();

// Table "tweaks": for each catalogue entry in display order, the rows "<id>.title" and
// "<id>.desc" (as the item's getters give them per language), "<id>.group" (the record's
// group headings; Japanese and Chinese show the English one) and "<id>.flags" (group key,
// category and the two flags, the same in every column).
QList<TextTableRow> tweakCatalogueTableRows();

} // namespace kelbrin
