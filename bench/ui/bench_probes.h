// The catalogue probes of the benchmark: the full real catalogues with a fixed mix of states,
// answered at once, so every run measures the same screens.
#pragma once

#include "state/catalogue_probes.h"

namespace kelbrin {

class BenchProbes final : public CatalogueProbes
{
public:
    TweakList buildTweakCatalogue() override;
    QCoro::Task<> detectTweakStates(TweakList tweaks) override;
    QCoro::Task<bool> isProcessorMaxStateAt98() override;
    ServiceList buildServiceCatalogue() override;
    QCoro::Task<> queryServiceStates(ServiceList services) override;
    NetworkTweakList buildNetworkTweakCatalogue() override;
    AdapterPropertyList buildAdapterPropertyCatalogue() override;
    QCoro::Task<> queryNetworkTweakStates(NetworkTweakList tweaks) override;
    QCoro::Task<> queryAdapterSettings(AdapterPropertyList properties) override;
};

} // namespace kelbrin
