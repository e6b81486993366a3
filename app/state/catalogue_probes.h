// What the main window state needs to build the catalogues and read their state from the
// system. The real implementation runs the engines; tests hand in their own.
#pragma once

#include "network/network_items.h"
#include "optimizer/tweak_item.h"
#include "services/service_item.h"

#include <QCoroTask>

namespace kelbrin {

class CatalogueProbes
{
public:
    virtual ~CatalogueProbes() = default;

    virtual TweakList buildTweakCatalogue() = 0;
    // Sets each tweak's applied state, and disables tweaks the machine is too weak for, in place.
    virtual QCoro::Task<> detectTweakStates(TweakList tweaks) = 0;
    virtual QCoro::Task<bool> isProcessorMaxStateAt98() = 0;

    virtual ServiceList buildServiceCatalogue() = 0;
    virtual QCoro::Task<> queryServiceStates(ServiceList services) = 0;

    virtual NetworkTweakList buildNetworkTweakCatalogue() = 0;
    virtual AdapterPropertyList buildAdapterPropertyCatalogue() = 0;
    virtual QCoro::Task<> queryNetworkTweakStates(NetworkTweakList tweaks) = 0;
    virtual QCoro::Task<> queryAdapterSettings(AdapterPropertyList properties) = 0;
};

} // namespace kelbrin
