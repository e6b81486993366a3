// The catalogue probes of the running app: the real catalogues, read from the system through
// the app's process runner.
#pragma once

#include "catalogue_probes.h"

namespace kelbrin {

class ProcessRunner;

class SystemCatalogueProbes final : public CatalogueProbes
{
public:
    explicit SystemCatalogueProbes(ProcessRunner &runner)
        : m_runner(runner)
    { }

    TweakList buildTweakCatalogue() override;
    QCoro::Task<> detectTweakStates(TweakList tweaks) override;
    QCoro::Task<bool> isProcessorMaxStateAt98() override;
    ServiceList buildServiceCatalogue() override;
    QCoro::Task<> queryServiceStates(ServiceList services) override;
    NetworkTweakList buildNetworkTweakCatalogue() override;
    AdapterPropertyList buildAdapterPropertyCatalogue() override;
    QCoro::Task<> queryNetworkTweakStates(NetworkTweakList tweaks) override;
    QCoro::Task<> queryAdapterSettings(AdapterPropertyList properties) override;

private:
    ProcessRunner &m_runner;
};

} // namespace kelbrin
