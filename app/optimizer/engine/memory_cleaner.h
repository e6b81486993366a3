// Freeing physical memory on demand: one hidden PowerShell run that empties the working sets
// and the system's memory lists and reports the megabytes freed.
#pragma once

#include "process_runner.h"

#include <QCoroTask>
#include <QString>

namespace kelbrin {

struct MemoryCleanResult {
    int freedMb = 0; // 0 when nothing was freed or the output held no readable number
};

// How long the cleaner script may run; past it the run counts as freeing nothing.
inline constexpr int kMemoryCleanLimitMs = 120'000;

// Runs the cleaner script and reads what it freed. Never throws: any failure gives 0.
QCoro::Task<MemoryCleanResult> optimizeMemory(ProcessRunner &runner);

// The script and how its one line "SUCCESS=..;ELEVATED=..;FREED=<n>" is read: the last
// "FREED=" part decides, 0 when it is not a decimal integer or missing.
QString memoryCleanerScript();
MemoryCleanResult parseMemoryCleanerOutput(const QString &stdOut);

// The toasts of a run, the same Korean texts in every language: one when it starts, one with
// its result.
QString memoryCleanerStartText();
QString memoryCleanerResultText(const MemoryCleanResult &result);

} // namespace kelbrin
