// Puts a network tweak in force or takes it back through one PowerShell script chosen by the
// tweak's id. The item's applied flag follows the script's exit code; nothing is probed
// afterwards. Nothing here throws to its caller or shows anything.
#pragma once

#include "network/network_items.h"
#include "process_runner.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelbrin {

// The script of a tweak id for on (true) or off (false); nullopt for an id without one.
// A script ends with exit code 0 when its checked steps succeeded and 1 when one failed.
std::optional<QString> networkTweakScript(QStringView id, bool on);

// PowerShell's arguments for the network scripts: -NoProfile -NonInteractive -WindowStyle
// Hidden -Command and the script.
QStringList networkPowerShellArguments(const QString &script);

// How long a script may run (the QoS policies wait for gpupdate); past it the change fails.
inline constexpr int kNetworkTweakLimitMs = 120'000;

// Runs the id's script. Exit code 0 sets `applied` to `on` and yields true; an id without a
// script (no process runs), another exit code or a PowerShell that cannot start leaves the
// item as it was and yields false.
QCoro::Task<bool> applyNetworkTweak(ProcessRunner &runner, NetworkTweakItemPtr item, bool on);

} // namespace kelbrin
