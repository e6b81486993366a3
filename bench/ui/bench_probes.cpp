#include "bench_probes.h"

#include "network/network_catalogue.h"
#include "optimizer/tweak_catalogue.h"
#include "services/service_catalogue.h"

namespace kelbrin {

TweakList BenchProbes::buildTweakCatalogue()
{
    return kelbrin::buildTweakCatalogue();
}

QCoro::Task<> BenchProbes::detectTweakStates(TweakList tweaks)
{
    // Every third toggle in force: a page with both states throughout.
    for (qsizetype i = 0; i < tweaks.size(); ++i)
        tweaks.at(i)->isApplied = !tweaks.at(i)->isAction && i % 3 == 0;
    co_return;
}

QCoro::Task<bool> BenchProbes::isProcessorMaxStateAt98()
{
    co_return false;
}

ServiceList BenchProbes::buildServiceCatalogue()
{
    return kelbrin::buildServiceCatalogue();
}

QCoro::Task<> BenchProbes::queryServiceStates(ServiceList services)
{
    for (qsizetype i = 0; i < services.size(); ++i) {
        const ServiceItemPtr &service = services.at(i);
        service->running = i % 2 == 0;
        service->startType = i % 4 == 0 ? ServiceStartType::disabled : ServiceStartType::demand;
        service->stateKnown = true;
    }
    co_return;
}

NetworkTweakList BenchProbes::buildNetworkTweakCatalogue()
{
    return kelbrin::buildNetworkTweakCatalogue();
}

AdapterPropertyList BenchProbes::buildAdapterPropertyCatalogue()
{
    return kelbrin::buildAdapterPropertyCatalogue();
}

QCoro::Task<> BenchProbes::queryNetworkTweakStates(NetworkTweakList tweaks)
{
    for (qsizetype i = 0; i < tweaks.size(); ++i) {
        tweaks.at(i)->applied = i % 2 == 0;
        tweaks.at(i)->stateKnown = true;
    }
    co_return;
}

QCoro::Task<> BenchProbes::queryAdapterSettings(AdapterPropertyList properties)
{
    for (const AdapterPropertyItemPtr &property : properties) {
        if (property->isToggle)
            property->toggleState = true;
        else if (property->optionsKo && !property->optionsKo->isEmpty())
            property->currentValue = property->optionsKo->first();
        property->stateKnown = true;
    }
    co_return;
}

} // namespace kelbrin
