// The network tweaks and adapter properties that the network page lists, in display order.
#pragma once

#include "network_items.h"

namespace kelbrin {

// New records on every call, not yet read from the system. Read nothing and never fail.
NetworkTweakList buildNetworkTweakCatalogue();
AdapterPropertyList buildAdapterPropertyCatalogue();

} // namespace kelbrin
