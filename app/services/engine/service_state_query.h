// Reading the current state of services from the system into their records, in place. The
// query runs one PowerShell process; a service it does not answer for keeps its values (and
// stays unknown until some query answers).
#pragma once

#include "process_runner.h"
#include "services/service_item.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace kelbrin {

// How long the query may take; past it the query has no answer.
inline constexpr int kServiceQueryLimitMs = 20'000;

// Sets running, startType and stateKnown of every service the system reports. The exit code
// is not judged; empty or unreadable output, or a query past its limit, changes nothing. A
// service whose start type the answer does not name is marked unknown. Never throws.
QCoro::Task<void> queryServiceStates(ProcessRunner &runner, ServiceList services);

// The pieces of the query: its script, PowerShell's arguments and how its output is read.
QString serviceQueryScript(const ServiceList &services);
QStringList serviceQueryArguments(const ServiceList &services);
void applyServiceQueryOutput(const ServiceList &services, const QString &stdOut);

} // namespace kelbrin
