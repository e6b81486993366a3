#include "system_catalogue_probes.h"

#include "network/engine/network_state_queries.h"
#include "network/network_catalogue.h"
#include "optimizer/engine/tweak_engine.h"
#include "optimizer/tweak_catalogue.h"
#include "services/engine/service_state_query.h"
#include "services/service_catalogue.h"

namespace kelbrin {

TweakList SystemCatalogueProbes::buildTweakCatalogue()
{
    return kelbrin::buildTweakCatalogue();
}

QCoro::Task<> SystemCatalogueProbes::detectTweakStates(TweakList tweaks)
{
    return TweakEngine::detectTweakStates(m_runner, std::move(tweaks));
}

QCoro::Task<bool> SystemCatalogueProbes::isProcessorMaxStateAt98()
{
    return TweakEngine::isProcessorMaxStateAt98(m_runner);
}

ServiceList SystemCatalogueProbes::buildServiceCatalogue()
{
    return kelbrin::buildServiceCatalogue();
}

QCoro::Task<> SystemCatalogueProbes::queryServiceStates(ServiceList services)
{
    return kelbrin::queryServiceStates(m_runner, std::move(services));
}

NetworkTweakList SystemCatalogueProbes::buildNetworkTweakCatalogue()
{
    return kelbrin::buildNetworkTweakCatalogue();
}

AdapterPropertyList SystemCatalogueProbes::buildAdapterPropertyCatalogue()
{
    return kelbrin::buildAdapterPropertyCatalogue();
}

QCoro::Task<> SystemCatalogueProbes::queryNetworkTweakStates(NetworkTweakList tweaks)
{
    return kelbrin::queryNetworkTweakStates(m_runner, std::move(tweaks));
}

QCoro::Task<> SystemCatalogueProbes::queryAdapterSettings(AdapterPropertyList properties)
{
    return kelbrin::queryAdapterSettings(m_runner, std::move(properties));
}

} // namespace kelbrin
