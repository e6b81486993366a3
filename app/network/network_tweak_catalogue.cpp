#include "network_catalogue.h"

namespace kelbrin {

NetworkTweakList buildNetworkTweakCatalogue()
{
    NetworkTweakList tweaks;
    return tweaks;
}

} // namespace kelbrin
