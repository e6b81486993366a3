// The tweak catalogue's texts as plain rows for the kelbrin-tables tool.
#pragma once

#include "texts/text_table_rows.h"

namespace kelbrin {

// Table "opt_categories": one row per OptCategory, keyed by the value's name.
QList<TextTableRow> optCategoryTableRows();

} // namespace kelbrin
