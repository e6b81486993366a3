// The tweak state probe: reads back from the system whether each tweak is in force.
#include "engine_internal.h"
#include "tweak_engine.h"
#include "tweak_scripts.h"
#include "tweak_settings.h"

#include <QFileInfo>

namespace kelbrin {

using namespace tweakengine;
namespace ts = tweaksettings;

namespace {

// Applied when the value's text is one of `texts`.
struct TextProbe {
    // Lets a table row name its key with a tweaksettings constant; it copies the view into a
    // QString and delegates to the constructor below. Neither constructor is explicit, because the
    // brace-initialised rows of textProbes rely on implicit conversion.
    TextProbe(const char *id_, QStringView key_, QString name_, QStringList texts_)
        : TextProbe(id_, key_.toString(), std::move(name_), std::move(texts_))
    { }
    // Serves the row whose key is put together at run time, privacy_permissions. The probe has to
    // own that text, since a view of the joined temporary would dangle once the table is built.
    TextProbe(const char *id_, QString key_, QString name_, QStringList texts_)
        : id(QString::fromLatin1(id_))
        , key(std::move(key_))
        , name(std::move(name_))
        , texts(std::move(texts_))
    { }
    QString id;
    QString key;
    QString name;
    // Compared whole and case-sensitively, so a row lists each spelling it accepts, such as "0x8"
    // and "8".
    QStringList texts;
};

// Applied when the value's text matches the number.
struct NumberProbe {
    QString id;
    // A view is enough here because the rows use constants with static storage; a key built at run
    // time would need a QString as in TextProbe.
    QStringView key;
    QString name;
    quint32 number;
};

// A visual effect: its defaults decide; without them, a value or a bit of the mask.
struct EffectProbe {
    QString id;
    // The name handed to readVisualEffectDefault, whose answer takes precedence over the fallback
    // fields below.
    QString effect;
    QStringView fallbackKey; // empty: mask test
    // Read only when fallbackKey is set; the effect then counts as off when this value is 0.
    QString fallbackName;
    // Zero-based index of the byte within UserPreferencesMask, counted from the left of its hex
    // text.
    int maskByte = 0;
    // The bit to test inside that byte. It matters only for rows with an empty fallbackKey; a row
    // that has neither a key nor a mask would test against 0 and so read as off.
    int mask = 0;
};

// The hexadecimal and decimal spellings of the same number. Both lists are set up during static
// initialisation and copied into textProbes on its first call, so a probe must not run from
// another static initialiser, where they could still be empty.
const QStringList zero = { QStringLiteral("0x0"), QStringLiteral("0") };
const QStringList one = { QStringLiteral("0x1"), QStringLiteral("1") };

// One registry value decides each of these tweaks. To add one, give it an id found in no other
// table or branch of probe(), because the first match there ends the search.
const QList<TextProbe> &textProbes()
{
    static const QList<TextProbe> probes = {
        { "win32_priority", ts::priorityControlKey, "Win32PrioritySeparation",
            { "0x26", "38", "0x00000026" } },
        { "game_tuning", ts::gamesTaskKey, "GPU Priority", { "0x8", "8" } },
        { "gpu_hags", ts::graphicsDriversKey, "HwSchMode", { "0x2", "2" } },
        { "system_responsiveness", ts::systemProfileKey, "SystemResponsiveness", zero },
        { "mouse_acceleration", ts::desktopKey, "MouseSpeed", { "0" } },
        { "memory_optimization", ts::memoryManagementKey, ts::disablePagingExecutive.toString(),
            one },
        { "content_delivery", ts::contentDeliveryKey, ts::contentDeliveryAllowed.toString(), zero },
        { "disable_bing_search", ts::searchKey, ts::bingSearchEnabled.toString(), zero },
        { "theme_dark_mode", ts::personalizeKey, ts::appsUseLightTheme.toString(), zero },
        { "transparency_effect", ts::personalizeKey, ts::enableTransparency.toString(), zero },
        { "game_bar", ts::gameDvrKey, ts::appCaptureEnabled.toString(), zero },
        { "game_dvr", ts::gameDvrKey, ts::historicalCaptureEnabled.toString(), zero },
        { "game_mode", ts::gameBarKey, "AutoGameModeEnabled", one },
        { "advertising_id", ts::advertisingKey, "Enabled", zero },
        { "language_access", ts::userProfileKey, "HttpAcceptLanguageOptOut", one },
        { "start_menu_tracking", ts::explorerAdvancedKey, "Start_TrackProgs", zero },
        { "voice_activation", ts::onlineSpeechKey, "HasAccepted", zero },
        { "input_personalization", ts::personalizationSettingsKey,
            ts::acceptedPrivacyPolicy.toString(), zero },
        { "privacy_permissions",
            ts::consentStoreKey.toString() + QLatin1Char('\\')
                + ts::privacyCapabilities().constFirst(),
            "Value", { "Deny" } },
        { "fx_thumbnail_cache", ts::dwmKey, "AlwaysHibernateThumbnails", zero },
        { "show_control_panel", ts::newStartPanelKey, "{5399E694-6CE5-4D6C-8FCE-1D8870FDCBA0}",
            zero },
        { "block_windows_update", ts::windowsUpdateAuKey, "NoAutoUpdate", one },
        { "fix_app_icon", ts::explorerAdvancedKey, "IconsOnly", zero },
        { "disk_cache_opt", ts::desktopKey, "AutoEndTasks", { "1" } },
        { "network_ttl_mtu_opt", ts::tcpipParametersKey, "DefaultTTL", { "64", "0x40" } },
        { "disable_error_reporting", ts::errorReportingKey, "Disabled", { "1", "0x1" } },
        { "menu_show_delay", ts::desktopKey, "MenuShowDelay", { "0" } },
    };
    return probes;
}

// Rows here give the wanted number and leave the comparison to TweakEngine::registryValueMatches,
// so they need no list of spellings.
const QList<NumberProbe> &numberProbes()
{
    static const QList<NumberProbe> probes = {
        { "disable_lockscreen_tips", ts::contentDeliveryKey,
            ts::rotatingLockScreenOverlay.toString(), 0 },
        { "disable_onedrive_sync", ts::oneDrivePolicyKey, ts::disableFileSyncNgsc.toString(), 1 },
        { "disable_wpbt", ts::sessionManagerKey, ts::disableWpbtExecution.toString(), 1 },
        { "disable_fast_startup", ts::sessionPowerKey, "HiberbootEnabled", 0 },
        { "disable_core_isolation", ts::hvciKey, "Enabled", 0 },
    };
    return probes;
}

// Rows with {} for the key fall back to the mask, the other three to a registry value. For
// example, fx_window_shadow tests bit 0x04 of byte 2, while fx_min_max_anim reads MinAnimate.
const QList<EffectProbe> &effectProbes()
{
    static const QList<EffectProbe> probes = {
        { "fx_taskbar_anim", "TaskbarAnimations", ts::explorerAdvancedKey,
            ts::taskbarAnimations.toString() },
        { "fx_min_max_anim", "AnimateMinMax", ts::windowMetricsKey, "MinAnimate" },
        { "fx_controls_anim", "ControlAnimations", {}, {}, 0, 0x01 },
        { "fx_drag_alpha_box", "ListviewAlphaSelect", ts::explorerAdvancedKey,
            ts::listviewAlphaSelect.toString() },
        { "fx_tooltip_anim", "TooltipAnimation", {}, {}, 1, 0x08 },
        { "fx_pointer_shadow", "CursorShadow", {}, {}, 1, 0x20 },
        { "fx_menu_anim", "MenuAnimation", {}, {}, 0, 0x02 },
        { "fx_combo_anim", "ComboBoxAnimation", {}, {}, 0, 0x04 },
        { "fx_window_shadow", "DropShadow", {}, {}, 2, 0x04 },
        { "fx_smooth_scroll", "ListBoxSmoothScrolling", {}, {}, 0, 0x08 },
        { "fx_fade_menu", "SelectionFade", {}, {}, 0, 0x02 },
    };
    return probes;
}

// The ids whose probe reads nothing: one-shot actions.
const QStringList &notProbedIds()
{
    // The lambda runs once, on the first call, and joins the engine's own one-shot ids with one
    // more. An id in this list is reported as not applied without starting a process, even if a
    // table also has a row for it.
    static const QStringList ids = [] {
        QStringList result = TweakEngine::oneShotIds();
        result << QStringLiteral("delete_bloatware");
        return result;
    }();
    return ids;
}

// A value that could not be read matches nothing, so a tweak judged this way reads as not applied
// when its value is absent.
bool isOneOf(const std::optional<QString> &text, const QStringList &texts)
{
    return text && texts.contains(*text);
}

// The views do not own their characters, which must stay alive until toString copies them. Callers
// pass constants or fields of the static tables and await the result at once.
QCoro::Task<std::optional<QString>> query(ProcessRunner &runner, QStringView key, QStringView name)
{
    co_return co_await TweakEngine::regQueryValue(runner, key.toString(), name.toString());
}

// Applied when the effect's bit of the mask is off; not applied when the mask is missing.
QCoro::Task<bool> maskBitOff(ProcessRunner &runner, int byte, int mask)
{
    const std::optional<QString> text
        = co_await query(runner, ts::desktopKey, ts::userPreferencesMask);
    // Two hex digits make a byte, so byte 2 needs at least 6 characters. A shorter text is treated
    // like a missing mask.
    if (!text || text->size() < 2 * byte + 2)
        co_return false;
    bool ok = false;
    // With the default mask 9E3E0780..., byte 2 is "07" and 0x07 & 0x04 is 4, so the shadow is on
    // and the tweak is not applied. With 90120380... it is "03", the result is 0 and the tweak is
    // applied.
    const int value = text->mid(2 * byte, 2).toInt(&ok, 16);
    co_return ((ok ? value : 0) & mask) == 0;
}

// Takes its strings by value so that they live in the coroutine's frame while the process runs.
// The exit code is dropped, so use it only where the printed text alone decides.
QCoro::Task<QString> commandOutput(ProcessRunner &runner, QString program, QStringList arguments)
{
    const ProcessResult result
        = co_await runStep(runner, program, std::move(arguments), TweakEngine::kProbeStepLimitMs);
    co_return result.stdOut;
}

// What to start for a probe; commandProbe fills it in and probe() runs it.
struct Command {
    QString program;
    QStringList arguments;
};

// The probes that read a tool's output rather than a registry value.
std::optional<Command> commandProbe(const QString &id)
{
    const QString fsutil = tool(u"fsutil.exe");
    // powercfg names only the active plan here, so a plan that is installed but not selected does
    // not count.
    if (id == u"power_plan")
        return Command { tool(u"powercfg.exe"), { QStringLiteral("/getactivescheme") } };
    // {current} restricts the listing to the boot entry Windows was started from, so options of
    // other entries are not seen.
    if (id == u"dynamic_tick")
        return Command { tool(u"bcdedit.exe"),
            { QStringLiteral("/enum"), QStringLiteral("{current}") } };
    if (id == u"memory_allotment")
        return Command { fsutil,
            { QStringLiteral("behavior"), QStringLiteral("query"),
                QStringLiteral("memoryusage") } };
    if (id == u"file_system_adv_opt")
        return Command { fsutil,
            { QStringLiteral("behavior"), QStringLiteral("query"),
                QStringLiteral("disable8dot3") } };
    if (id == u"msi_mode")
        return Command { powerShell(), powerShellArguments(tweakscripts::interruptProbeScript()) };
    // Asks only whether the key is there: reg.exe ends with exit code 0 when it finds the key and
    // 1 when it does not.
    if (id == u"classic_context_menu")
        return Command { regPath(),
            { QStringLiteral("query"), ts::classicMenuServerKey.toString() } };
    return std::nullopt;
}

// The second half of commandProbe: an id added there needs its own branch here, or it is judged by
// the exit code alone.
bool commandProbeApplies(const QString &id, const ProcessResult &result)
{
    const QString &out = result.stdOut;
    // Either the fixed GUID or a name is enough. The comparisons are case-sensitive, which is why
    // the upper-case form is looked for separately from powerPlanName.
    if (id == u"power_plan")
        return out.contains(ts::powerPlanGuid) || out.contains(u"KELBRIN")
            || out.contains(ts::powerPlanName);
    if (id == u"dynamic_tick") {
        // Lowered first because dynamicTickOption is written in lower case and bcdedit prints its
        // answer as "Yes".
        const QString lower = out.toLower();
        return lower.contains(ts::dynamicTickOption) && lower.contains(u"yes");
    }
    if (id == u"memory_allotment")
        return out.contains(u'2');
    if (id == u"file_system_adv_opt")
        return out.contains(u'1');
    if (id == u"msi_mode")
        return out.contains(u"ENABLED");
    // classic_context_menu: the key exists.
    return result.outcome == ProcessResult::Outcome::Finished && result.exitCode == 0;
}

// Takes the id by reference, so the caller must keep the string alive until the task ends; probe()
// does, as it owns its copy and awaits directly. An id that matches no branch is handled as
// disable_wifi_sense.
QCoro::Task<bool> probeTwoValues(ProcessRunner &runner, const QString &id)
{
    using R = std::optional<QString>;
    if (id == u"keyboard_optimization") {
        const R delay = co_await query(runner, ts::keyboardKey, u"KeyboardDelay");
        const R speed = co_await query(runner, ts::keyboardKey, u"KeyboardSpeed");
        // Both must match; an absent value compares unequal to either text, so one missing value
        // means not applied.
        co_return delay == u"0" && speed == u"31";
    }
    if (id == u"telemetry_feedback") {
        const R policy = co_await query(runner, ts::dataCollectionPolicyKey, ts::allowTelemetry);
        const R tailored = co_await query(runner, ts::privacyKey, ts::tailoredExperiences);
        // One of the two is enough here, unlike the keyboard and AI branches, which need both.
        co_return isOneOf(policy, zero) || isOneOf(tailored, zero);
    }
    if (id == u"disable_autorun") {
        // All three spell the same number, 0xff = 15*16+15 = 255. The two hexadecimal forms are
        // needed because the comparison is case-sensitive.
        const QStringList all
            = { QStringLiteral("255"), QStringLiteral("0xff"), QStringLiteral("0xFF") };
        const R user = co_await query(runner, ts::userExplorerPoliciesKey, ts::noDriveTypeAutoRun);
        const R machine
            = co_await query(runner, ts::machineExplorerPoliciesKey, ts::noDriveTypeAutoRun);
        co_return isOneOf(user, all) || isOneOf(machine, all);
    }
    if (id == u"disable_ai_features") {
        const R copilot = co_await query(runner, ts::copilotPolicyKey, ts::turnOffWindowsCopilot);
        const R recall = co_await query(runner, ts::windowsAiPolicyKey, ts::allowRecallEnablement);
        // The two values point in opposite directions: Copilot is off at 1, Recall is off at 0.
        co_return TweakEngine::registryValueMatches(copilot, 1)
            && TweakEngine::registryValueMatches(recall, 0);
    }
    // disable_wifi_sense
    const R reporting = co_await query(runner, ts::wifiHotSpotReportingKey, u"Value");
    const R autoConnect = co_await query(runner, ts::wifiSenseAutoConnectKey, u"Value");
    co_return TweakEngine::registryValueMatches(reporting, 0)
        && TweakEngine::registryValueMatches(autoConnect, 0);
}

QCoro::Task<bool> probeBackgroundApps(ProcessRunner &runner)
{
    // Windows 11 is judged by a script that prints ENABLED when the tweak is in force; earlier
    // systems are judged by two registry values, either of which is enough.
    if (co_await TweakEngine::isWindows11(runner)) {
        const QString out = co_await commandOutput(
            runner, powerShell(), powerShellArguments(tweakscripts::backgroundAppsProbeScript()));
        co_return out.contains(u"ENABLED");
    }
    const std::optional<QString> policy
        = co_await query(runner, ts::appPrivacyPolicyKey, ts::letAppsRunInBackground);
    const std::optional<QString> user
        = co_await query(runner, ts::backgroundAccessKey, ts::globalUserDisabled);
    co_return isOneOf(policy, { QStringLiteral("0x2"), QStringLiteral("2") }) || isOneOf(user, one);
}

// Finds the one rule for an id and runs it: the excluded ids first, then the three tables, the
// special cases and last the command probes. The id is taken by value because the coroutine
// suspends while it is still needed.
QCoro::Task<bool> probe(ProcessRunner &runner, QString id)
{
    if (notProbedIds().contains(id))
        co_return false;
    // The reference to a row stays valid across the co_await because the table is static and
    // const.
    for (const TextProbe &entry : textProbes()) {
        if (entry.id == id)
            co_return isOneOf(co_await query(runner, entry.key, entry.name), entry.texts);
    }
    for (const NumberProbe &entry : numberProbes()) {
        if (entry.id == id)
            co_return TweakEngine::registryValueMatches(
                co_await query(runner, entry.key, entry.name), entry.number);
    }
    for (const EffectProbe &entry : effectProbes()) {
        if (entry.id != id)
            continue;
        // An empty result means that no default could be read, which is different from "on"; only
        // then do the fallbacks decide.
        const std::optional<bool> off
            = co_await TweakEngine::readVisualEffectDefault(runner, entry.effect);
        if (off)
            co_return *off;
        if (entry.fallbackKey.isEmpty())
            co_return co_await maskBitOff(runner, entry.maskByte, entry.mask);
        co_return isOneOf(co_await query(runner, entry.fallbackKey, entry.fallbackName), zero);
    }
    // Keep this list equal to the ids that probeTwoValues handles, since its last branch does not
    // check the id.
    if (id == u"keyboard_optimization" || id == u"telemetry_feedback" || id == u"disable_autorun"
        || id == u"disable_ai_features" || id == u"disable_wifi_sense")
        co_return co_await probeTwoValues(runner, id);
    if (id == u"disable_bg_apps")
        co_return co_await probeBackgroundApps(runner);
    if (id == u"hibernate_mode") {
        const std::optional<QString> text
            = co_await query(runner, ts::powerKey, ts::hibernateEnabled);
        if (text)
            co_return isOneOf(text, zero);
        // Without the value, the hibernation file is the evidence: if it does not exist,
        // hibernation counts as off and the tweak as applied.
        co_return !QFileInfo::exists(QStringLiteral("C:\\hiberfil.sys"));
    }
    if (id == u"fx_optimal_visuals") {
        const std::optional<QString> text
            = co_await query(runner, ts::desktopKey, ts::userPreferencesMask);
        co_return text && !text->isEmpty();
    }
    if (const std::optional<Command> command = commandProbe(id)) {
        // Uses runStep directly rather than commandOutput, because classic_context_menu is judged
        // by the outcome and exit code.
        const ProcessResult result = co_await runStep(
            runner, command->program, command->arguments, TweakEngine::kProbeStepLimitMs);
        co_return commandProbeApplies(id, result);
    }
    // An id that no rule knows is reported as not applied.
    co_return false;
}

} // namespace

QCoro::Task<bool> TweakEngine::isTweakApplied(ProcessRunner &runner, QString id)
{
    try {
        // The co_await has to stay inside the try block: an exception stored in the task is
        // rethrown at this point. Turning it into false lets detectTweakStates go on to the next
        // item.
        co_return co_await probe(runner, id);
    } catch (const std::exception &) {
        co_return false;
    }
}

// Measures the memory and passes it on; the overload below takes the amount as a parameter, so it
// can be called with any size.
QCoro::Task<void> TweakEngine::detectTweakStates(ProcessRunner &runner, TweakList items)
{
    co_await detectTweakStates(runner, std::move(items), totalMemoryGb());
}

QCoro::Task<void> TweakEngine::detectTweakStates(
    ProcessRunner &runner, TweakList items, int memoryGb)
{
    // The limit is exclusive: 15 counts as low, 16 does not.
    const bool lowEnd = memoryGb < 16;
    for (const TweakItemPtr &item : items) {
        if (lowEnd && item->id == u"memory_allotment") {
            // Set here but never cleared, so an item that is probed again keeps the flag.
            item->isLowSpecDisabled = true;
            item->lowSpecReasonKo
                = QStringLiteral(u"메모리가 16GB 미만인 PC에서는 시스템 안정성을 위해 사용할 수 "
                                 u"없습니다.");
            item->lowSpecReasonOther
                = QStringLiteral("Unavailable on PCs with less than 16 GB of RAM to keep the "
                                 "system stable.");
        }
        // Items are probed one after another, each awaited before the next starts. A low-spec item
        // is probed too, so its real state is still known. The list is a by-value parameter and
        // therefore outlives every suspension in this loop.
        item->isApplied = co_await isTweakApplied(runner, item->id);
    }
}

QCoro::Task<bool> TweakEngine::isProcessorMaxStateAt98(ProcessRunner &runner)
{
    // Asks for the maximum processor state in the processor group of the plan now in use.
    const QStringList arguments = { QStringLiteral("/q"), QStringLiteral("SCHEME_CURRENT"),
        QStringLiteral("SUB_PROCESSOR"), QStringLiteral("PROCTHROTTLEMAX") };
    const ProcessResult result = co_await runner.run(
        tool(u"powercfg.exe"), arguments, RunOptions::limitedTo(kProbeStepLimitMs));
    // Checked before the text is read, so partial output from a run that was cut off decides
    // nothing.
    if (!result.started() || result.timedOut())
        co_return false;
    // powercfg prints the setting as eight hexadecimal digits, and 98 is 6*16+2 = 0x62.
    co_return result.stdOut.contains(u"0x00000062") || result.stdOut.contains(u"98");
}

} // namespace kelbrin
