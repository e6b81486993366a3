/*
 * Drives the registry toggles of the tweak engine through a test rig that records each process
 * call and keeps a fake registry. Applying or reverting a tweak runs its writes, scripts and
 * service commands in a fixed order, then usually reads the registry back, and the returned bool
 * says whether the state found matches the one requested. The tests check that result, the
 * resulting state, or the exact command lines. Recorded calls pile up within a rig, so a test that
 * looks at a second run clears them first.
 */
#include "engine_test_rig.h"
#include "optimizer/engine/tweak_scripts.h"

#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

// The key paths below go into expected command lines that are compared as whole strings. That
// comparison is case sensitive although the Windows registry is not, so a change of letter case in
// the engine shows up as a failure here.
const QString desktop = QStringLiteral("HKCU\\Control Panel\\Desktop");
const QString keyboard = QStringLiteral("HKCU\\Control Panel\\Keyboard");
const QString effects
    = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects");
const QString consentStore = QStringLiteral(
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore");
const QString memoryManagement = QStringLiteral(
    "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management");
const QString sessionManager
    = QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager");
const QString winlogon
    = QStringLiteral("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon");

// Reverts that change nothing: the state stays applied.
const QStringList noOpReverts
    = { "disk_cache_opt", "disable_error_reporting", "fx_optimal_visuals" };

} // namespace

class RegistryTweaksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One row per id the engine reports, so a newly registered toggle is covered without editing
    // this test. If its revert leaves the state applied, it also has to be added to noOpReverts.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString &id : TweakEngine::registryToggleIds())
            QTest::newRow(qPrintable(id)) << id;
    }
    // Takes a toggle from unapplied to applied, applies it a second time, reverts it and, where
    // the revert works, applies it once more.
    void roundTrip()
    {
        QFETCH(QString, id);
        EngineRig rig;
        QVERIFY(!rig.applied(id));
        QVERIFY(rig.apply(id, true));
        QVERIFY(rig.applied(id));
        // Applying again runs every step again and still succeeds.
        rig.runner.clearCalls();
        QVERIFY(rig.apply(id, true));
        const QStringList secondRun = rig.callLines();
        QVERIFY(!secondRun.isEmpty());

        // For a normal id noOp is false, so the revert must return true and the state must read as
        // not applied. For an id in noOpReverts both expectations flip: the revert returns false
        // because the tweak still reads as applied.
        const bool noOp = noOpReverts.contains(id);
        QCOMPARE(rig.apply(id, false), !noOp);
        QCOMPARE(rig.applied(id), noOp);
        if (!noOp) {
            QVERIFY(rig.apply(id, true));
            QVERIFY(rig.applied(id));
        }
    }

    // Tools by absolute path under the system folder, PowerShell always without profile.
    void everyCallUsesSafeForms()
    {
        EngineRig rig;
        // The results are ignored on purpose, since the reverts in noOpReverts return false. Only
        // the recorded calls matter here.
        for (const QString &id : TweakEngine::registryToggleIds()) {
            rig.apply(id, true);
            rig.apply(id, false);
        }
        // Without this check an empty call list would let the loop below pass without testing
        // anything.
        QVERIFY(!rig.runner.calls().empty());
        for (const ProcessCall &call : rig.runner.calls()) {
            // The added backslash makes the match end at a folder boundary, so a sibling folder
            // whose name merely begins the same way does not pass.
            QVERIFY2(call.program.startsWith(systemDirectory() + QLatin1Char('\\')),
                qPrintable(call.program));
            if (call.program == powershell()) {
                // The count is compared first, which keeps both at() calls below in range.
                QCOMPARE(call.arguments.size(), 3);
                QCOMPARE(call.arguments.at(0), QStringLiteral("-NoProfile"));
                QCOMPARE(call.arguments.at(1), QStringLiteral("-Command"));
            }
        }
    }

    // Reverting on a fresh rig succeeds although nothing was applied, because the final read finds
    // the state that was asked for. The writes run regardless of the earlier state.
    void mouseRevertExactCalls()
    {
        EngineRig rig;
        QVERIFY(rig.apply("mouse_acceleration", false));
        const QString script = tweakscripts::mouseScript(false);
        QCOMPARE(rig.callLines(),
            (QStringList { regAdd(desktop, "MouseSpeed", "REG_SZ", "1"),
                regAdd(desktop, "MouseThreshold1", "REG_SZ", "6"),
                regAdd(desktop, "MouseThreshold2", "REG_SZ", "10"), powerShellLine(script),
                regQuery(desktop, "MouseSpeed") }));
        // The array holds the two thresholds first and the speed last, unlike the registry writes
        // above, which start with the speed. The values agree: 6, 10 and 1 in both places.
        QVERIFY(script.contains(
            "[Win32Mouse]::SystemParametersInfo(0x0004, 0, [int[]](6, 10, 1), 0x03)"));
        QVERIFY(tweakscripts::mouseScript(true).contains("[int[]](0, 0, 0)"));
        // The live script leaves the user's pointer speed alone.
        QVERIFY(!script.contains("0x0071"));
        // With this preference PowerShell neither prints non-terminating errors nor stops at them,
        // so later statements in the script still run.
        QVERIFY(script.startsWith("$ErrorActionPreference = \"SilentlyContinue\"; "));
    }

    // The delay of 1 and the speed of 30 appear both in the registry writes and in the live
    // script, so the two must be changed together. The state read takes two queries here, one for
    // each of those values.
    void keyboardRevertExactCalls()
    {
        EngineRig rig;
        QVERIFY(rig.apply("keyboard_optimization", false));
        const QString script = tweakscripts::keyboardScript(false);
        QCOMPARE(rig.callLines(),
            (QStringList { regAdd(keyboard, "KeyboardDelay", "REG_SZ", "1"),
                regAdd(keyboard, "KeyboardSpeed", "REG_SZ", "30"),
                regAdd(desktop, "CursorBlinkRate", "REG_SZ", "530"), powerShellLine(script),
                regQuery(keyboard, "KeyboardDelay"), regQuery(keyboard, "KeyboardSpeed") }));
        QVERIFY(script.contains("[Win32Keyboard]::SystemParametersInfo(0x0017, 1, 0, 0x03)"));
        QVERIFY(script.contains("[Win32Keyboard]::SystemParametersInfo(0x000b, 30, 0, 0x03)"));
        // Applying uses 31 where the revert uses 30.
        QVERIFY(tweakscripts::keyboardScript(true).contains(
            "SystemParametersInfo(0x000b, 31, 0, 0x03)"));
        // The foreground lock time-out is not this tweak's to change.
        QVERIFY(!script.contains("0x2001"));
    }

    // Switching the tweak on switches the effect off, hence 0 in both defaults and [IntPtr]0 in
    // the script. A revert writes 1 and passes [IntPtr]1.
    void visualEffectExactCalls()
    {
        EngineRig rig;
        QVERIFY(rig.apply("fx_tooltip_anim", true));
        const QString script = tweakscripts::systemParameterScript("Win32Fx1", 0x1017, true);
        QCOMPARE(rig.callLines(),
            (QStringList { regAdd(effects, "VisualFXSetting", "REG_DWORD", "3"),
                regAdd(effects + "\\TooltipAnimation", "DefaultValue", "REG_DWORD", "0"),
                regAdd(effects + "\\TooltipAnimation", "DefaultApplied", "REG_DWORD", "0"),
                powerShellLine(script),
                regQuery(effects + "\\TooltipAnimation", "DefaultValue") }));
        QVERIFY(script.contains(
            "[Win32Fx1]::SystemParametersInfo(0x1017, 0, [IntPtr]0, 0x03) | Out-Null"));
        // PSTypeName gives a null Type when the class is not loaded, where a plain type literal
        // would raise an error. The class name passed in must therefore appear here as well as in
        // the call.
        QVERIFY(script.contains("([System.Management.Automation.PSTypeName]'Win32Fx1').Type"));
        QVERIFY(tweakscripts::systemParameterScript("Win32Fx1", 0x1017, false)
                    .contains("(0x1017, 0, [IntPtr]1, 0x03)"));

        // A revert writes "VisualFXSetting" 3 as well, and 1 into the defaults.
        rig.runner.clearCalls();
        QVERIFY(rig.apply("fx_fade_menu", false));
        // Only the first four calls are compared; what follows the mask write is left open.
        QCOMPARE(rig.callLines().mid(0, 4),
            (QStringList { regAdd(effects, "VisualFXSetting", "REG_DWORD", "3"),
                regAdd(effects + "\\SelectionFade", "DefaultValue", "REG_DWORD", "1"),
                regAdd(effects + "\\SelectionFade", "DefaultApplied", "REG_DWORD", "1"),
                regAdd(desktop, "UserPreferencesMask", "REG_BINARY", "9E3E078012000000") }));

        // Clearing is essential here: the calls recorded above contain VisualFXSetting and would
        // fail the loop below.
        rig.runner.clearCalls();
        QVERIFY(rig.apply("fx_thumbnail_cache", true));
        for (const QString &call : rig.callLines())
            QVERIFY(!call.contains("VisualFXSetting"));
    }

    void controlsScriptWithoutMask()
    {
        EngineRig rig;
        QVERIFY(rig.apply("fx_controls_anim", true));
        // The size check also guards at(3) below: the three writes take indexes 0 to 2, so the
        // script is at 3 and the read at 4.
        QCOMPARE(rig.runner.calls().size(), size_t(5)); // three writes, the script, one read
        QVERIFY(!rig.registry.value(desktop, "UserPreferencesMask")); // nothing written
        const QString script = scriptOf(rig.runner.calls().at(3));
        QVERIFY(script.startsWith("$p = 'HKCU:\\Control Panel\\Desktop'; $m = "));
        // Only the lowest bit of the first byte changes: 0x9F becomes 0x9E when the tweak is
        // applied, and -bor 0x01 turns 0x9E back into 0x9F on a revert. The other bits keep the
        // user's settings, and the if skips the write when no mask could be read.
        QVERIFY(script.contains("if ($m) { $m[0] = $m[0] -band 0xFE; Set-ItemProperty"));
        QVERIFY(
            script.contains("[Win32FxControls]::SystemParametersInfo(0x1043, 0, [IntPtr]0, 0x03)"));
        QVERIFY(tweakscripts::controlsScript(false).contains("$m[0] = $m[0] -bor 0x01"));
    }

    // Windows reads the structure by position, so the size field must come first and the int
    // second. The script passes the structure by reference and its size as a separate argument.
    // Zero stands for applied, one for reverted.
    void windowAnimationScript()
    {
        const QString script = tweakscripts::windowAnimationScript(true);
        QVERIFY(script.contains(
            "public struct ANIMATIONINFO { public uint cbSize; public int iMinAnimate; }"));
        QVERIFY(script.contains("$ai.iMinAnimate = 0; [Win32Anim]::SystemParametersInfo(0x0049, "
                                "$ai.cbSize, [ref]$ai, 0x03)"));
        QVERIFY(tweakscripts::windowAnimationScript(false).contains("$ai.iMinAnimate = 1;"));
    }

    // A refused write does not stop the writes after it. All ten run and the state read still
    // follows, giving 11 calls, and the result is false.
    void privacyWritesAllTenEvenWhenDenied()
    {
        EngineRig rig;
        rig.registry.denyWrites(consentStore);
        QVERIFY(!rig.apply("privacy_permissions", true));
        const QStringList calls = rig.callLines();
        // This must come before the loop, which indexes the list without checks: the writes fill
        // indexes 0 to 9 and the query is at 10.
        QCOMPARE(calls.size(), 11);
        const QStringList capabilities = { "userAccountInformation", "contacts", "appointments",
            "phoneCall", "callHistory", "email", "tasks", "chat", "radios", "appDiagnostics" };
        for (int i = 0; i < capabilities.size(); ++i)
            QCOMPARE(calls.at(i),
                regAdd(consentStore + "\\" + capabilities[i], "Value", "REG_SZ", "Deny"));
        // Only the first capability is read back, so it alone stands for the state of all ten.
        QCOMPARE(calls.last(), regQuery(consentStore + "\\userAccountInformation", "Value"));
    }

    // Some values go back to a number while others are deleted, so that no trace of the tweak's
    // own value remains. The order of the calls is part of the expectation.
    void revertsThatRemoveValues()
    {
        EngineRig rig;
        QVERIFY(rig.apply("memory_optimization", true));
        rig.runner.clearCalls();
        QVERIFY(rig.apply("memory_optimization", false));
        QCOMPARE(rig.callLines(),
            (QStringList { regAdd(memoryManagement, "DisablePagingExecutive", "REG_DWORD", "0"),
                regAdd(memoryManagement, "LargeSystemCache", "REG_DWORD", "0"),
                regAdd(memoryManagement, "DisablePageCombining", "REG_DWORD", "0"),
                regDelete(sessionManager, "HeapDeCommitFreeBlockThreshold"),
                regAdd(winlogon, "PowerdownAfterShutdown", "REG_DWORD", "0"),
                regQuery(memoryManagement, "DisablePagingExecutive") }));

        rig.runner.clearCalls();
        QVERIFY(rig.apply("disable_ai_features", true));
        // The apply has to be cleared from the record, otherwise mid(0, 2) would pick up its
        // writes and not the deletions.
        rig.runner.clearCalls();
        QVERIFY(rig.apply("disable_ai_features", false));
        QCOMPARE(rig.callLines().mid(0, 2),
            (QStringList { regDelete("HKCU\\Software\\Policies\\Microsoft\\Windows\\WindowsCopilot",
                               "TurnOffWindowsCopilot"),
                regDelete("HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsAI",
                    "AllowRecallEnablement") }));
    }

    // Four registry writes come first, so the service commands are at indexes 4 and 5.
    void telemetrySetsItsService()
    {
        EngineRig rig;
        QVERIFY(rig.apply("telemetry_feedback", true));
        QStringList calls = rig.callLines();
        // The sc.exe syntax needs "start=" and its value as separate arguments. Changing the start
        // type does not end a running service, so net.exe has to stop it afterwards.
        QCOMPARE(
            calls.at(4), line(tool("sc.exe"), { "config", "DiagTrack", "start=", "disabled" }));
        QCOMPARE(calls.at(5), line(tool("net.exe"), { "stop", "DiagTrack" }));

        rig.runner.clearCalls();
        QVERIFY(rig.apply("telemetry_feedback", false));
        calls = rig.callLines();
        QCOMPARE(calls.mid(0, 4),
            (QStringList { regAdd("HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\DataCollection",
                               "AllowTelemetry", "REG_DWORD", "3"),
                regAdd("HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Privacy",
                    "TailoredExperiencesWithDiagnosticDataEnabled", "REG_DWORD", "1"),
                regAdd("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                       "Diagnostics\\DiagTrack\\EventTranscriptKey",
                    "EnableEventTranscript", "REG_DWORD", "1"),
                regAdd("HKCU\\SOFTWARE\\Microsoft\\Siuf\\Rules", "NumberOfSIUFInPeriod",
                    "REG_DWORD", "1") }));
        // Automatic start again, but the service is not started.
        QCOMPARE(calls.at(4), line(tool("sc.exe"), { "config", "DiagTrack", "start=", "auto" }));
        for (const QString &call : calls)
            QVERIFY(!call.contains("net.exe"));
    }

    // The revert consists of the state read alone. It still finds the tweak applied, so the
    // request to switch it off returns false.
    void errorReportingRevertChangesNothing()
    {
        EngineRig rig;
        QVERIFY(rig.apply("disable_error_reporting", true));
        QCOMPARE(rig.callLines().mid(1, 2),
            (QStringList { line(tool("sc.exe"), { "config", "WerSvc", "start=", "disabled" }),
                line(tool("net.exe"), { "stop", "WerSvc" }) }));
        rig.runner.clearCalls();
        QVERIFY(!rig.apply("disable_error_reporting", false));
        QCOMPARE(rig.callLines(),
            QStringList { regQuery(
                "HKLM\\SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting", "Disabled") });
    }

    // A program that fails to start is treated more strictly than a denied registry write: the
    // remaining steps are dropped, including the state read, and the result is false.
    void programThatCannotStartEndsTheBranch()
    {
        EngineRig rig;
        rig.otherPrograms = [](const ProcessCall &call) {
            return call.program.endsWith("sc.exe") ? FakeProcessRunner::failedToStart()
                                                   : FakeProcessRunner::finished(0);
        };
        QVERIFY(!rig.apply("telemetry_feedback", true));
        const QStringList calls = rig.callLines();
        QCOMPARE(calls.size(), 5); // four writes and the failed sc; no net, no state read
        QVERIFY(calls.last().startsWith(tool("sc.exe")));
    }

    // An unknown id counts as not applied. Asking for false therefore matches and returns true,
    // asking for true returns false, and in neither case is a process run.
    void unknownIdRunsNothing()
    {
        EngineRig rig;
        QVERIFY(rig.apply("no_such_tweak", false));
        QVERIFY(!rig.apply("no_such_tweak", true));
        QVERIFY(rig.runner.calls().empty());
    }

    // Both requests run the same calls and leave the effects off. Only the result differs: true
    // matches the state read back, false does not.
    void optimalVisualsIgnoresTheRequest()
    {
        EngineRig rig;
        QVERIFY(rig.apply("fx_optimal_visuals", true));
        // This copy is kept because the runner's record is cleared next; it is compared with the
        // second run and checked again at the end.
        const QStringList enableCalls = rig.callLines();
        rig.runner.clearCalls();
        QVERIFY(!rig.apply("fx_optimal_visuals", false));
        QCOMPARE(rig.callLines(), enableCalls);
        // Each of the twelve effects ends switched off.
        for (const char *id :
            { "fx_taskbar_anim", "fx_thumbnail_cache", "fx_min_max_anim", "fx_controls_anim",
                "fx_drag_alpha_box", "fx_tooltip_anim", "fx_pointer_shadow", "fx_menu_anim",
                "fx_combo_anim", "fx_window_shadow", "fx_smooth_scroll", "fx_fade_menu" })
            QVERIFY2(rig.applied(QString::fromLatin1(id)), id);
        // The closing query shows which value decides whether the whole set counts as applied: the
        // mask, not the twelve separate defaults.
        QCOMPARE(enableCalls.last(), regQuery(desktop, "UserPreferencesMask"));
    }

    // Passing false writes 1 into both defaults, the same sense as a revert of a single effect.
    // These three writes are the whole job: no script runs and no state is read back.
    void setVisualEffectFlagWritesThree()
    {
        EngineRig rig;
        rig.wait(TweakEngine::setVisualEffectFlag(rig.runner, "DropShadow", false));
        QCOMPARE(rig.callLines(),
            (QStringList { regAdd(effects, "VisualFXSetting", "REG_DWORD", "3"),
                regAdd(effects + "\\DropShadow", "DefaultValue", "REG_DWORD", "1"),
                regAdd(effects + "\\DropShadow", "DefaultApplied", "REG_DWORD", "1") }));
    }
};

// A console main is enough, since nothing here opens a window.
QTEST_GUILESS_MAIN(RegistryTweaksTest)
#include "test_registry_tweaks.moc"
