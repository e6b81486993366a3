// The tweaks that run system tools other than plain registry writes, and the one-shot actions.
#include "engine_internal.h"
#include "tweak_engine.h"
#include "tweak_scripts.h"
#include "tweak_settings.h"

#include "system_paths.h"

namespace kelbrin {

using namespace tweakengine;
namespace ts = tweaksettings;

namespace {

// One step of a command toggle. Programs run through runStep (a program that cannot start
// ends the branch); the registry and PowerShell helpers report failure and the next step runs.
struct Step {
    // The kind decides which fields runSteps reads. Only run uses program and handsOver; the other
    // kinds go to TweakEngine helpers that pick reg.exe or PowerShell themselves, so their program
    // stays empty. Arguments are read by position, so the order given below must match the
    // builders.
    enum class Kind { run, regAdd, regDeleteValue, regDeleteKey, powerShell, removeApps };
    Kind kind;
    QString program; // run
    QStringList arguments; // run: its arguments; regAdd: key, name, type, data;
                           // regDeleteValue: key, name; regDeleteKey: key; powerShell: script
    bool handsOver = false; // run: it starts a program that outlives it
};

Step run(QString program, QStringList arguments)
{
    return { Step::Kind::run, std::move(program), std::move(arguments) };
}

// A run whose program starts another that outlives it and inherits its environment: the
// temporary folder made for it stays for the program it started.
Step handOver(QString program, QStringList arguments)
{
    return { Step::Kind::run, std::move(program), std::move(arguments), true };
}

// The data stays text because it ends up as an argument of reg.exe, so numbers are written as
// decimal strings such as "4".
Step dword(QStringView key, QStringView name, const QString &data)
{
    return { Step::Kind::regAdd, {},
        { key.toString(), name.toString(), ts::regDword.toString(), data } };
}

Step deleteValue(QStringView key, QStringView name)
{
    return { Step::Kind::regDeleteValue, {}, { key.toString(), name.toString() } };
}

Step deleteKey(QStringView key)
{
    return { Step::Kind::regDeleteKey, {}, { key.toString() } };
}

Step powerShellStep(const QString &script)
{
    return { Step::Kind::powerShell, {}, { script } };
}

// Picks the text for the wanted direction: number(on, "2", "0") gives "2" when the tweak is
// applied and "0" when it is reverted.
QString number(bool on, const char *enable, const char *revert)
{
    return QString::fromLatin1(on ? enable : revert);
}

QString serviceKey(const char *service)
{
    return ts::servicesKey.toString() + QLatin1Char('\\') + QLatin1String(service);
}

// Explorer is ended and started again so a shell setting takes effect.
QList<Step> explorerRestart()
{
    // The order matters: the running shell must be gone before the script brings it back. If
    // taskkill finds no Explorer it only exits with an error code, which does not keep the second
    // step from running. That step hands over because the new Explorer outlives the PowerShell
    // process that started it.
    return { run(tool(u"taskkill.exe"), { "/f", "/im", "explorer.exe" }),
        handOver(powerShell(), powerShellArguments(tweakscripts::explorerRestartScript())) };
}

// The value names "content_delivery" sets to 0 after recreating its key.
const QStringList &contentDeliveryValues()
{
    // Built on first use and kept for the life of the program, so returning a reference is valid.
    static const QStringList names = { ts::contentDeliveryAllowed.toString(),
        "OemPreInstalledAppsEnabled", "PreInstalledAppsEnabled", "PreInstalledAppsEverEnabled",
        "SilentInstalledAppsEnabled", "SubscribedContentEnabled", "SystemPaneSuggestionsEnabled",
        "SoftLandingEnabled", "FeatureManagementEnabled", ts::rotatingLockScreenOverlay.toString(),
        "SubscribedContent-338388Enabled" };
    return names;
}

QList<Step> powerPlanSteps(bool on)
{
    const QString powercfg = tool(u"powercfg.exe");
    const QString guid = ts::powerPlanGuid.toString();
    if (!on) // back to Balanced; the engine's plan stays installed
        return { run(powercfg, { "-setactive", "381b4222-f694-41f0-9685-ff5bb260df2e" }) };
    // Each step relies on the one before. The old copy is deleted first so the fixed GUID is free
    // for the duplicate; on a first run there is nothing to delete, and the error exit is ignored
    // by runSteps. The plan is named once it exists and activated last.
    return {
        run(powercfg, { "/d", guid }),
        // A copy of the hidden Ultimate Performance scheme under the engine's GUID.
        run(powercfg, { "/duplicatescheme", "e9a42b02-d5df-448d-aa00-03f14749eb61", guid }),
        run(powercfg,
            { "/changename", guid, ts::powerPlanName.toString(),
                "Ultimate Performance with no core parking, set up by Kelbrin." }),
        run(powercfg, { "-setactive", guid }),
    };
}

QList<Step> contentDeliverySteps(bool on)
{
    // Reverting writes this one value and leaves the others in the key as they are.
    if (!on)
        return { dword(ts::contentDeliveryKey, ts::contentDeliveryAllowed, "1") };
    // The key is deleted and created again before anything is written to it, since a later delete
    // would take the new values along. The zeros follow as steps 4 to 14: three steps here plus
    // the eleven names of contentDeliveryValues.
    QList<Step> steps = {
        deleteKey(ts::contentDeliveryKey),
        run(regPath(), { "add", ts::contentDeliveryKey.toString() }),
        powerShellStep(tweakscripts::contentDeliveryCleanupScript()),
    };
    for (const QString &name : contentDeliveryValues())
        steps << dword(ts::contentDeliveryKey, name, "0");
    return steps;
}

QList<Step> windowsUpdateSteps(bool on)
{
    const QString sc = tool(u"sc.exe");
    const QString net = tool(u"net.exe");
    // The start types are changed before the service is stopped, so that it is already disabled
    // when it goes down. sc.exe expects "start=" and its value as two separate arguments. The /y
    // answers the prompt net.exe shows when dependent services must stop too; nobody is there to
    // answer it.
    if (on) {
        return { dword(ts::windowsUpdateAuKey, u"NoAutoUpdate", "1"),
            dword(serviceKey("wuauserv"), u"Start", "4"),
            dword(serviceKey("UsoSvc"), u"Start", "4"),
            dword(serviceKey("WaaSMedicSvc"), u"Start", "4"),
            run(sc, { "config", "wuauserv", "start=", "disabled" }),
            run(net, { "stop", "wuauserv", "/y" }) };
    }
    // The start type has to be restored before the last step, because Windows refuses to start a
    // disabled service. The policy value is deleted rather than set to 0, so no policy remains.
    return { deleteValue(ts::windowsUpdateAuKey, u"NoAutoUpdate"),
        dword(serviceKey("wuauserv"), u"Start", "2"), dword(serviceKey("UsoSvc"), u"Start", "3"),
        dword(serviceKey("WaaSMedicSvc"), u"Start", "3"),
        run(sc, { "config", "wuauserv", "start=", "auto" }), run(net, { "start", "wuauserv" }) };
}

// The steps of a command toggle; empty for a direction that does nothing.
QList<Step> commandSteps(const QString &id, bool on, bool windows11)
{
    const QString fsutil = tool(u"fsutil.exe");
    if (id == u"power_plan")
        return powerPlanSteps(on);
    if (id == u"dynamic_tick") {
        const QString option = ts::dynamicTickOption.toString();
        // Reverting removes the boot entry's option instead of writing "no", which leaves the
        // choice to Windows again. If the option was never set, bcdedit only reports an error
        // exit, and that is not judged.
        return { on ? run(tool(u"bcdedit.exe"), { "/set", option, "yes" })
                    : run(tool(u"bcdedit.exe"), { "/deletevalue", option }) };
    }
    if (id == u"memory_allotment")
        return { run(fsutil, { "behavior", "set", "memoryusage", on ? "2" : "1" }) };
    if (id == u"msi_mode")
        return { powerShellStep(tweakscripts::interruptScript(on ? 1 : 0)) };
    if (id == u"disable_bg_apps") {
        // Windows 11 gets a script that marks each app's own subkey; earlier systems get three
        // global values. Those do not share one polarity: applying writes 2, 1 and 0, reverting
        // writes 0, 0 and 1.
        if (windows11)
            return { powerShellStep(tweakscripts::backgroundAppsScript(on ? 1 : 0)) };
        return { dword(ts::appPrivacyPolicyKey, ts::letAppsRunInBackground, number(on, "2", "0")),
            dword(ts::backgroundAccessKey, ts::globalUserDisabled, number(on, "1", "0")),
            dword(ts::searchKey, ts::backgroundAppGlobalToggle, number(on, "0", "1")) };
    }
    if (id == u"content_delivery")
        return contentDeliverySteps(on);
    if (id == u"delete_bloatware") {
        // An empty list makes runSteps do nothing, and applyCommandTweak still returns true
        // because the id is known.
        if (!on)
            return {};
        // The step carries no data. removePreinstalledApps builds its own script and uses a
        // longer-running job's own limit, kAppRemovalLimitMs, in place of the usual step limit.
        return { Step { Step::Kind::removeApps, {}, {} } };
    }
    if (id == u"block_windows_update")
        return windowsUpdateSteps(on);
    if (id == u"hibernate_mode") {
        const QString powercfg = tool(u"powercfg.exe");
        // The sense is inverted: a wanted tweak turns hibernation off, and reverting turns it on.
        // The hibernation file script belongs to the off direction alone and comes after powercfg,
        // which has to release the file first.
        if (!on)
            return { run(powercfg, { "-h", "on" }),
                dword(ts::powerKey, ts::hibernateEnabled, "1") };
        return { run(powercfg, { "-h", "off" }), dword(ts::powerKey, ts::hibernateEnabled, "0"),
            powerShellStep(tweakscripts::hiberfileRemovalScript()) };
    }
    if (id == u"file_system_adv_opt") {
        if (!on)
            return {};
        return { run(fsutil, { "behavior", "set", "disable8dot3", "1" }),
            run(fsutil, { "behavior", "set", "disabledeletenotify", "0" }), // TRIM on
            dword(ts::fileSystemKey, u"NtfsDisableLastAccessUpdate", "1") };
    }
    if (id == u"network_ttl_mtu_opt") {
        if (!on)
            return {};
        return { dword(ts::tcpipParametersKey, u"DefaultTTL", "64"),
            dword(ts::tcpipParametersKey, u"EnablePMTUDiscovery", "1"),
            dword(ts::tcpipParametersKey, u"Tcp1323Opts", "1"),
            dword(ts::tcpipParametersKey, u"MaxUserPort", "65535"),
            run(tool(u"netsh.exe"), { "int", "tcp", "set", "global", "autotuninglevel=normal" }) };
    }
    if (id == u"classic_context_menu") {
        // This uses reg.exe directly because regAddValue always passes /v with a name, while /ve
        // addresses the key's default value. Explorer is restarted in both directions, after the
        // registry change, so that the new shell reads it.
        QList<Step> steps
            = { on ? run(regPath(),
                    { "add", ts::classicMenuServerKey.toString(), "/ve", "/d", "", "/f" })
                   : deleteKey(ts::classicMenuClsidKey) };
        return steps + explorerRestart();
    }
    return {};
}

// The list is taken by value so that the coroutine owns it while suspended. The runner is only
// referenced and must outlive the task. Steps run strictly one after another, which the step lists
// above depend on.
QCoro::Task<void> runSteps(ProcessRunner &runner, QList<Step> steps)
{
    for (const Step &step : steps) {
        const QStringList &a = step.arguments;
        switch (step.kind) {
        case Step::Kind::run:
            // The returned exit code is dropped on purpose of the lists above, where some steps
            // may fail harmlessly. A failed start or a time-out is thrown by runStep and leaves
            // the loop, so later steps do not run.
            co_await runStep(
                runner, step.program, a, TweakEngine::kCommandStepLimitMs, step.handsOver);
            break;
        case Step::Kind::regAdd:
            co_await TweakEngine::regAddValue(runner, a.at(0), a.at(1), a.at(2), a.at(3));
            break;
        case Step::Kind::regDeleteValue:
            co_await TweakEngine::regDeleteValue(runner, a.at(0), a.at(1));
            break;
        case Step::Kind::regDeleteKey:
            co_await TweakEngine::regDeleteKey(runner, a.at(0));
            break;
        case Step::Kind::powerShell:
            co_await TweakEngine::runPowerShell(runner, a.at(0));
            break;
        case Step::Kind::removeApps:
            co_await TweakEngine::removePreinstalledApps(runner);
            break;
        }
    }
}

// How a one-shot action runs: a detached launch, or processes that are waited for.
struct OneShot {
    bool detached = false;
    QList<Step> steps; // Kind::run, or Kind::powerShell for the helper call
    // Selects what runOneShotAction returns after waiting: true regardless of exit codes, true if
    // at least one run step succeeded, or the outcome of the last run step.
    enum class Result { started, anyExitZero, lastExitZero } result = Result::started;
};

std::optional<OneShot> oneShot(const QString &id)
{
    // A detached action holds exactly one step; runOneShotAction starts only the first.
    const auto launch = [](QString program, QStringList arguments) {
        return OneShot { true, { run(std::move(program), std::move(arguments)) } };
    };
    const auto script = [](const QString &text) {
        return OneShot { false, { run(powerShell(), powerShellArguments(text)) } };
    };
    // The script opens a PowerShell window of its own, which runs on after it.
    const auto window = [](const QString &text) {
        return OneShot { false, { handOver(powerShell(), powerShellArguments(text)) } };
    };
    if (id == u"refresh_system") {
        QList<Step> steps = { run(tool(u"ie4uinit.exe"), { "-ClearIconCache" }) };
        // Three processes count here: ie4uinit, taskkill and PowerShell. One success is enough, so
        // a missing Explorer does not turn the whole refresh into a failure.
        return OneShot { false, steps + explorerRestart(), OneShot::Result::anyExitZero };
    }
    if (id == u"run_sfc")
        return window(tweakscripts::repairWindowScript("sfc.exe", "/scannow"));
    if (id == u"run_dism")
        return window(
            tweakscripts::repairWindowScript("dism.exe", "/online /cleanup-image /restorehealth"));
    if (id == u"run_chkdsk")
        return window(tweakscripts::repairWindowScript("chkdsk.exe", "/f /r /x"));
    if (id == u"restart_audio_service")
        return script(tweakscripts::audioRestartScript());
    // Unlike script(), this goes through runPowerShell, which hands back a bool that is ignored
    // and does not throw ProgramStartFailure or StepTimedOut.
    if (id == u"restart_graphics_driver")
        return OneShot { false, { powerShellStep(tweakscripts::graphicsRestartScript()) } };
    if (id == u"gpupdate_policy")
        return OneShot { false, { run(tool(u"gpupdate.exe"), { "/force" }) },
            OneShot::Result::lastExitZero };
    if (id == u"open_mouse_settings")
        return launch(tool(u"control.exe"), { "main.cpl" });
    if (id == u"open_keyboard_settings")
        return launch(tool(u"control.exe"), { "keyboard" });
    // Explorer lives in the Windows folder itself and not in System32, so tool() would build the
    // wrong path. It opens the ms-settings address with the Settings app.
    if (id == u"open_theme_settings")
        return launch(windowsFolderProgram(u"explorer.exe"), { "ms-settings:personalization" });
    if (id == u"open_search_settings")
        return launch(windowsFolderProgram(u"explorer.exe"), { "ms-settings:search-permissions" });
    if (id == u"open_search_fixer")
        return launch(tool(u"msdt.exe"), { "-ep", "WindowsHelp", "id", "SearchDiagnostic" });
    if (id == u"open_performance_options")
        return launch(tool(u"SystemPropertiesPerformance.exe"), {});
    return std::nullopt;
}

} // namespace

namespace tweakengine {

QCoro::Task<bool> applyCommandTweak(ProcessRunner &runner, QString id, bool wanted)
{
    if (!TweakEngine::commandToggleIds().contains(id))
        co_return false;
    // The && short-circuits, so the build number is queried, at the cost of a reg.exe process, for
    // this one id only.
    const bool windows11 = id == u"disable_bg_apps" && co_await TweakEngine::isWindows11(runner);
    co_await runSteps(runner, commandSteps(id, wanted, windows11));
    co_return true;
}

QCoro::Task<std::optional<bool>> runOneShotAction(ProcessRunner &runner, QString id)
{
    const std::optional<OneShot> action = oneShot(id);
    if (!action)
        co_return std::nullopt;
    if (action->detached) {
        // Started and left running; a launch that fails ends like a program that cannot start.
        const Step &launch = action->steps.constFirst();
        if (!runner.startDetached(launch.program, launch.arguments))
            throw ProgramStartFailure(launch.program);
        co_return true;
    }
    bool anyZero = false;
    bool lastZero = false;
    for (const Step &step : action->steps) {
        // Helper steps leave both flags untouched, so they have no say in anyExitZero or
        // lastExitZero.
        if (step.kind == Step::Kind::powerShell) {
            co_await TweakEngine::runPowerShell(runner, step.arguments.at(0));
            continue;
        }
        const ProcessResult result = co_await runStep(
            runner, step.program, step.arguments, TweakEngine::kCommandStepLimitMs, step.handsOver);
        // lastZero is overwritten by each run step while anyZero stays true once set. Outcomes of
        // failure, success, failure end with anyZero true and lastZero false.
        lastZero = result.succeeded();
        anyZero = anyZero || lastZero;
    }
    switch (action->result) {
    case OneShot::Result::anyExitZero:
        co_return anyZero;
    case OneShot::Result::lastExitZero:
        co_return lastZero;
    case OneShot::Result::started:
        break;
    }
    co_return true;
}

} // namespace tweakengine

QCoro::Task<bool> TweakEngine::removePreinstalledApps(ProcessRunner &runner)
{
    const QString script
        = tweakscripts::preinstalledAppsScript(tweakscripts::preinstalledAppPatterns());
    // Calls the runner directly because runPowerShell is fixed to kCommandStepLimitMs. Nothing is
    // thrown here for a failed start or a time-out; the caller gets only the bool, which runSteps
    // ignores.
    const ProcessResult result = co_await runner.run(
        powerShell(), powerShellArguments(script), RunOptions::limitedTo(kAppRemovalLimitMs));
    co_return result.succeeded();
}

} // namespace kelbrin
