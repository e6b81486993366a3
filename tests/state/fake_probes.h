// Catalogue probes for the state tests: fixed catalogues, answers that can be held back, and
// a log of when each probe started and finished.
#pragma once

#include "state/catalogue_probes.h"

#include <QCoroSignal>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace kelbrin {

// What held probes wait on. It keeps no open state: opening wakes the probes waiting at that
// moment, and one that starts later with hold set waits for the next opening.
class ProbeGate : public QObject
{
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

class FakeProbes final : public CatalogueProbes
{
public:
    TweakList tweakCatalogue;
    ServiceList serviceCatalogue;
    NetworkTweakList networkCatalogue;
    AdapterPropertyList adapterCatalogue;
    // Ids reported as applied; an item whose id is missing here is set to not applied.
    QSet<QString> appliedTweaks;
    bool at98 = false;
    // Read once as each step starts, so clearing it later doesn't free a probe already waiting;
    // only the gate does.
    bool hold = false;
    ProbeGate gate;
    QStringList events;

    TweakList buildTweakCatalogue() override { return tweakCatalogue; }
    ServiceList buildServiceCatalogue() override { return serviceCatalogue; }
    NetworkTweakList buildNetworkTweakCatalogue() override { return networkCatalogue; }
    AdapterPropertyList buildAdapterPropertyCatalogue() override { return adapterCatalogue; }

    // The states are written after the step, so items keep their old state while the gate holds
    // the probe.
    QCoro::Task<> detectTweakStates(TweakList tweaks) override
    {
        co_await step(QStringLiteral("tweaks"));
        for (const TweakItemPtr &item : tweaks)
            item->isApplied = appliedTweaks.contains(item->id);
    }
    // Answers at once: it is neither held nor logged.
    QCoro::Task<bool> isProcessorMaxStateAt98() override { co_return at98; }
    QCoro::Task<> queryServiceStates(ServiceList services) override
    {
        co_await step(QStringLiteral("services"));
        for (const ServiceItemPtr &service : services) {
            service->startType = ServiceStartType::demand;
            service->stateKnown = true;
        }
    }
    QCoro::Task<> queryNetworkTweakStates(NetworkTweakList) override
    {
        co_await step(QStringLiteral("network"));
    }
    QCoro::Task<> queryAdapterSettings(AdapterPropertyList) override
    {
        co_await step(QStringLiteral("adapters"));
    }

private:
    // Takes the name by value because the coroutine uses it again after waiting. Probes run in
    // turn log "tweaks started", "tweaks finished", "services started"; overlapping ones log two
    // starts in a row.
    QCoro::Task<> step(QString name)
    {
        events << name + QStringLiteral(" started");
        if (hold)
            co_await qCoro(&gate, &ProbeGate::opened);
        events << name + QStringLiteral(" finished");
    }
};

} // namespace kelbrin
