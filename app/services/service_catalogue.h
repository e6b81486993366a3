// The services that the service manager lists, in display order.
#pragma once

#include "service_item.h"

namespace kelbrin {

// New records on every call, not yet read from the system. Reads nothing and never fails.
ServiceList buildServiceCatalogue();

} // namespace kelbrin
