// The service texts as plain rows for the kelbrin-tables tool: what each language shows.
#pragma once

#include "service_item.h"
#include "texts/text_table_rows.h"

namespace kelbrin {

// Table "services": rows "<service>.name", "<service>.desc" and "<service>.note" per service.
QList<TextTableRow> serviceTableRows(const ServiceList &services);
// The same for the service catalogue.
QList<TextTableRow> serviceTableRows();
// The Japanese and Chinese tables themselves ("service_translations"), keyed like the rows
// above; their Korean and English cells are empty.
QList<TextTableRow> serviceTranslationTableRows();

} // namespace kelbrin
