// Sets one advanced property on every physical network adapter (software loopback and tunnel
// adapters are left alone) through one PowerShell script. A script ends with exit code 0 only
// when at least one adapter holds the new value afterwards, so a change that no adapter took
// is reported as a failure and leaves the item as it was. Nothing is probed afterwards.
// Nothing here throws to its caller or shows anything.
#pragma once

#include "network/network_items.h"
#include "process_runner.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kelbrin {

// The toggle script of an on/off property id, or nullopt for an id without a keyword. On
// switches the feature off on the adapters.
std::optional<QString> adapterToggleScript(QStringView id, bool on);

// The Korean option label that `value` stands for: an entry of optionsKo as it is, an entry of
// optionsEn as the Korean label at its index. nullopt for anything that is not one of the
// item's own option labels.
std::optional<QString> adapterTargetLabel(const AdapterPropertyItem &item, const QString &value);

// The value script that sets the property of `id` to the Korean option label `target`, or
// nullopt for an id that no adapter property fits.
std::optional<QString> adapterValueScript(QStringView id, const QString &target);

// How long a change may run: each adapter that takes the new value restarts; past the limit
// the change fails.
inline constexpr int kAdapterChangeLimitMs = 120'000;

// Switches the property (true: its feature off). Exit code 0 sets toggleState to `on` and
// yields true; an unknown id (no process runs), another exit code or a PowerShell that cannot
// start yields false and changes nothing.
QCoro::Task<bool> applyAdapterToggle(ProcessRunner &runner, AdapterPropertyItemPtr item, bool on);

// Sets the choice property to one of its option labels. Exit code 0 sets currentValue to the
// Korean label and yields true; a value that is not one of the item's labels or an unknown id
// (no process runs), another exit code or a PowerShell that cannot start yields false.
QCoro::Task<bool> applyAdapterValue(
    ProcessRunner &runner, AdapterPropertyItemPtr item, QString value);

} // namespace kelbrin
