#include "network_catalogue.h"

namespace kelbrin {

AdapterPropertyList buildAdapterPropertyCatalogue()
{
    AdapterPropertyList properties;
    return properties;
}

} // namespace kelbrin
