/*
 * Drives the tweaks that work through Windows tools, and the one-shot actions, with fakes
 * answering every program they start. ToolsRig joins an in-memory registry for reg.exe with fake
 * tools for the rest, so the engine's own state read sees what the change before it did; a plain
 * EngineRig serves where only the calls or exit codes matter. Many expected results are literal
 * call lines compared in sequence, which makes the order and arguments of a tweak's calls part of
 * the test. Each test builds its own rig and waits for the engine's coroutine to end before it
 * looks at the calls.
 */
#include "engine_test_rig.h"
#include "fake_windows_tools.h"
#include "optimizer/engine/tweak_scripts.h"
#include "optimizer/tweak_catalogue.h"
#include "script_quoting.h"
#include "testing/scoped_variables.h"
#include "testing/temporary_folder_check.h"

#include <QFileInfo>
#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

const QString contentDelivery
    = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ContentDeliveryManager");
const QString currentVersion
    = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
// The guid is chosen by the engine and handed to /duplicatescheme, so the later calls can name the
// copy without reading its guid from the output.
const QString planGuid = QStringLiteral("11111111-2222-3333-4444-556677889516");
// Also the plan that FakeWindowsTools starts with, so switching back to it succeeds there.
const QString balanced = QStringLiteral("381b4222-f694-41f0-9685-ff5bb260df2e");
const QString classicMenu
    = QStringLiteral("HKCU\\Software\\Classes\\CLSID\\{86ca1aa0-34aa-4e8b-a509-50c905bae2a2}");

// explorer.exe lies in the Windows folder, one level above the system folder, so tool() cannot
// name it: C:\Windows\System32 is cut at its last backslash to C:\Windows.
QString explorer()
{
    QString folder = systemDirectory();
    folder.truncate(folder.lastIndexOf(QLatin1Char('\\')));
    return folder + QStringLiteral("\\explorer.exe");
}

// A rig whose other programs are the fake Windows tools.
struct ToolsRig {
    // Only the programs other than reg.exe are handed over; registry calls still reach the rig's
    // own registry. The handler points at tools, which is declared before rig and so is destroyed
    // after it. For the same reason a ToolsRig must not be copied.
    ToolsRig() { rig.otherPrograms = tools.handler(); }
    FakeWindowsTools tools;
    EngineRig rig;
};

// Reverts that change nothing (the state stays as enabled left it).
const QStringList noOpReverts = { "file_system_adv_opt", "network_ttl_mtu_opt" };

} // namespace

class CommandTweaksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("windows11");
        // The rows come from the engine's own list, so a new command tweak is put through the
        // round trip without being added here.
        for (const QString &id : TweakEngine::commandToggleIds()) {
            if (id == u"delete_bloatware")
                continue; // one-shot in the probe's eyes: see deleteBloatwareThroughApplyTweak
            QTest::addRow("%s", qPrintable(id)) << id << false;
        }
        // On build 22631 this tweak works through PowerShell scripts, as
        // backgroundAppsShareOneEssentialList shows, so it gets a second row beside the one with
        // build 19045.
        QTest::newRow("disable_bg_apps on Windows 11") << QStringLiteral("disable_bg_apps") << true;
    }
    void roundTrip()
    {
        QFETCH(QString, id);
        QFETCH(bool, windows11);
        ToolsRig t;
        t.rig.registry.setString(
            currentVersion, "CurrentBuildNumber", windows11 ? "22631" : "19045");
        // Hibernation is on as Windows ships (without the value, a missing file reads as off).
        t.rig.registry.setDword(
            "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Power", "HibernateEnabled", 1);
        // Checks the starting state first: if the tweak already read as applied, the checks after
        // the change would prove nothing.
        QVERIFY(!t.rig.applied(id));
        QVERIFY(t.rig.apply(id, true));
        QVERIFY(t.rig.applied(id));
        QVERIFY(t.rig.apply(id, true)); // again, from the applied state
        const bool noOp = noOpReverts.contains(id);
        // applyTweak returns whether the state read afterwards is the wanted one. For the two
        // reverts that change nothing the state stays applied, so asking for off gives false; for
        // the others the revert gives true and the state reads as off.
        QCOMPARE(t.rig.apply(id, false), !noOp);
        QCOMPARE(t.rig.applied(id), noOp);
        if (!noOp) {
            // Enabling once more shows that the revert left nothing behind that gets in the way of
            // the next change.
            QVERIFY(t.rig.apply(id, true));
            QVERIFY(t.rig.applied(id));
        }
    }

    void engineAndCatalogueKnowTheSameIds()
    {
        QStringList engine = TweakEngine::oneShotIds() + TweakEngine::registryToggleIds()
            + TweakEngine::commandToggleIds();
        QStringList catalogue;
        for (const TweakItemPtr &item : buildTweakCatalogue())
            catalogue << item->id;
        // The order of the two sides differs, so both are sorted. Duplicates stay in a list, so an
        // id found in two engine groups, or twice in the catalogue, also fails the comparison.
        engine.sort();
        catalogue.sort();
        QCOMPARE(engine, catalogue);
    }

    // Tools by absolute path, PowerShell always without profile, also for every one-shot.
    void everyCallUsesSafeForms()
    {
        ToolsRig t;
        for (const QString &id : TweakEngine::commandToggleIds() + TweakEngine::oneShotIds()) {
            // Both directions run so that calls made only by a revert are looked at too. The
            // results are ignored because some are false by design, such as those of the reverts
            // that change nothing.
            t.rig.apply(id, true);
            t.rig.apply(id, false);
        }
        QString windowsFolder = systemDirectory();
        // Keeps the last backslash, so a folder whose name merely begins like the Windows folder
        // does not pass. The system folder would be too narrow a test, as explorer.exe lies
        // outside it.
        windowsFolder.truncate(windowsFolder.lastIndexOf(QLatin1Char('\\')) + 1);
        for (const ProcessCall &call : t.rig.runner.calls()) {
            QVERIFY2(call.program.startsWith(windowsFolder), qPrintable(call.program));
            if (call.program == powershell())
                QCOMPARE(call.arguments.mid(0, 2), (QStringList { "-NoProfile", "-Command" }));
        }
    }

    void everyWaitedStepHasALimitOfItsKind()
    {
        ToolsRig t;
        for (const QString &id : TweakEngine::commandToggleIds() + TweakEngine::oneShotIds()) {
            t.rig.apply(id, true);
            t.rig.apply(id, false);
        }
        // A waited step has to carry one of these three limits; any other number fails, and so
        // does a step left without one.
        const QList<int> limits { TweakEngine::kRegistryStepLimitMs, TweakEngine::kProbeStepLimitMs,
            TweakEngine::kCommandStepLimitMs };
        // The app removal has a limit of its own. It is recognised by its whole script, not by its
        // program, because other steps run PowerShell as well. scriptOf gives the script as the
        // engine wrote it, so it can be compared with the builder's text.
        const QString removal
            = tweakscripts::preinstalledAppsScript(tweakscripts::preinstalledAppPatterns());
        for (const ProcessCall &call : t.rig.runner.calls()) {
            // A detached program is not waited for, so there is no limit to check.
            if (call.detached)
                continue;
            // Cut to 60 characters, since a whole script would bury the rest of the message.
            const QString what = call.program + u' ' + call.arguments.join(u' ').left(60);
            if (scriptOf(call) == removal)
                QCOMPARE(call.options.timeoutMs, TweakEngine::kAppRemovalLimitMs);
            else
                QVERIFY2(limits.contains(call.options.timeoutMs), qPrintable(what));
        }
    }

    // A step that never ends is ended at its limit and ends its tweak's change as failed.
    void stuckStepEndsTheChange()
    {
        ToolsRig t;
        // Copied before the member is replaced, so that the new handler can pass the other calls
        // on. Calling t.rig.otherPrograms from inside it would lead back to itself without end.
        const FakeProcessRunner::Handler tools = t.rig.otherPrograms;
        t.rig.otherPrograms = [tools](const ProcessCall &call) {
            if (call.arguments.value(0) == u"/duplicatescheme")
                return FakeProcessRunner::hangs();
            return tools(call);
        };
        // The engine is called directly, not through rig.apply, so that the task itself can be
        // watched: finishesWithin has to see it end before its result is taken.
        QCoro::Task<bool> change = TweakEngine::applyTweak(t.rig.runner, "power_plan", true);
        QVERIFY(finishesWithin(change));
        QVERIFY(!QCoro::waitFor(std::move(change)));
        const QString powercfg = tool("powercfg.exe");
        // After the copy that hung there is no renaming, no switching and no state read. A copy
        // that comes back with exit code 1 does not stop the sequence, as powerPlanExactCalls
        // shows; one ended at its limit does.
        QCOMPARE(t.rig.callLines(),
            (QStringList { line(powercfg, { "/d", planGuid }),
                line(powercfg,
                    { "/duplicatescheme", "e9a42b02-d5df-448d-aa00-03f14749eb61", planGuid }) }));
    }

    void deleteBloatwareThroughApplyTweak()
    {
        EngineRig rig;
        QVERIFY(!rig.apply("delete_bloatware", true)); // removed, but read as not applied
        // The script is the only call: reading the state of this id starts no program.
        QCOMPARE(rig.callLines(),
            QStringList { powerShellLine(
                tweakscripts::preinstalledAppsScript(tweakscripts::preinstalledAppPatterns())) });
        rig.runner.clearCalls();
        // The state reads as not applied, which is what was asked for, so the result is true
        // although nothing ran.
        QVERIFY(rig.apply("delete_bloatware", false));
        QVERIFY(rig.runner.calls().empty());
    }

    void powerPlanExactCalls()
    {
        ToolsRig t;
        QVERIFY(t.rig.apply("power_plan", true));
        const QString powercfg = tool("powercfg.exe");
        // An old copy is removed first because the guid must be free for /duplicatescheme. Naming
        // and activating need the copy to be there, and the last call is the state read that
        // decides the result.
        const QStringList enable = { line(powercfg, { "/d", planGuid }),
            line(
                powercfg, { "/duplicatescheme", "e9a42b02-d5df-448d-aa00-03f14749eb61", planGuid }),
            line(powercfg,
                { "/changename", planGuid, "Kelbrin Ultimate Performance",
                    "Ultimate Performance with no core parking, set up by Kelbrin." }),
            line(powercfg, { "-setactive", planGuid }), line(powercfg, { "/getactivescheme" }) };
        QCOMPARE(t.rig.callLines(), enable);
        // A second enable runs all four again although removal and copy now fail.
        t.rig.runner.clearCalls();
        // By now planGuid is the active plan, so the fake refuses to delete it, and as it is still
        // there the copy is refused too. Renaming and activating then work on the plan from the
        // first run, so the result is true again.
        QVERIFY(t.rig.apply("power_plan", true));
        QCOMPARE(t.rig.callLines(), enable);

        t.rig.runner.clearCalls();
        // Turning the tweak off switches to Balanced by its fixed guid and reads the active plan
        // again.
        QVERIFY(t.rig.apply("power_plan", false));
        QCOMPARE(t.rig.callLines(),
            (QStringList { line(powercfg, { "-setactive", balanced }),
                line(powercfg, { "/getactivescheme" }) }));
        QVERIFY(t.tools.schemes.contains(planGuid)); // the plan stays installed
    }

    void toggleExactCalls_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QStringList>("calls"); // without the state read at the end
        const QString fsutil = tool("fsutil.exe");
        QTest::newRow("dynamic tick on")
            << "dynamic_tick" << true
            << QStringList { line(tool("bcdedit.exe"), { "/set", "disabledynamictick", "yes" }) };
        // Off removes the option instead of writing "no", so the boot entry has no line for it
        // afterwards.
        QTest::newRow("dynamic tick off")
            << "dynamic_tick" << false
            << QStringList { line(tool("bcdedit.exe"), { "/deletevalue", "disabledynamictick" }) };
        QTest::newRow("memory usage on")
            << "memory_allotment" << true
            << QStringList { line(fsutil, { "behavior", "set", "memoryusage", "2" }) };
        QTest::newRow("memory usage off")
            << "memory_allotment" << false
            << QStringList { line(fsutil, { "behavior", "set", "memoryusage", "1" }) };
        // Compared with the builder's own output; the text of that script is checked in
        // interruptScripts.
        QTest::newRow("msi on") << "msi_mode" << true
                                << QStringList { powerShellLine(tweakscripts::interruptScript(1)) };
        const QString au
            = QStringLiteral("HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU");
        const QString services = QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Services\\");
        // Off is not the mirror image of on. The policy value is deleted, wuauserv goes back to 2
        // (automatic) and the other two services to 3 (manual), while on writes 4 (disabled) to
        // all three. The service is set to auto before it is started, because a disabled service
        // cannot be started.
        QTest::newRow("windows update off")
            << "block_windows_update" << false
            << QStringList { regDelete(au, "NoAutoUpdate"),
                   regAdd(services + "wuauserv", "Start", "REG_DWORD", "2"),
                   regAdd(services + "UsoSvc", "Start", "REG_DWORD", "3"),
                   regAdd(services + "WaaSMedicSvc", "Start", "REG_DWORD", "3"),
                   line(tool("sc.exe"), { "config", "wuauserv", "start=", "auto" }),
                   line(tool("net.exe"), { "start", "wuauserv" }) };
        // The start type is written before the service is stopped, so that it is already disabled
        // when it ends. The /y answers the question net.exe asks when other services depend on
        // this one.
        QTest::newRow("windows update on")
            << "block_windows_update" << true
            << QStringList { regAdd(au, "NoAutoUpdate", "REG_DWORD", "1"),
                   regAdd(services + "wuauserv", "Start", "REG_DWORD", "4"),
                   regAdd(services + "UsoSvc", "Start", "REG_DWORD", "4"),
                   regAdd(services + "WaaSMedicSvc", "Start", "REG_DWORD", "4"),
                   line(tool("sc.exe"), { "config", "wuauserv", "start=", "disabled" }),
                   line(tool("net.exe"), { "stop", "wuauserv", "/y" }) };
        const QString power = QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Control\\Power");
        // Applied means that hibernation is off, so true leads to "-h off" and HibernateEnabled 0.
        // The file is removed after hibernation was turned off, and a missing file is no error
        // because of SilentlyContinue.
        QTest::newRow("hibernation on")
            << "hibernate_mode" << true
            << QStringList { line(tool("powercfg.exe"), { "-h", "off" }),
                   regAdd(power, "HibernateEnabled", "REG_DWORD", "0"),
                   powerShellLine("Remove-Item -Path 'C:\\hiberfil.sys' -Force "
                                  "-ErrorAction SilentlyContinue") };
        QTest::newRow("hibernation off")
            << "hibernate_mode" << false
            << QStringList { line(tool("powercfg.exe"), { "-h", "on" }),
                   regAdd(power, "HibernateEnabled", "REG_DWORD", "1") };
        // Explorer reads the changed class only when it starts anew, so both menu rows end by
        // killing it and then running the restart script, in that order.
        const QString restart = powerShellLine(tweakscripts::explorerRestartScript());
        const QString kill = line(tool("taskkill.exe"), { "/f", "/im", "explorer.exe" });
        QTest::newRow("classic menu on")
            << "classic_context_menu" << true
            << QStringList {
                   line(reg(), { "add", classicMenu + "\\InprocServer32", "/ve", "/d", "", "/f" }),
                   kill, restart
               };
        // Deletes the parent key, not only the InprocServer32 subkey that was written, so no empty
        // key stays behind.
        QTest::newRow("classic menu off")
            << "classic_context_menu" << false
            << QStringList { line(reg(), { "delete", classicMenu, "/f" }), kill, restart };
        // No change calls are expected for the two reverts that do nothing; the test still asks
        // for the state read after them.
        QTest::newRow("file system off") << "file_system_adv_opt" << false << QStringList {};
        QTest::newRow("network off") << "network_ttl_mtu_opt" << false << QStringList {};
        QTest::newRow("network on")
            << "network_ttl_mtu_opt" << true
            << QStringList { regAdd("HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                                 "DefaultTTL", "REG_DWORD", "64"),
                   regAdd("HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                       "EnablePMTUDiscovery", "REG_DWORD", "1"),
                   regAdd("HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                       "Tcp1323Opts", "REG_DWORD", "1"),
                   regAdd("HKLM\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                       "MaxUserPort", "REG_DWORD", "65535"),
                   line(tool("netsh.exe"),
                       { "int", "tcp", "set", "global", "autotuninglevel=normal" }) };
        // Enabling recreates the key and has a test of its own, contentDeliveryRecreatesItsKey.
        QTest::newRow("content delivery off")
            << "content_delivery" << false
            << QStringList { regAdd(contentDelivery, "ContentDeliveryAllowed", "REG_DWORD", "1") };
    }
    void toggleExactCalls()
    {
        QFETCH(QString, id);
        QFETCH(bool, wanted);
        QFETCH(QStringList, calls);
        ToolsRig t;
        // The result is not looked at, since for the reverts that change nothing it is false.
        t.rig.apply(id, wanted);
        // Takes as many leading calls as the row lists. The calls of the state read differ from
        // tweak to tweak, so the next line asks only that there is at least one more.
        QCOMPARE(t.rig.callLines().mid(0, calls.size()), calls);
        QVERIFY(t.rig.callLines().size() > calls.size()); // then the state read
    }

    void contentDeliveryRecreatesItsKey()
    {
        EngineRig rig;
        // Puts a subkey and one of the SubscribedContent values under the key, so that both can be
        // seen to be gone after the change.
        rig.registry.setDword(contentDelivery + "\\Subscriptions", "Other", 1);
        rig.registry.setDword(contentDelivery, "SubscribedContent-310093Enabled", 1);
        QVERIFY(rig.apply("content_delivery", true));
        const QStringList calls = rig.callLines();
        QCOMPARE(calls.at(0), line(reg(), { "delete", contentDelivery, "/f" }));
        QCOMPARE(calls.at(1), line(reg(), { "add", contentDelivery }));
        QCOMPARE(calls.at(2),
            powerShellLine("Remove-ItemProperty -Path "
                           "'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion"
                           "\\ContentDeliveryManager' -Name "
                           "'SubscribedContent-*Enabled' -ErrorAction "
                           "SilentlyContinue"));
        // Three preparing calls, eleven value writes and one state read make 15. The loop covers
        // the writes at index 3 to 13; the read at index 14 is left out.
        QCOMPARE(calls.size(), 3 + 11 + 1);
        for (int i = 3; i < 14; ++i)
            QVERIFY(calls.at(i).startsWith(line(reg(), { "add", contentDelivery, "/v" })));
        QVERIFY(calls.at(3).endsWith("|ContentDeliveryAllowed|/t|REG_DWORD|/d|0|/f"));
        // Everything the key held before is gone, subkeys included.
        QVERIFY(!rig.registry.hasKey(contentDelivery + "\\Subscriptions"));
        QVERIFY(!rig.registry.value(contentDelivery, "SubscribedContent-310093Enabled"));
    }

    // The change and the probe leave out the same apps, so a revert reads back as reverted.
    void backgroundAppsShareOneEssentialList()
    {
        const QString change = tweakscripts::backgroundAppsScript(1);
        const QString probe = tweakscripts::backgroundAppsProbeScript();
        // Written out here instead of taken from the engine, so a change to the engine's list
        // fails this test until the text below is changed as well.
        const QString essential
            = "$essential = "
              "@('Microsoft.Windows.SecHealthUI','Microsoft.Windows.ShellExperienceHost',"
              "'Microsoft.Windows.StartMenuExperienceHost','Microsoft.Windows.Search',"
              "'Windows.CBSPackage','InputApp'); ";
        QVERIFY(change.startsWith(essential));
        QVERIFY(probe.contains(essential));
        // The stars on both sides let an entry match anywhere in a name: '*InputApp*' also covers
        // a name with a publisher before it and a suffix after it. The first match ends the inner
        // loop.
        const QString filter = "foreach ($e in $essential) { if ($name -like ('*' + $e + '*')) "
                               "{ $keep = $true; break } }";
        QVERIFY(change.contains(filter));
        QVERIFY(probe.contains(filter));
        QVERIFY(change.contains("if (-not $keep) { Set-ItemProperty -Path $_.PSPath -Name "
                                "DisabledByUser -Value 1 -Type DWord -ErrorAction "
                                "SilentlyContinue; Set-ItemProperty -Path $_.PSPath -Name "
                                "Disabled -Value 1 -Type DWord"));
        // The quoted word ENABLED is also what FakeWindowsTools uses to tell this probe from the
        // change script.
        QVERIFY(probe.endsWith("; if ($n -gt 0) { 'ENABLED' } else { 'DISABLED' }"));

        ToolsRig t;
        t.rig.registry.setString(currentVersion, "CurrentBuildNumber", "22631");
        QVERIFY(t.rig.apply("disable_bg_apps", false));
        const QStringList calls = t.rig.callLines();
        // The change script is the second call of the revert, with 0 in place of 1, and the probe
        // is the last.
        QCOMPARE(calls.at(1), powerShellLine(tweakscripts::backgroundAppsScript(0)));
        QCOMPARE(calls.last(), powerShellLine(probe));
    }

    void interruptScripts()
    {
        const QString on = tweakscripts::interruptScript(1);
        // Only devices whose id begins with PCI are taken, and the key of each is put together
        // from that id.
        QVERIFY(on.startsWith("Get-CimInstance -ClassName Win32_PnPEntity | Where-Object { "
                              "$_.PNPDeviceID -like 'PCI*' } | ForEach-Object { $k = "
                              "'HKLM:\\SYSTEM\\CurrentControlSet\\Enum\\' + $_.PNPDeviceID + "
                              "'\\Device Parameters\\Interrupt "
                              "Management\\MessageSignaledInterruptProperties'; "));
        // The key is made first when it is missing, because Set-ItemProperty does not create keys.
        // LiteralPath takes the path as it stands, without reading wildcards in it.
        QVERIFY(on.contains("if (-not (Test-Path -LiteralPath $k)) { New-Item -Path $k -Force | "
                            "Out-Null }; Set-ItemProperty -LiteralPath $k -Name MSISupported "
                            "-Value 1 -Type DWord -ErrorAction SilentlyContinue"));
        QVERIFY(
            tweakscripts::interruptScript(0).contains("-Name MSISupported -Value 0 -Type DWord"));
        QVERIFY(tweakscripts::interruptProbeScript().endsWith(
            "; if ($found) { 'ENABLED' } else { 'DISABLED' }"));
    }

    void oneShotExactCalls_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("detached");
        const QString ps = powershell();
        // Builds the expected call for a tool that gets a window of its own: the outer PowerShell
        // only runs Start-Process, and the inner one has -NoExit so that the window stays open
        // when the tool is done. The inner command already holds single quotes around the tool's
        // path, so it has to go through quoteSingle to fit into the outer literal.
        auto window = [&ps](const QString &toolName, const QString &arguments) {
            // The window's own PowerShell sets the module path again.
            return QStringList { powerShellLine("Start-Process -FilePath '" + ps
                + "' -ArgumentList '-NoProfile','-NoExit','-Command',"
                + quoteSingle(withSystemModulePath("& '" + tool(toolName) + "' " + arguments))) };
        };
        // Not detached: the outer PowerShell is waited for, but it returns once the window is
        // open, while the tool runs on.
        QTest::newRow("run_sfc") << "run_sfc" << window("sfc.exe", "/scannow") << false;
        QTest::newRow("run_dism") << "run_dism"
                                  << window("dism.exe", "/online /cleanup-image /restorehealth")
                                  << false;
        QTest::newRow("run_chkdsk") << "run_chkdsk" << window("chkdsk.exe", "/f /r /x") << false;
        QTest::newRow("restart_audio_service")
            << "restart_audio_service"
            << QStringList { powerShellLine("Stop-Service -Name Audiosrv -Force -ErrorAction "
                                            "SilentlyContinue; Start-Service -Name Audiosrv "
                                            "-ErrorAction SilentlyContinue") }
            << false;
        // Adapters are handled one at a time: each is disabled, left for 2 seconds and enabled
        // again before the next one is touched. Confirm:$false keeps the cmdlets from waiting for
        // an answer.
        QTest::newRow("restart_graphics_driver")
            << "restart_graphics_driver"
            << QStringList { powerShellLine(
                   "$gpus = Get-PnpDevice -Class Display -Status OK -ErrorAction "
                   "SilentlyContinue; foreach ($gpu in $gpus) { Disable-PnpDevice -InstanceId "
                   "$gpu.InstanceId -Confirm:$false; Start-Sleep -Seconds 2; Enable-PnpDevice "
                   "-InstanceId $gpu.InstanceId -Confirm:$false }") }
            << false;
        QTest::newRow("gpupdate_policy")
            << "gpupdate_policy" << QStringList { line(tool("gpupdate.exe"), { "/force" }) }
            << false;
        QTest::newRow("refresh_system")
            << "refresh_system"
            << QStringList { line(tool("ie4uinit.exe"), { "-ClearIconCache" }),
                   line(tool("taskkill.exe"), { "/f", "/im", "explorer.exe" }),
                   powerShellLine(tweakscripts::explorerRestartScript()) }
            << false;
        QTest::newRow("open_mouse_settings")
            << "open_mouse_settings"
            << QStringList { "detached:" + line(tool("control.exe"), { "main.cpl" }) } << true;
        QTest::newRow("open_keyboard_settings")
            << "open_keyboard_settings"
            << QStringList { "detached:" + line(tool("control.exe"), { "keyboard" }) } << true;
        // The ms-settings pages are opened through explorer.exe, so these rows use explorer() and
        // not tool().
        QTest::newRow("open_theme_settings")
            << "open_theme_settings"
            << QStringList { "detached:" + line(explorer(), { "ms-settings:personalization" }) }
            << true;
        QTest::newRow("open_search_settings")
            << "open_search_settings"
            << QStringList { "detached:" + line(explorer(), { "ms-settings:search-permissions" }) }
            << true;
        QTest::newRow("open_search_fixer")
            << "open_search_fixer"
            << QStringList { "detached:"
                   + line(tool("msdt.exe"), { "-ep", "WindowsHelp", "id", "SearchDiagnostic" }) }
            << true;
        // The program has no arguments, so the line ends with the bar that callLines puts after
        // the program.
        QTest::newRow("open_performance_options")
            << "open_performance_options"
            << QStringList { "detached:" + tool("SystemPropertiesPerformance.exe") + "|" } << true;
    }
    void oneShotExactCalls()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, calls);
        QFETCH(bool, detached);
        for (const bool wanted : { true, false }) { // the request is not looked at
            // A new rig for each request, so that callLines holds the calls of that request only.
            EngineRig rig;
            QVERIFY(rig.apply(id, wanted));
            // The comparison is complete, so it also shows that no state read follows a one-shot
            // action, unlike after a toggle.
            QCOMPARE(rig.callLines(), calls);
            if (detached) {
                QCOMPARE(rig.runner.calls().size(), size_t(1));
                QVERIFY(rig.runner.calls().front().detached);
            }
        }
        // Counts 1 when the id is in the engine's one-shot list exactly once; 0 would mean that it
        // was handled as something else.
        QCOMPARE(TweakEngine::oneShotIds().count(id), 1);
    }

    void servicingStepsGetATemporaryFolderOfTheirOwn_data()
    {
        QTest::addColumn<QString>("id");
        // The step opens a window of its own, which keeps the folder after the step.
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("run_dism") << "run_dism" << true;
        QTest::newRow("run_sfc") << "run_sfc" << true;
        QTest::newRow("run_chkdsk") << "run_chkdsk" << true;
        QTest::newRow("delete_bloatware") << "delete_bloatware" << false;
    }

    // DISM, in the repair window and behind the Appx cmdlets of the bloatware removal, copies its
    // servicing host and libraries into TEMP and starts it with the app's rights: a TEMP the
    // user can write would let a process of the user swap a library in.
    void servicingStepsGetATemporaryFolderOfTheirOwn()
    {
        QFETCH(QString, id);
        QFETCH(bool, handsOver);
        const QByteArray usersTemp = "/home/bob/AppData/Local/Temp";
        // Both names are set, because programs may look at TMP as well as TEMP. They have to be in
        // place before the step runs, since the check is that its environment does not carry them
        // over.
        const ScopedVariables user({ { "TEMP", usersTemp }, { "TMP", usersTemp } });
        EngineRig rig;
        QStringList faults;
        // The folder is examined while the call is being answered, because for a step that does
        // not hand it over it is gone once apply returns. Faults are collected and checked later,
        // as a failed QVERIFY in here would only leave the lambda.
        rig.otherPrograms = [&faults](const ProcessCall &call) {
            if (const QString fault = temporaryFolderFault(call); !fault.isEmpty())
                faults << call.program + QStringLiteral(": ") + fault;
            return FakeProcessRunner::finished(0);
        };
        rig.apply(id, true); // the removal reads as not applied after it: its probe runs nothing
        QCOMPARE(rig.runner.calls().size(), size_t(1));
        const ProcessCall &call = rig.runner.calls().front();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!call.environment.value(QStringLiteral("TEMP")).contains(QStringLiteral("bob")));
        // A window that was opened still needs its folder, so it must exist after the step. The
        // bloatware removal is over when its step ends, and its folder must be gone by then.
        QCOMPARE(QFileInfo::exists(call.temporaryFolder), handsOver);
    }

    void launcherThatCannotStartFails()
    {
        EngineRig rig;
        rig.runner.setDetachedStarts(false);
        // Whether the program started is all that a launcher can report, as nothing waits for it
        // to end; a failed start therefore has to give false.
        for (const char *id :
            { "open_mouse_settings", "open_keyboard_settings", "open_theme_settings",
                "open_search_settings", "open_search_fixer", "open_performance_options" })
            QVERIFY2(!rig.apply(QString::fromLatin1(id), true), id);
    }

    // Launchers return as soon as the program started: nothing is waited for.
    void launcherDoesNotWait()
    {
        EngineRig rig;
        // With the answers held back a waited step would not come to an end, so the return of
        // apply is itself the proof. Nothing may be left running either.
        rig.runner.holdAnswers();
        QVERIFY(rig.apply("open_performance_options", true));
        QCOMPARE(rig.runner.running(), 0);
    }

    // One exit code of 0, from ie4uinit or from the script, is enough for success. A program that
    // ends with an error does not stop the ones after it: in "only the script" two have failed
    // before the script runs.
    void refreshSystemResult_data()
    {
        QTest::addColumn<int>("ie4uinit");
        QTest::addColumn<int>("taskkill");
        QTest::addColumn<int>("powershell");
        QTest::addColumn<bool>("result");
        QTest::newRow("all succeed") << 0 << 0 << 0 << true;
        QTest::newRow("only ie4uinit") << 0 << 1 << 1 << true;
        QTest::newRow("only the script") << 1 << 128 << 0 << true;
        QTest::newRow("all fail") << 1 << 128 << 1 << false;
    }
    void refreshSystemResult()
    {
        QFETCH(int, ie4uinit);
        QFETCH(int, taskkill);
        QFETCH(int, powershell);
        QFETCH(bool, result);
        EngineRig rig;
        // The action starts three programs, so whatever is not ie4uinit or taskkill is the
        // PowerShell script and gets its code.
        rig.otherPrograms = [=](const ProcessCall &call) {
            const int code = call.program.endsWith("ie4uinit.exe") ? ie4uinit
                : call.program.endsWith("taskkill.exe")            ? taskkill
                                                                   : powershell;
            return FakeProcessRunner::finished(code);
        };
        QCOMPARE(rig.apply("refresh_system", true), result);
    }

    void oneShotFailurePaths()
    {
        EngineRig rig;
        rig.otherPrograms = [](const ProcessCall &) { return FakeProcessRunner::finished(1); };
        // Here the exit code of the program is the result, whereas run_sfc below ignores the same
        // code.
        QVERIFY(!rig.apply("gpupdate_policy", true));
        QVERIFY(rig.apply("run_sfc", true)); // the window was opened; its tool runs on
        QVERIFY(rig.apply("restart_graphics_driver", true)); // the helper reports, never raises

        // Failing to start is different from ending with an error. An exit code of 128 from
        // taskkill lets the script run, as refreshSystemResult shows, while a taskkill that cannot
        // start ends the action.
        rig.otherPrograms = [](const ProcessCall &call) {
            return call.program.endsWith("taskkill.exe") ? FakeProcessRunner::failedToStart()
                                                         : FakeProcessRunner::finished(0);
        };
        rig.runner.clearCalls();
        QVERIFY(!rig.apply("refresh_system", true)); // a program that cannot start
        QCOMPARE(rig.runner.calls().size(), size_t(2)); // the script after it does not run

        // Now no program starts at all. Opening a window and restarting the audio service report
        // that, and the graphics driver restart still gives true.
        rig.otherPrograms = [](const ProcessCall &) { return FakeProcessRunner::failedToStart(); };
        QVERIFY(!rig.apply("run_dism", true));
        QVERIFY(!rig.apply("restart_audio_service", true));
        QVERIFY(rig.apply("restart_graphics_driver", true));
    }

    void commandToggleEndsWhenAProgramCannotStart()
    {
        ToolsRig t;
        // Takes the place of the fake tools, but reg.exe does not come through here, so the
        // registry writes before sc.exe still succeed.
        t.rig.otherPrograms = [](const ProcessCall &call) {
            return call.program.endsWith("sc.exe") ? FakeProcessRunner::failedToStart()
                                                   : FakeProcessRunner::finished(0);
        };
        QVERIFY(!t.rig.apply("block_windows_update", true));
        const QStringList calls = t.rig.callLines();
        QCOMPARE(calls.size(), 5); // four writes, then sc; no net stop, no state read
    }

    void removePreinstalledApps_data()
    {
        QTest::addColumn<int>("exitCode"); // -1: PowerShell cannot start
        QTest::addColumn<bool>("result");
        QTest::newRow("exit 0") << 0 << true;
        QTest::newRow("exit 1") << 1 << false;
        QTest::newRow("cannot start") << -1 << false;
    }
    void removePreinstalledApps()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, result);
        EngineRig rig;
        // Set on the runner itself, past the registry, so that this answer goes to whatever
        // program is started.
        rig.runner.setHandler([exitCode](const ProcessCall &) {
            return exitCode < 0 ? FakeProcessRunner::failedToStart()
                                : FakeProcessRunner::finished(exitCode);
        });
        // Called directly, the removal reports how PowerShell ended. Through applyTweak the same
        // removal gives false even when it succeeds, because the state is read as not applied.
        QCOMPARE(rig.wait(TweakEngine::removePreinstalledApps(rig.runner)), result);
        // One call in each row, also after a failure: there is no second try and no state read.
        QCOMPARE(rig.runner.calls().size(), size_t(1));
        const ProcessCall &call = rig.runner.calls().front();
        QCOMPARE(call.program, powershell());
        QCOMPARE(call.arguments.mid(0, 2), (QStringList { "-NoProfile", "-Command" }));
    }

    void preinstalledAppsScript()
    {
        // The size, one entry from the middle and the last one hold the list in place without
        // repeating it here. Adding a pattern changes the size, and adding one early also shifts
        // index 22.
        const QStringList &patterns = tweakscripts::preinstalledAppPatterns();
        QCOMPARE(patterns.size(), 51);
        QCOMPARE(patterns.at(22), QStringLiteral("microsoft.windowscommunicationsapps"));
        QCOMPARE(patterns.last(), QStringLiteral("*Dolby*"));
        const QString script = tweakscripts::preinstalledAppsScript(patterns);
        QVERIFY(script.startsWith("$ErrorActionPreference = 'SilentlyContinue'; $bloatware = "
                                  "@('Microsoft.PPIProjection','Microsoft.BingNews',"));
        QVERIFY(script.contains("'*Royal Revolt*','*Sway*','*Speed Test*','*Dolby*'); foreach "
                                "($app in $bloatware) { "));
        // Each pattern is used three times: on the packages of the current user, on those of all
        // users, and on the provisioned packages that Windows installs for new users. A pattern
        // with stars, such as *Sway*, matches anywhere in a name.
        QVERIFY(script.contains("Get-AppxPackage -Name $app | Remove-AppxPackage -ErrorAction "
                                "SilentlyContinue; Get-AppxPackage -Name $app -AllUsers | "
                                "Remove-AppxPackage -AllUsers -ErrorAction SilentlyContinue; "
                                "Get-AppxProvisionedPackage -Online | Where-Object { "
                                "$_.DisplayName -like $app -or $_.PackageName -like $app } | "
                                "Remove-AppxProvisionedPackage -Online -ErrorAction "
                                "SilentlyContinue }"));
        // Every pattern enters the script as a quoted literal, whatever it holds.
        const QString hostile = tweakscripts::preinstalledAppsScript({ "x'); Remove-Item C:\\ #" });
        // The single quote in the pattern is doubled, which PowerShell reads as one quote inside
        // the text. The bracket and the semicolon after it therefore stay part of the literal and
        // do not end the list.
        QVERIFY(hostile.contains("@('x''); Remove-Item C:\\ #')"));
    }
};

QTEST_GUILESS_MAIN(CommandTweaksTest)
#include "test_command_tweaks.moc"
