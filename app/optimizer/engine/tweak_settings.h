// Registry places and names that the tweak engine writes and the state probe reads back.
// Both sides take them from here, so a change made by one is always the one the other sees.
#pragma once

#include <QStringList>
#include <QStringView>

namespace kelbrin::tweaksettings {

// Types as reg.exe names them.
inline constexpr QStringView regDword = u"REG_DWORD";
// Text values. Control Panel settings such as KeyboardDelay are of this kind, which is why the
// probe compares them with plain "0" or "31".
inline constexpr QStringView regSz = u"REG_SZ";
// reg.exe takes and prints this type as hex digits without separators, two per byte, the form of
// the two masks at the end of this namespace.
inline constexpr QStringView regBinary = u"REG_BINARY";

// Keys.
inline constexpr QStringView desktopKey = u"HKCU\\Control Panel\\Desktop";
// Holds MinAnimate, the fallback for fx_min_max_anim when no default for the effect can be read.
inline constexpr QStringView windowMetricsKey = u"HKCU\\Control Panel\\Desktop\\WindowMetrics";
inline constexpr QStringView keyboardKey = u"HKCU\\Control Panel\\Keyboard";
inline constexpr QStringView userProfileKey = u"HKCU\\Control Panel\\International\\User Profile";
// Registry paths ignore case, so the mix of "Software" and "SOFTWARE" in these constants makes no
// difference.
inline constexpr QStringView personalizeKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr QStringView searchKey
    = u"HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Search";
// HKLM paths are shared by all users and normally need elevation to write, while HKCU paths belong
// to the account the process runs as.
inline constexpr QStringView priorityControlKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\PriorityControl";
inline constexpr QStringView systemProfileKey
    = u"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Multimedia\\SystemProfile";
// The compiler joins the two pieces into one path. The space that ends the first piece belongs to
// "Windows NT"; without it the path would name another key.
inline constexpr QStringView gamesTaskKey
    = u"HKLM\\SOFTWARE\\Microsoft\\Windows "
      u"NT\\CurrentVersion\\Multimedia\\SystemProfile\\Tasks\\Games";
inline constexpr QStringView graphicsDriversKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\GraphicsDrivers";
// Two tweaks share this key, game_bar through AppCaptureEnabled and game_dvr through
// HistoricalCaptureEnabled, so each must touch only its own value.
inline constexpr QStringView gameDvrKey
    = u"HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\GameDVR";
inline constexpr QStringView gameBarKey = u"HKCU\\SOFTWARE\\Microsoft\\GameBar";
inline constexpr QStringView advertisingKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\AdvertisingInfo";
// Used by several tweaks: start_menu_tracking, fix_app_icon and the fallbacks of two visual
// effects each read a different value here.
inline constexpr QStringView explorerAdvancedKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
inline constexpr QStringView onlineSpeechKey
    = u"HKCU\\SOFTWARE\\Microsoft\\Speech_OneCore\\Settings\\OnlineSpeechPrivacy";
inline constexpr QStringView personalizationSettingsKey
    = u"HKCU\\SOFTWARE\\Microsoft\\Personalization\\Settings";
// The state probe does not consult this key; language_access is judged from userProfileKey alone.
inline constexpr QStringView languageSyncKey
    = u"HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SettingSync\\Groups\\Language";
inline constexpr QStringView inputPersonalizationKey
    = u"HKCU\\SOFTWARE\\Microsoft\\InputPersonalization";
inline constexpr QStringView trainedDataStoreKey
    = u"HKCU\\SOFTWARE\\Microsoft\\InputPersonalization\\TrainedDataStore";
// Parent of one subkey per capability. The probe appends a backslash and a name from
// privacyCapabilities, then reads the value called "Value".
inline constexpr QStringView consentStoreKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore";
inline constexpr QStringView dwmKey = u"HKCU\\Software\\Microsoft\\Windows\\DWM";
// The literal is split in the middle of "CurrentVersion"; the pieces join without a gap, so no
// space or backslash may be added at the break.
inline constexpr QStringView newStartPanelKey = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersio"
                                                u"n\\Explorer\\HideDesktopIcons\\NewStartPanel";
// The per-user half of disable_autorun. The probe accepts NoDriveTypeAutoRun = 255 here or under
// the machine key below.
inline constexpr QStringView userExplorerPoliciesKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
inline constexpr QStringView machineExplorerPoliciesKey
    = u"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
inline constexpr QStringView autoplayHandlersKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers";
// This key and the next are named after the policy itself, and the setting sits in a value called
// "Value". disable_wifi_sense needs 0 in both.
inline constexpr QStringView wifiHotSpotReportingKey
    = u"HKLM\\SOFTWARE\\Microsoft\\PolicyManager\\default\\WiFi\\AllowWiFiHotSpotReporting";
inline constexpr QStringView wifiSenseAutoConnectKey
    = u"HKLM\\SOFTWARE\\Microsoft\\PolicyManager\\default\\WiFi\\AllowAutoConnectToWiFiSenseHotspot"
      u"s";
// content_delivery and disable_lockscreen_tips both read this key, the first through
// ContentDeliveryAllowed, the second through RotatingLockScreenOverlayEnabled.
inline constexpr QStringView contentDeliveryKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ContentDeliveryManager";
// Fast startup (HiberbootEnabled) is kept here, while hibernation itself (HibernateEnabled) is
// under powerKey; the two are easily mixed up.
inline constexpr QStringView sessionPowerKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Power";
inline constexpr QStringView hvciKey = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\DeviceGuard\\"
                                       u"Scenarios\\HypervisorEnforcedCodeIntegrity";
inline constexpr QStringView memoryManagementKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
// Parent of sessionPowerKey and memoryManagementKey; DisableWpbtExecution is a value directly in
// this key.
inline constexpr QStringView sessionManagerKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager";
inline constexpr QStringView winlogonKey
    = u"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
inline constexpr QStringView controlKey = u"HKLM\\SYSTEM\\CurrentControlSet\\Control";
// Per-user, whereas the Recall policy in the next key is machine-wide. disable_ai_features counts
// as applied only when both are set.
inline constexpr QStringView copilotPolicyKey
    = u"HKCU\\Software\\Policies\\Microsoft\\Windows\\WindowsCopilot";
inline constexpr QStringView windowsAiPolicyKey
    = u"HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsAI";
inline constexpr QStringView oneDrivePolicyKey
    = u"HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\OneDrive";
// AllowTelemetry is read here and the tailored-experiences value under privacyKey; a 0 in either
// one marks telemetry_feedback as applied.
inline constexpr QStringView dataCollectionPolicyKey
    = u"HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\DataCollection";
inline constexpr QStringView privacyKey
    = u"HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Privacy";
inline constexpr QStringView eventTranscriptKey
    = u"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Diagnostics\\DiagTrack\\EventTranscript"
      u"Key";
inline constexpr QStringView siufRulesKey = u"HKCU\\SOFTWARE\\Microsoft\\Siuf\\Rules";
inline constexpr QStringView errorReportingKey
    = u"HKLM\\SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting";
inline constexpr QStringView visualEffectsKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects";
inline constexpr QStringView currentVersionKey
    = u"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
// Consulted only when the system is not Windows 11, together with backgroundAccessKey; the policy
// counts at 2, the user's switch at 1.
inline constexpr QStringView appPrivacyPolicyKey
    = u"HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\AppPrivacy";
inline constexpr QStringView backgroundAccessKey
    = u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\BackgroundAccessApplications";
inline constexpr QStringView windowsUpdateAuKey
    = u"HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU";
inline constexpr QStringView servicesKey = u"HKLM\\SYSTEM\\CurrentControlSet\\Services";
// If HibernateEnabled is missing here, the probe looks for the hibernation file instead.
inline constexpr QStringView powerKey = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Power";
inline constexpr QStringView fileSystemKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Control\\FileSystem";
inline constexpr QStringView tcpipParametersKey
    = u"HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
// Must carry the same CLSID as the next constant, which is its subkey; change both together.
inline constexpr QStringView classicMenuClsidKey
    = u"HKCU\\Software\\Classes\\CLSID\\{86ca1aa0-34aa-4e8b-a509-50c905bae2a2}";
// The probe tests only whether this subkey exists and reads no value from it. A revert therefore
// has to remove the key, as emptying it would still read as applied.
inline constexpr QStringView classicMenuServerKey
    = u"HKCU\\Software\\Classes\\CLSID\\{86ca1aa0-34aa-4e8b-a509-50c905bae2a2}\\InprocServer32";

// Value names that the engine chooses and the probe reads back.
inline constexpr QStringView appsUseLightTheme = u"AppsUseLightTheme";
// Not looked at by the probe, so a change to this value alone leaves the reported state of
// theme_dark_mode as it was.
inline constexpr QStringView systemUsesLightTheme = u"SystemUsesLightTheme";
inline constexpr QStringView enableTransparency = u"EnableTransparency";
inline constexpr QStringView bingSearchEnabled = u"BingSearchEnabled";
inline constexpr QStringView appCaptureEnabled = u"AppCaptureEnabled";
inline constexpr QStringView historicalCaptureEnabled = u"HistoricalCaptureEnabled";
inline constexpr QStringView acceptedPrivacyPolicy = u"AcceptedPrivacyPolicy";
// Exists under both the user and the machine policy key. It is a bit mask of drive types, and 0xFF
// sets all eight bits, which turns autorun off for every type.
inline constexpr QStringView noDriveTypeAutoRun = u"NoDriveTypeAutoRun";
inline constexpr QStringView rotatingLockScreenOverlay = u"RotatingLockScreenOverlayEnabled";
inline constexpr QStringView disablePagingExecutive = u"DisablePagingExecutive";
inline constexpr QStringView heapDecommitThreshold = u"HeapDeCommitFreeBlockThreshold";
// Named after the switching off, so 1 means applied; for allowRecallEnablement below, 0 does.
// Check the direction before adding a probe row.
inline constexpr QStringView turnOffWindowsCopilot = u"TurnOffWindowsCopilot";
inline constexpr QStringView allowRecallEnablement = u"AllowRecallEnablement";
inline constexpr QStringView disableFileSyncNgsc = u"DisableFileSyncNGSC";
inline constexpr QStringView disableWpbtExecution = u"DisableWpbtExecution";
inline constexpr QStringView allowTelemetry = u"AllowTelemetry";
inline constexpr QStringView tailoredExperiences = u"TailoredExperiencesWithDiagnosticDataEnabled";
// Doubles as an effect name and a value name: the probe first asks for the default of
// "TaskbarAnimations" and reads this value only if there is none.
inline constexpr QStringView taskbarAnimations = u"TaskbarAnimations";
inline constexpr QStringView listviewAlphaSelect = u"ListviewAlphaSelect";
// Lives under desktopKey and packs many effects into one value. A write replaces all of them, so a
// change to one effect has to keep the other bits.
inline constexpr QStringView userPreferencesMask = u"UserPreferencesMask";
inline constexpr QStringView buildNumber = u"CurrentBuildNumber";
// 2 is the setting that denies background running to apps, so the probe looks for 2 rather than 0
// or 1.
inline constexpr QStringView letAppsRunInBackground = u"LetAppsRunInBackground";
inline constexpr QStringView globalUserDisabled = u"GlobalUserDisabled";
inline constexpr QStringView backgroundAppGlobalToggle = u"BackgroundAppGlobalToggle";
inline constexpr QStringView contentDeliveryAllowed = u"ContentDeliveryAllowed";
// 0 means hibernation is off, which is the applied state of hibernate_mode.
inline constexpr QStringView hibernateEnabled = u"HibernateEnabled";

// The user's privacy consents that "privacy_permissions" denies, in the order it writes them.
// The probe reads the first.
inline const QStringList &privacyCapabilities()
{
    // The order matters: the probe takes constFirst(), so putting another name in front changes
    // which consent stands for all ten, and the list must never be empty.
    static const QStringList capabilities = { QStringLiteral("userAccountInformation"),
        QStringLiteral("contacts"), QStringLiteral("appointments"), QStringLiteral("phoneCall"),
        QStringLiteral("callHistory"), QStringLiteral("email"), QStringLiteral("tasks"),
        QStringLiteral("chat"), QStringLiteral("radios"), QStringLiteral("appDiagnostics") };
    return capabilities;
}

// Store apps that the background-apps change never touches and whose state the probe never
// counts: one list for both, so a revert can be read back as reverted.
inline const QStringList &essentialBackgroundApps()
{
    // Adding or removing a name affects the change and the read-back together. If only one side
    // skipped an app, its untouched state could make a finished change or revert look incomplete.
    static const QStringList apps = { QStringLiteral("Microsoft.Windows.SecHealthUI"),
        QStringLiteral("Microsoft.Windows.ShellExperienceHost"),
        QStringLiteral("Microsoft.Windows.StartMenuExperienceHost"),
        QStringLiteral("Microsoft.Windows.Search"), QStringLiteral("Windows.CBSPackage"),
        QStringLiteral("InputApp") };
    return apps;
}

// The visual-effect mask as Windows ships it, written back when a mask tweak is reverted.
inline constexpr QStringView defaultUserPreferencesMask = u"9E3E078012000000";
// The mask with menu, combo-box, smooth-scrolling, fade and shadow effects off.
inline constexpr QStringView performanceUserPreferencesMask = u"9012038010000000";

// The engine's own power plan: its fixed GUID and name mark it in powercfg's output.
inline constexpr QStringView powerPlanGuid = u"11111111-2222-3333-4444-556677889516";
// Matched case-sensitively as part of powercfg's output, so a plan created under an older name
// would be recognised only by its GUID or the upper-case mark the probe also accepts.
inline constexpr QStringView powerPlanName = u"Kelbrin Ultimate Performance";
// The boot option that "dynamic_tick" sets and the probe looks for (lower case).
inline constexpr QStringView dynamicTickOption = u"disabledynamictick";

} // namespace kelbrin::tweaksettings
