// The tweak engine: command helpers, the state probe and the changes behind every tweak id.
// Every call takes the process runner to use; the runner must outlive the call. Nothing here
// throws to its caller, shows anything or keeps state between calls.
#pragma once

#include "optimizer/tweak_item.h"
#include "process_runner.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelbrin {

class TweakEngine
{
public:
    TweakEngine() = delete;

    // ---- Command helpers ----

    // How long one child process of the engine may take. Past its limit it ends with
    // everything it started and the step counts as failed: a registry or probe step reads
    // false or nothing, a change step ends its tweak's change as failed.
    static constexpr int kRegistryStepLimitMs = 10'000; // reg add, delete and query
    static constexpr int kProbeStepLimitMs = 20'000; // a tool whose output a probe reads
    static constexpr int kCommandStepLimitMs = 120'000; // a tool or script of a change
    static constexpr int kAppRemovalLimitMs = 600'000; // removing the preinstalled apps

    // One child process, waited for up to the limit; output decoded in the system code page.
    // A program that cannot start, or that ran past the limit, gives a result whose outcome
    // says so.
    static QCoro::Task<ProcessResult> runProcess(ProcessRunner &runner, QString program,
        QStringList arguments, int limitMs = kCommandStepLimitMs);
    // reg add/delete; true when reg exits with 0 (false also when reg cannot start).
    static QCoro::Task<bool> regAddValue(
        ProcessRunner &runner, QString key, QString name, QString type, QString data);
    static QCoro::Task<bool> regDeleteValue(ProcessRunner &runner, QString key, QString name);
    static QCoro::Task<bool> regDeleteKey(ProcessRunner &runner, QString key);
    // PowerShell with -NoProfile -Command and the script; true when it exits with 0.
    static QCoro::Task<bool> runPowerShell(ProcessRunner &runner, QString script);
    // The value's text as `reg query` prints it (last field of its line), or nullopt.
    static QCoro::Task<std::optional<QString>> regQueryValue(
        ProcessRunner &runner, QString key, QString name);
    // How regQueryValue reads reg's output.
    static std::optional<QString> parseRegQueryValue(QStringView output, QStringView name);
    // True when the text is n in decimal or "0x" and lower-case hexadecimal.
    static bool registryValueMatches(const std::optional<QString> &text, quint32 n);
    // True when the effect is switched off by its visual-effect defaults, nullopt when the
    // effect has none.
    static QCoro::Task<std::optional<bool>> readVisualEffectDefault(
        ProcessRunner &runner, QString effect);
    static QCoro::Task<bool> isWindows11(ProcessRunner &runner);
    // The machine's memory in whole GiB, 16 when it cannot be read.
    static int totalMemoryGb();
    // Rounds a byte count to whole GiB (halves away from zero); 16 for nullopt.
    static int memoryGbFromBytes(std::optional<quint64> totalBytes);
    // 'text' with single quotes doubled: the only way a value enters a script.
    static QString quoteSingle(QStringView text);

    // ---- State probe ----

    // Whether the tweak is in force now; false for one-shot ids, unknown ids and failures.
    static QCoro::Task<bool> isTweakApplied(ProcessRunner &runner, QString id);
    // Probes every item in turn and marks the memory tweak on machines under 16 GB.
    static QCoro::Task<void> detectTweakStates(ProcessRunner &runner, TweakList items);
    // The same with a given memory size (whole GiB).
    static QCoro::Task<void> detectTweakStates(
        ProcessRunner &runner, TweakList items, int memoryGb);
    // Whether the active power scheme limits the processor to 98 %.
    static QCoro::Task<bool> isProcessorMaxStateAt98(ProcessRunner &runner);
    // Writes the processor's maximum state of the active scheme (98 % or 100 %) on mains and
    // on battery, then re-activates the scheme. True when all three commands succeeded; a
    // command that cannot start ends the run.
    static QCoro::Task<bool> setThermalLimit(ProcessRunner &runner, bool limitTo98);

    // ---- Engine ----

    // Applies (true) or reverts (false) the tweak. One-shot ids run their action and give its
    // result; every other id gives whether the state read afterwards equals the request.
    // False when a step's program cannot start.
    static QCoro::Task<bool> applyTweak(ProcessRunner &runner, QString id, bool wanted);
    // The three visual-effect writes of an effect.
    static QCoro::Task<void> setVisualEffectFlag(
        ProcessRunner &runner, QString effect, bool enable);
    // Removes the preinstalled apps for every user; true when PowerShell exits with 0.
    static QCoro::Task<bool> removePreinstalledApps(ProcessRunner &runner);

    // The ids the engine knows, by kind.
    static const QStringList &oneShotIds();
    static const QStringList &registryToggleIds();
    static const QStringList &commandToggleIds();
};

} // namespace kelbrin
