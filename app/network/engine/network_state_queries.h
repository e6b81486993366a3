// Reading the current state of network tweaks and adapter properties from the system into
// their records, in place. Each query runs one PowerShell process; an item the
// query does not answer for keeps its values (and stays unknown until some query answers).
#pragma once

#include "network/network_items.h"
#include "process_runner.h"

#include <QCoroTask>
#include <QString>

namespace kelbrin {

// How long each query may take; past it the query has no answer and changes nothing.
inline constexpr int kNetworkQueryLimitMs = 20'000;

// Sets applied and stateKnown of every tweak whose id the network script reports. Only a
// run that exits with 0 and prints a JSON object counts. Never throws.
QCoro::Task<void> queryNetworkTweakStates(ProcessRunner &runner, NetworkTweakList tweaks);
// Sets toggleState (on/off properties) or currentValue (choice properties) and stateKnown of
// every property whose id the adapter script reports. Only a run that exits with 0 and
// prints a JSON object counts. Never throws.
QCoro::Task<void> queryAdapterSettings(ProcessRunner &runner, AdapterPropertyList properties);

// The pieces of the queries: their scripts and how their output is read.
QString networkTweakQueryScript();
QString adapterQueryScript();
void applyNetworkTweakQueryResult(const NetworkTweakList &tweaks, const ProcessResult &result);
void applyAdapterQueryResult(const AdapterPropertyList &properties, const ProcessResult &result);

} // namespace kelbrin
