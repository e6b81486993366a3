// Runs the engines' real code against a fake system, so that every script they hand to
// PowerShell reaches the collector: each with the whole catalogue, and each place where a
// catalogue or system value enters a script with a value of the test's choosing.
#pragma once

#include "script_collector.h"

namespace kelbrin::testing {

// Every tweak on and off and its probe (on Windows 10 and 11), the one-shot actions, the
// preinstalled-app removal, the processor limit, every service with every start type and the
// service query, every network tweak on and off, every adapter property with every option
// label, the network queries and reset, the memory cleaner, every cleaner category scanned and
// cleaned, and the terminal's environment refresh.
void driveEveryEngine(ScriptCollector &collector);

// The places where a value enters a script, each run with `value` in place of the catalogue or
// system value: a service's name (start types and the query), an adapter property's option
// label, the SystemDrive folder of the upgrade leftovers, a preinstalled-app pattern and a
// repair tool's file name. `scratchFolder` is an empty folder the run may fill. Gives the places
// it ran, each of which must have produced a script. A blank SystemDrive means the standard
// drive, so a blank value leaves the upgrade leftovers out; a service name that the start-type
// engine refuses leaves the start types out.
QStringList driveWithValue(
    ScriptCollector &collector, const QString &value, const QString &scratchFolder);

} // namespace kelbrin::testing
