// Shared pieces of the tweak engine's source files.
#pragma once

#include "process_runner.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace kelbrin::tweakengine {

// A step's program could not be started: the branch ends and applyTweak reports failure.
struct ProgramStartFailure : std::runtime_error {
    explicit ProgramStartFailure(const QString &program)
        : std::runtime_error("cannot start " + program.toStdString())
    { }
};

// A tool under the Windows system folder ("powercfg.exe" -> "C:\Windows\System32\powercfg.exe").
QString tool(QStringView fileName);
QString regPath();
QString powerShell();
// -NoProfile -Command and the script.
QStringList powerShellArguments(const QString &script);

// A step ran past its time limit and was ended: the branch ends and reports failure.
struct StepTimedOut : std::runtime_error {
    explicit StepTimedOut(const QString &program)
        : std::runtime_error("time limit passed: " + program.toStdString())
    { }
};

// Runs one step of a branch and waits for it up to the limit; throws ProgramStartFailure when
// the program cannot start and StepTimedOut when it ran past the limit. The exit code is the
// caller's to judge. A step that hands over starts a program that outlives it (a window of its
// own, Explorer) and leaves it its temporary folder.
QCoro::Task<ProcessResult> runStep(ProcessRunner &runner, QString program, QStringList arguments,
    int limitMs, bool handsOver = false);

// The branches of applyTweak. Each returns false when the id is not one of its own.
QCoro::Task<bool> applyRegistryTweak(ProcessRunner &runner, QString id, bool wanted);
QCoro::Task<bool> applyCommandTweak(ProcessRunner &runner, QString id, bool wanted);
// A one-shot action's own result; nullopt when the id is not a one-shot action.
QCoro::Task<std::optional<bool>> runOneShotAction(ProcessRunner &runner, QString id);

} // namespace kelbrin::tweakengine
