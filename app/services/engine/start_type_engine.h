// Changing how a Windows service starts, then reading back what the system really did.
#pragma once

#include "process_runner.h"
#include "services/service_item.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

namespace kelbrin {

// The pause between the change and the re-read, so the service manager has settled.
inline constexpr int kServiceReReadDelayMs = 300;

// How long each process of a change may take: the PowerShell script that writes the start
// type, and net, which waits for the service (and those that depend on it) to stop or start.
// A process past its limit ends with everything it started, and the change counts as failed.
inline constexpr int kStartTypeScriptLimitMs = 60'000;
inline constexpr int kServiceControlLimitMs = 90'000;

// How the engine pauses. The real one waits on a timer without blocking the UI thread; tests
// hand in one that records the pause and returns at once.
using ServicePause = std::function<QCoro::Task<>(int ms)>;
QCoro::Task<> pauseOnTimer(int ms);

// Stores the requested start type in the item at once, so every view shows it while the
// change runs; then writes the service's registry Start value, calls Set-Service and
// sc.exe config in one PowerShell process, stops (disabled, with /y) or starts (every other
// type) the service through net, pauses and re-reads the service.
//
// True only when the re-read reports the requested start type and no process ran past its
// limit. A service name that could reach another registry key (empty, blank, holding "\",
// "/" or "..") is refused before anything runs or changes. When PowerShell cannot be started
// nothing has changed, and the item gets its previous start type back. When the
// re-read has no answer for the service the item keeps its previous start type and running
// flag and is marked unknown: the requested type is never shown as if it had been set.
// Never throws.
QCoro::Task<bool> setServiceStartType(ProcessRunner &runner, ServiceItemPtr item,
    ServiceStartType type, ServicePause pause = pauseOnTimer);
// On: automatic start; off: disabled.
QCoro::Task<bool> toggleService(
    ProcessRunner &runner, ServiceItemPtr item, bool on, ServicePause pause = pauseOnTimer);
// Reads the one service's running flag and start type from the system into the item. True
// when the system answered for it; otherwise the item is left as it was.
QCoro::Task<bool> refreshService(ProcessRunner &runner, ServiceItemPtr item);

// The pieces of a change: the PowerShell script (the service name enters it only as quoted
// literals) and the arguments of net.
QString startTypeScript(const QString &serviceName, ServiceStartType type);
// A name Windows could give a service: not blank, no path separator, no "..".
bool isPlainServiceName(const QString &serviceName);
QStringList netArguments(const QString &serviceName, ServiceStartType type);

} // namespace kelbrin
