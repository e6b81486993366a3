// The service texts as plain rows for the kelbrin-tables tool: what each language shows.
#pragma once

#include "service_item.h"
#include "texts/text_table_rows.h"

namespace kelbrin {

// Table "services": rows "<service>.name", "<service>.desc" and "<service>.note" per service.
QList<TextTableRow> serviceTableRows(const ServiceList &services);
// The same for the service catalogue.
QList<TextTableRow> serviceTableRows();

} // namespace kelbrin
