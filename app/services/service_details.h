// What the setting-details dialog says about a service: a hand-written four-language table
// for a few services, and for every other one an explanation built from its own texts with
// the caution of its group.
#pragma once

#include "service_item.h"
#include "texts/setting_details.h"
#include "texts/text_table_rows.h"

#include <QStringList>

namespace kelbrin {

// The table's record when it holds the service and the code is "ko", "en", "ja" or "zh".
// Otherwise: the localised description followed by the service name in parentheses, the
// note (or a general recommendation when the service has none) and serviceCaution.
SettingDetails serviceDetails(const ServiceItem &item, QStringView language);

// The caution of the service's group in the language, or empty when it has none. The name
// is compared exactly, case included.
QString serviceCaution(QStringView serviceName, QStringView language);

// The services of the hand-written table, in table order.
QStringList serviceDetailsNames();

// Table "service_details": per service, the rows "<name>.what", "<name>.recommendedFor" and,
// where it has one, "<name>.caution".
QList<TextTableRow> serviceDetailsTableRows();

} // namespace kelbrin
