// The tweaks whose work is registry writes, some followed by a live-apply script.
#include "engine_internal.h"
#include "tweak_engine.h"
#include "tweak_scripts.h"
#include "tweak_settings.h"

namespace kelbrin {

using namespace tweakengine;
namespace ts = tweaksettings;

namespace {

// What a step does on revert.
enum class Revert { write, remove, nothing };

// One registry value with its data for both directions. Data is held as text, numbers included,
// because it is passed to regAddValue in that form. The revert text is read only when revertKind
// is Revert::write.
struct RegStep {
    QString key;
    QString name;
    // A view, not a copy: the characters behind it must outlive the step, so pass constants with
    // static lifetime rather than a temporary string.
    QStringView type;
    QString enable;
    QString revert;
    // Steps that do not name a kind get write, so they must supply revert data; an empty revert
    // text would be written as it is.
    Revert revertKind = Revert::write;
};

// Picks the script applyToggle runs after the registry writes; with none, the toggle ends with its
// writes and any service change.
enum class LiveScript { none, mouse, keyboard };

// A tweak id with its registry writes in the order they run. Switching on means applying the
// tweak, which often turns a Windows feature off, so an enable value of "0" is common.
struct RegistryToggle {
    QString id;
    QList<RegStep> steps;
    LiveScript script = LiveScript::none;
};

// Builds a number value that is written in both directions. The key and name are copied into the
// step, so their views need to last only for the call; the data must be Latin-1.
RegStep dword(QStringView key, QStringView name, const char *enable, const char *revert)
{
    return { key.toString(), name.toString(), ts::regDword, QString::fromLatin1(enable),
        QString::fromLatin1(revert) };
}

// Same as dword, but for values stored as strings. The type has to suit the value, since some
// settings that look numeric, such as MenuShowDelay, are kept as text.
RegStep text(QStringView key, QStringView name, const char *enable, const char *revert)
{
    return { key.toString(), name.toString(), ts::regSz, QString::fromLatin1(enable),
        QString::fromLatin1(revert) };
}

// For values that are deleted again when the tweak is switched off, rather than set to some
// default. The empty revert text is never read, because runRegStep goes by the kind.
RegStep removedOnRevert(QStringView key, QStringView name, const char *enable)
{
    return { key.toString(), name.toString(), ts::regDword, QString::fromLatin1(enable), {},
        Revert::remove };
}

// For values that stay as they are when the tweak is switched off: runRegStep then starts no
// command for the step. The type is a parameter because the table uses this with both strings and
// numbers.
RegStep enableOnly(QStringView key, QStringView name, QStringView type, const char *enable)
{
    return { key.toString(), name.toString(), type, QString::fromLatin1(enable), {},
        Revert::nothing };
}

// Makes one step per capability, so a name added to privacyCapabilities() is covered without a
// change here.
QList<RegStep> privacySteps()
{
    QList<RegStep> steps;
    for (const QString &capability : ts::privacyCapabilities()) {
        // Each capability has its own subkey under the consent store, and the same value name
        // "Value" in each. The kind is left at write, so switching the tweak off sets "Allow" for
        // every listed capability, whatever was there before.
        steps.append({ ts::consentStoreKey.toString() + QLatin1Char('\\') + capability,
            QStringLiteral("Value"), ts::regSz, QStringLiteral("Deny"), QStringLiteral("Allow") });
    }
    return steps;
}

// The table behind the plain registry toggles. applyRegistryTweak takes the first entry whose id
// matches, so ids must be unique here and must not reappear in effectToggles.
const QList<RegistryToggle> &registryToggles()
{
    // Built once on first use and constant from then on. The coroutines keep references to its
    // entries while they are suspended, so the list must not be rebuilt or changed at run time. In
    // each entry the first data text is for switching on and the second for switching off:
    // menu_show_delay writes "0" when on and "400" when off.
    static const QList<RegistryToggle> toggles = {
        { "mouse_acceleration",
            { text(ts::desktopKey, u"MouseSpeed", "0", "1"),
                text(ts::desktopKey, u"MouseThreshold1", "0", "6"),
                text(ts::desktopKey, u"MouseThreshold2", "0", "10") },
            LiveScript::mouse },
        { "keyboard_optimization",
            { text(ts::keyboardKey, u"KeyboardDelay", "0", "1"),
                text(ts::keyboardKey, u"KeyboardSpeed", "31", "30"),
                text(ts::desktopKey, u"CursorBlinkRate", "700", "530") },
            LiveScript::keyboard },
        { "theme_dark_mode",
            { dword(ts::personalizeKey, ts::appsUseLightTheme, "0", "1"),
                dword(ts::personalizeKey, ts::systemUsesLightTheme, "0", "1") } },
        { "transparency_effect", { dword(ts::personalizeKey, ts::enableTransparency, "0", "1") } },
        { "disable_bing_search", { dword(ts::searchKey, ts::bingSearchEnabled, "0", "1") } },
        { "win32_priority",
            { dword(ts::priorityControlKey, u"Win32PrioritySeparation", "38", "2") } },
        { "game_tuning",
            { dword(ts::gamesTaskKey, u"GPU Priority", "8", "2"),
                dword(ts::gamesTaskKey, u"Priority", "6", "2"),
                text(ts::gamesTaskKey, u"Scheduling Category", "High", "Medium"),
                text(ts::gamesTaskKey, u"SFIO Priority", "High", "Normal") } },
        { "gpu_hags", { dword(ts::graphicsDriversKey, u"HwSchMode", "2", "1") } },
        { "system_responsiveness",
            { dword(ts::systemProfileKey, u"SystemResponsiveness", "0", "14") } },
        { "game_bar",
            { dword(ts::gameDvrKey, ts::appCaptureEnabled, "0", "1"),
                dword(ts::gameBarKey, u"UseNexusForGameBarEnabled", "0", "1"),
                dword(ts::gameBarKey, u"ShowStartupPanel", "0", "1") } },
        { "game_dvr",
            { dword(ts::gameDvrKey, ts::historicalCaptureEnabled, "0", "1"),
                dword(ts::gameDvrKey, u"AudioCaptureEnabled", "0", "1") } },
        { "game_mode", { dword(ts::gameBarKey, u"AutoGameModeEnabled", "1", "0") } },
        { "advertising_id", { dword(ts::advertisingKey, u"Enabled", "0", "1") } },
        { "language_access", { dword(ts::userProfileKey, u"HttpAcceptLanguageOptOut", "1", "0") } },
        { "start_menu_tracking",
            { dword(ts::explorerAdvancedKey, u"Start_TrackProgs", "0", "1") } },
        { "voice_activation", { dword(ts::onlineSpeechKey, u"HasAccepted", "0", "1") } },
        { "input_personalization",
            { dword(ts::personalizationSettingsKey, ts::acceptedPrivacyPolicy, "0", "1"),
                dword(ts::languageSyncKey, u"Enabled", "0", "1"),
                dword(ts::inputPersonalizationKey, u"RestrictImplicitInkCollection", "1", "0"),
                dword(ts::inputPersonalizationKey, u"RestrictImplicitTextCollection", "1", "0"),
                dword(ts::trainedDataStoreKey, u"HarvestContacts", "0", "1") } },
        { "fx_thumbnail_cache", { dword(ts::dwmKey, u"AlwaysHibernateThumbnails", "0", "1") } },
        { "show_control_panel",
            { dword(ts::newStartPanelKey, u"{5399E694-6CE5-4D6C-8FCE-1D8870FDCBA0}", "0", "1") } },
        { "disable_autorun",
            { dword(ts::userExplorerPoliciesKey, ts::noDriveTypeAutoRun, "255", "145"),
                dword(ts::machineExplorerPoliciesKey, ts::noDriveTypeAutoRun, "255", "145"),
                dword(ts::autoplayHandlersKey, u"DisableAutoplay", "1", "0") } },
        { "disable_wifi_sense",
            { dword(ts::wifiHotSpotReportingKey, u"Value", "0", "1"),
                dword(ts::wifiSenseAutoConnectKey, u"Value", "0", "1") } },
        { "disable_lockscreen_tips",
            { dword(ts::contentDeliveryKey, ts::rotatingLockScreenOverlay, "0", "1"),
                dword(ts::contentDeliveryKey, u"SubscribedContent-338387Enabled", "0", "1") } },
        { "disable_fast_startup", { dword(ts::sessionPowerKey, u"HiberbootEnabled", "0", "1") } },
        { "disable_core_isolation", { dword(ts::hvciKey, u"Enabled", "0", "1") } },
        { "menu_show_delay", { text(ts::desktopKey, u"MenuShowDelay", "0", "400") } },
        { "fix_app_icon", { dword(ts::explorerAdvancedKey, u"IconsOnly", "0", "1") } },
        { "privacy_permissions", privacySteps() },
        { "memory_optimization",
            { dword(ts::memoryManagementKey, ts::disablePagingExecutive, "1", "0"),
                dword(ts::memoryManagementKey, u"LargeSystemCache", "1", "0"),
                dword(ts::memoryManagementKey, u"DisablePageCombining", "1", "0"),
                removedOnRevert(ts::sessionManagerKey, ts::heapDecommitThreshold, "262144"),
                dword(ts::winlogonKey, u"PowerdownAfterShutdown", "1", "0") } },
        { "disk_cache_opt",
            { enableOnly(ts::desktopKey, u"AutoEndTasks", ts::regSz, "1"),
                enableOnly(ts::desktopKey, u"HungAppTimeout", ts::regSz, "1000"),
                enableOnly(ts::desktopKey, u"WaitToKillAppTimeout", ts::regSz, "2000"),
                enableOnly(ts::desktopKey, u"LowLevelHooksTimeout", ts::regSz, "1000"),
                enableOnly(ts::controlKey, u"WaitToKillServiceTimeout", ts::regSz, "2000") } },
        { "disable_ai_features",
            { removedOnRevert(ts::copilotPolicyKey, ts::turnOffWindowsCopilot, "1"),
                removedOnRevert(ts::windowsAiPolicyKey, ts::allowRecallEnablement, "0") } },
        { "disable_onedrive_sync",
            { removedOnRevert(ts::oneDrivePolicyKey, ts::disableFileSyncNgsc, "1") } },
        { "disable_wpbt",
            { removedOnRevert(ts::sessionManagerKey, ts::disableWpbtExecution, "1") } },
        { "telemetry_feedback",
            { dword(ts::dataCollectionPolicyKey, ts::allowTelemetry, "0", "3"),
                dword(ts::privacyKey, ts::tailoredExperiences, "0", "1"),
                dword(ts::eventTranscriptKey, u"EnableEventTranscript", "0", "1"),
                dword(ts::siufRulesKey, u"NumberOfSIUFInPeriod", "0", "1") } },
        { "disable_error_reporting",
            { enableOnly(ts::errorReportingKey, u"Disabled", ts::regDword, "1") } },
    };
    return toggles;
}

// How a visual-effect toggle follows its three visual-effect writes.
enum class EffectStep { write, parameterScript, windowAnimation, controls };

// A tweak that switches off one visual effect. The step decides which of the remaining fields
// count: write and windowAnimation use the registry write, parameterScript uses className and
// action, and controls uses none of them. The effect text is the name of the subkey that
// setVisualEffectFlag writes to.
struct EffectToggle {
    QString id;
    QString effect;
    EffectStep step;
    // Also used by EffectStep::windowAnimation. It stays empty for the other two kinds, which must
    // not pass it to runRegStep because it has no key.
    RegStep write = {}; // EffectStep::write
    QString className = {}; // EffectStep::parameterScript
    // Handed to systemParameterScript together with className; only parameterScript entries set
    // it.
    int action = 0;
};

// Replaces the whole binary mask in one write, in both directions. The entries fx_pointer_shadow
// and fx_fade_menu share this step, so they write the same value and whichever ran last decides
// the mask for both.
RegStep maskWrite()
{
    return { ts::desktopKey.toString(), ts::userPreferencesMask.toString(), ts::regBinary,
        ts::performanceUserPreferencesMask.toString(), ts::defaultUserPreferencesMask.toString() };
}

// The table behind the visual-effect toggles, searched after registryToggles. Like that one it is
// built once and must stay unchanged, since suspended coroutines refer to its entries.
const QList<EffectToggle> &effectToggles()
{
    static const QList<EffectToggle> toggles = {
        { "fx_taskbar_anim", "TaskbarAnimations", EffectStep::write,
            dword(ts::explorerAdvancedKey, ts::taskbarAnimations, "0", "1") },
        { "fx_min_max_anim", "AnimateMinMax", EffectStep::windowAnimation,
            text(ts::windowMetricsKey, u"MinAnimate", "0", "1") },
        { "fx_controls_anim", "ControlAnimations", EffectStep::controls },
        { "fx_drag_alpha_box", "ListviewAlphaSelect", EffectStep::write,
            dword(ts::explorerAdvancedKey, ts::listviewAlphaSelect, "0", "1") },
        { "fx_tooltip_anim", "TooltipAnimation", EffectStep::parameterScript, {}, "Win32Fx1",
            0x1017 },
        { "fx_pointer_shadow", "CursorShadow", EffectStep::write, maskWrite() },
        { "fx_menu_anim", "MenuAnimation", EffectStep::parameterScript, {}, "Win32Fx2", 0x1003 },
        { "fx_combo_anim", "ComboBoxAnimation", EffectStep::parameterScript, {}, "Win32Fx3",
            0x1005 },
        { "fx_window_shadow", "DropShadow", EffectStep::parameterScript, {}, "Win32Fx4", 0x1025 },
        { "fx_smooth_scroll", "ListBoxSmoothScrolling", EffectStep::parameterScript, {}, "Win32Fx5",
            0x1007 },
        { "fx_fade_menu", "SelectionFade", EffectStep::write, maskWrite() },
    };
    return toggles;
}

// The ids that "fx_optimal_visuals" applies, in order, each switched on.
const QStringList &optimalVisualIds()
{
    // fx_thumbnail_cache is the one id here that comes from registryToggles, so it runs without
    // the three visual-effect writes. The list must not contain "fx_optimal_visuals" itself, or
    // applying it would never end.
    static const QStringList ids = { "fx_taskbar_anim", "fx_thumbnail_cache", "fx_min_max_anim",
        "fx_controls_anim", "fx_drag_alpha_box", "fx_tooltip_anim", "fx_pointer_shadow",
        "fx_menu_anim", "fx_combo_anim", "fx_window_shadow", "fx_smooth_scroll", "fx_fade_menu" };
    return ids;
}

// Carries out one step in the direction asked for. The step is held by reference across the wait,
// so it must live until the task has finished; the callers await it at once on entries of the
// static tables. The result of the registry command is not passed on, as success is judged by the
// state read after the change.
QCoro::Task<void> runRegStep(ProcessRunner &runner, const RegStep &step, bool wanted)
{
    if (wanted) {
        co_await TweakEngine::regAddValue(
            runner, step.key, step.name, step.type.toString(), step.enable);
    } else if (step.revertKind == Revert::write) {
        co_await TweakEngine::regAddValue(
            runner, step.key, step.name, step.type.toString(), step.revert);
    } else if (step.revertKind == Revert::remove) {
        // Revert::nothing matches no branch, so such a step ends here without starting a process.
        co_await TweakEngine::regDeleteValue(runner, step.key, step.name);
    }
}

// Changes only how the service starts from now on; a running service keeps running until
// stopService is called. The strings are taken by value so that the coroutine owns them while it
// is suspended.
QCoro::Task<void> runServiceStep(ProcessRunner &runner, QString service, QString startType)
{
    // In sc.exe's syntax a space follows the equals sign, so "start=" and the type are passed as
    // two separate arguments.
    const QStringList arguments
        = { QStringLiteral("config"), service, QStringLiteral("start="), startType };
    co_await runStep(runner, tool(u"sc.exe"), arguments, TweakEngine::kCommandStepLimitMs);
}

QCoro::Task<void> stopService(ProcessRunner &runner, QString service)
{
    const QStringList arguments = { QStringLiteral("stop"), service };
    co_await runStep(runner, tool(u"net.exe"), arguments, TweakEngine::kCommandStepLimitMs);
}

// Runs a toggle's parts strictly one after another: registry writes, then the live script, then
// the service. Each part is awaited before the next starts, so the script finds the new values
// already written.
QCoro::Task<void> applyToggle(ProcessRunner &runner, const RegistryToggle &toggle, bool wanted)
{
    for (const RegStep &step : toggle.steps)
        co_await runRegStep(runner, step, wanted);
    if (toggle.script == LiveScript::mouse)
        co_await TweakEngine::runPowerShell(runner, tweakscripts::mouseScript(wanted));
    else if (toggle.script == LiveScript::keyboard)
        co_await TweakEngine::runPowerShell(runner, tweakscripts::keyboardScript(wanted));

    // Two toggles also set the start type of their Windows service.
    if (toggle.id == u"telemetry_feedback") {
        const QString service = QStringLiteral("DiagTrack");
        // Switching the tweak off restores the automatic start type but does not start the service
        // in this session.
        co_await runServiceStep(
            runner, service, wanted ? QStringLiteral("disabled") : QStringLiteral("auto"));
        // The start type is already "disabled" at this point, so the service cannot be started
        // again once it has stopped.
        if (wanted)
            co_await stopService(runner, service);
    } else if (toggle.id == u"disable_error_reporting" && wanted) {
        // Handled only when switching on. Switching off leaves this service alone, in line with
        // the toggle's enableOnly step, which leaves its registry value in place too.
        const QString service = QStringLiteral("WerSvc");
        co_await runServiceStep(runner, service, QStringLiteral("disabled"));
        co_await stopService(runner, service);
    }
}

// Records the effect's state under the visual-effects key first, then does the work that the
// toggle's kind asks for. For example, fx_tooltip_anim switched on writes "0" for TooltipAnimation
// and then runs systemParameterScript with "Win32Fx1" and 0x1017.
QCoro::Task<void> applyEffect(ProcessRunner &runner, const EffectToggle &toggle, bool wanted)
{
    co_await TweakEngine::setVisualEffectFlag(runner, toggle.effect, wanted);
    // Has no default branch, so a compiler with switch warnings enabled points here when a new
    // EffectStep is left out.
    switch (toggle.step) {
    case EffectStep::write:
        co_await runRegStep(runner, toggle.write, wanted);
        break;
    case EffectStep::windowAnimation:
        co_await runRegStep(runner, toggle.write, wanted);
        // Runs after the MinAnimate write, so the stored value is in place when the script starts.
        co_await TweakEngine::runPowerShell(runner, tweakscripts::windowAnimationScript(wanted));
        break;
    case EffectStep::controls:
        co_await TweakEngine::runPowerShell(runner, tweakscripts::controlsScript(wanted));
        break;
    case EffectStep::parameterScript:
        co_await TweakEngine::runPowerShell(
            runner, tweakscripts::systemParameterScript(toggle.className, toggle.action, wanted));
        break;
    }
}

} // namespace

namespace tweakengine {

// Looks the id up in both tables and then tries the one combined id. The result says whether the
// id belongs here, not whether the change worked: true comes back even if a registry command
// failed, and false means that nothing was run.
QCoro::Task<bool> applyRegistryTweak(ProcessRunner &runner, QString id, bool wanted)
{
    for (const RegistryToggle &toggle : registryToggles()) {
        // Holding the entry by reference across the wait is sound because the table is static and
        // constant.
        if (toggle.id == id) {
            co_await applyToggle(runner, toggle, wanted);
            co_return true;
        }
    }
    for (const EffectToggle &toggle : effectToggles()) {
        if (toggle.id == id) {
            co_await applyEffect(runner, toggle, wanted);
            co_return true;
        }
    }
    if (id == u"fx_optimal_visuals") {
        // Always switches the effects off, whatever was asked; only the final read differs.
        for (const QString &effectId : optimalVisualIds())
            co_await TweakEngine::applyTweak(runner, effectId, true);
        // The results of the single effects are ignored, so one that did not take hold does not
        // keep the next ones from running. Each goes through applyTweak and not applyEffect,
        // because the list mixes ids from both tables.
        co_return true;
    }
    co_return false;
}

} // namespace tweakengine

// Here enable refers to the tweak, not the effect: true records the effect as off. For
// "DropShadow" and true, DefaultValue and DefaultApplied in the DropShadow subkey both become "0";
// with false both become "1".
QCoro::Task<void> TweakEngine::setVisualEffectFlag(
    ProcessRunner &runner, QString effect, bool enable)
{
    const QString key = ts::visualEffectsKey.toString();
    const QString type = ts::regDword.toString();
    const QString data = enable ? QStringLiteral("0") : QStringLiteral("1");
    // Written on every call with the same data, whichever direction is asked for, so switching a
    // tweak off does not put back an earlier setting.
    co_await regAddValue(runner, key, QStringLiteral("VisualFXSetting"), type, QStringLiteral("3"));
    co_await regAddValue(
        runner, key + QLatin1Char('\\') + effect, QStringLiteral("DefaultValue"), type, data);
    co_await regAddValue(
        runner, key + QLatin1Char('\\') + effect, QStringLiteral("DefaultApplied"), type, data);
}

// Collects the ids from the tables themselves, so a new entry is listed without a change here. The
// list holds exactly the ids for which applyRegistryTweak gives true.
const QStringList &TweakEngine::registryToggleIds()
{
    static const QStringList ids = [] {
        QStringList result;
        for (const RegistryToggle &toggle : registryToggles())
            result << toggle.id;
        for (const EffectToggle &toggle : effectToggles())
            result << toggle.id;
        // Added by hand because the combined id has no table entry; applyRegistryTweak tests for
        // it separately.
        result << QStringLiteral("fx_optimal_visuals");
        return result;
    }();
    return ids;
}

} // namespace kelbrin
