// Reading the current state of services, network tweaks and adapter properties from the
// system into their records, in place. Each query runs one PowerShell process; an item the
// query does not answer for keeps its values (and stays unknown until some query answers).
#pragma once

#include "network/network_items.h"
#include "process_runner.h"
#include "services/service_item.h"

#include <QCoroTask>
#include <QString>

namespace kelbrin {

// Sets running, startType and stateKnown of every service the system reports. The exit code
// is not judged; empty or unreadable output changes nothing. Never throws.
QCoro::Task<void> queryServiceStates(ProcessRunner &runner, ServiceList services);
// Sets applied and stateKnown of every tweak whose id the network script reports. Only a
// run that exits with 0 and prints a JSON object counts. Never throws.
QCoro::Task<void> queryNetworkTweakStates(ProcessRunner &runner, NetworkTweakList tweaks);
// Sets toggleState (on/off properties) or currentValue (choice properties) and stateKnown of
// every property whose id the adapter script reports. Only a run that exits with 0 and
// prints a JSON object counts. Never throws.
QCoro::Task<void> queryAdapterSettings(ProcessRunner &runner, AdapterPropertyList properties);

// The pieces of the queries: their scripts and how their output is read.
QString serviceQueryScript(const ServiceList &services);
QString networkTweakQueryScript();
QString adapterQueryScript();
void applyServiceQueryOutput(const ServiceList &services, const QString &stdOut);
void applyNetworkTweakQueryResult(const NetworkTweakList &tweaks, const ProcessResult &result);
void applyAdapterQueryResult(const AdapterPropertyList &properties, const ProcessResult &result);

} // namespace kelbrin
