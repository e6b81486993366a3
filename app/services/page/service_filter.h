// What the services page lists and counts: the filter over the services list and the counts
// of the three start classes. No widgets.
#pragma once

#include "services/service_item.h"

#include <QString>

namespace kelbrin {

// The page's filters as the main window state holds them, with the page's language.
struct ServiceFilter {
    ServiceCategory category = ServiceCategory::general;
    QString status = QStringLiteral("all"); // "all", "enabled" or "disabled"
    QString search; // the raw text of the search field
    QString language = QStringLiteral("ko");
};

// The category first; then the status ("enabled" keeps every start type but disabled, demand
// included; "disabled" keeps only disabled; a service whose state is unknown passes neither);
// then the trimmed search text, without regard to case, in the localised name, the service
// name, the localised description or the localised note.
bool matchesServiceFilter(const ServiceItem &item, const ServiceFilter &filter);

// The items of the list that pass the filter, in order.
ServiceList filterServices(const ServiceList &services, const ServiceFilter &filter);

// How the services of the whole list start, whatever the filters: enabled (automatic, boot or
// system), demand and disabled. A service whose state is unknown counts in none of them.
struct ServiceCounts {
    int enabled = 0;
    int demand = 0;
    int disabled = 0;
    bool operator==(const ServiceCounts &) const = default;
};
ServiceCounts countServices(const ServiceList &services);

} // namespace kelbrin
