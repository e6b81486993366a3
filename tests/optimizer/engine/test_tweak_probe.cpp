/*
 * Checks how TweakEngine tells whether a tweak is applied. A test fills the fake registry or sets
 * the text a system tool prints, asks for the state of a tweak by its id, and compares the answer
 * or the command lines that were run. Many cases sit in one table in which a case brings its own
 * setup. The slots after it cover what the table does not show: ids that run no program, the
 * hibernation file, programs that do not start, the exact commands, and detection over a whole
 * list of tweaks.
 */
#include "engine_test_rig.h"
#include "optimizer/tweak_catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

const QString desktop = QStringLiteral("HKCU\\Control Panel\\Desktop");
const QString effects
    = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects");
const QString priority
    = QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Control\\PriorityControl");
const QString power = QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Control\\Power");

// Output of a tool, as the fake answers it for programs whose path ends in `tool`.
FakeProcessRunner::Handler toolOutput(const QString &tool, const QString &out)
{
    // Other programs end with code 0 and no output, so a probe that runs the wrong tool finds
    // nothing to match. The lambda holds copies of tool and out because it is called after this
    // function has returned.
    return [tool, out](const ProcessCall &call) {
        return call.program.endsWith(tool, Qt::CaseInsensitive)
            ? FakeProcessRunner::finished(0, out)
            : FakeProcessRunner::finished(0);
    };
}

// setup runs on a fresh rig before the state of id is read, and applied is the answer expected
// then. name becomes the row name in the test output.
struct ProbeCase {
    const char *name;
    QString id;
    std::function<void(EngineRig &)> setup;
    bool applied;
};

// Has neither the name nor the GUID by which the other two power plan cases are recognised, so the
// probe must say no.
const QString activeScheme
    = QStringLiteral("Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)\r\n");

// The list is built on the first call and kept until the program ends. probe_data and probe both
// use it, so an index from one means the same case in the other.
const std::vector<ProbeCase> &probeCases()
{
    // An empty setup leaves the registry without the value, which must read as not applied. The
    // stored type matters too: MouseSpeed as a DWORD of 0 is printed as 0x0, which is not the text
    // 0 that the probe looks for.
    static const std::vector<ProbeCase> cases = {
        { "win32 dword 38", "win32_priority",
            [](EngineRig &r) { r.registry.setDword(priority, "Win32PrioritySeparation", 38); },
            true },
        { "win32 dword 2", "win32_priority",
            [](EngineRig &r) { r.registry.setDword(priority, "Win32PrioritySeparation", 2); },
            false },
        { "win32 missing", "win32_priority", [](EngineRig &) {}, false },
        { "mouse speed 0", "mouse_acceleration",
            [](EngineRig &r) { r.registry.setString(desktop, "MouseSpeed", "0"); }, true },
        { "mouse speed missing", "mouse_acceleration", [](EngineRig &) {}, false },
        { "mouse speed as dword", "mouse_acceleration",
            [](EngineRig &r) { r.registry.setDword(desktop, "MouseSpeed", 0); }, false },
        { "privacy deny", "privacy_permissions",
            [](EngineRig &r) {
                // This one entry set to Deny is enough; the case sets no other permission.
                r.registry.setString(
                    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                    "CapabilityAccessManager\\ConsentStore\\userAccountInformation",
                    "Value", "Deny");
            },
            true },
        { "lock screen tips 0", "disable_lockscreen_tips",
            [](EngineRig &r) {
                r.registry.setDword(
                    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ContentDeliveryManager",
                    "RotatingLockScreenOverlayEnabled", 0);
            },
            true },
        { "power plan marked in name", "power_plan",
            [](EngineRig &r) {
                // The name in brackets decides here, as the GUID is not the one of the next case.
                r.otherPrograms = toolOutput(
                    "powercfg.exe", "Power Scheme GUID: 0a1b  (KELBRIN Performance)\r\n");
            },
            true },
        { "power plan by guid", "power_plan",
            [](EngineRig &r) {
                // The name is of no help this time, so the GUID alone has to be enough.
                r.otherPrograms = toolOutput("powercfg.exe",
                    "Power Scheme GUID: 11111111-2222-3333-4444-556677889516  (Ultimate)\r\n");
            },
            true },
        { "power plan balanced", "power_plan",
            [](EngineRig &r) { r.otherPrograms = toolOutput("powercfg.exe", activeScheme); },
            false },
        { "dynamic tick yes elsewhere", "dynamic_tick",
            [](EngineRig &r) {
                // The setting and the Yes are looked for in the whole output, not on one line.
                // Here the Yes belongs to hypervisorlaunchtype, and the probe still answers
                // applied.
                r.otherPrograms = toolOutput("bcdedit.exe",
                    "identifier {current}\r\nnx OptIn\r\n"
                    "bootmenupolicy Standard\r\nDisableDynamicTick No\r\n"
                    "hypervisorlaunchtype Yes\r\n");
            },
            true },
        { "dynamic tick absent", "dynamic_tick",
            [](EngineRig &r) {
                // The counterpart: there is a Yes, but without the setting's name it does not
                // count.
                r.otherPrograms = toolOutput("bcdedit.exe", "identifier {current}\r\nnx Yes\r\n");
            },
            false },
        { "memory usage 2", "memory_allotment",
            [](EngineRig &r) { r.otherPrograms = toolOutput("fsutil.exe", "MemoryUsage = 2\r\n"); },
            true },
        { "memory usage 1", "memory_allotment",
            [](EngineRig &r) { r.otherPrograms = toolOutput("fsutil.exe", "MemoryUsage = 1\r\n"); },
            false },
        { "hibernate value 0x1", "hibernate_mode",
            [](EngineRig &r) { r.registry.setDword(power, "HibernateEnabled", 1); }, false },
        { "hibernate value 0", "hibernate_mode",
            [](EngineRig &r) { r.registry.setDword(power, "HibernateEnabled", 0); }, true },
        { "controls default on, mask off", "fx_controls_anim",
            [](EngineRig &r) {
                // A DefaultValue of 1 means that the effect is on by default, so the tweak is not
                // applied, with the mask present as well.
                r.registry.setDword(effects + "\\ControlAnimations", "DefaultValue", 1);
                r.registry.setValue(
                    desktop, "UserPreferencesMask", "REG_BINARY", "9E3E078012000000");
            },
            false },
        { "menu mask 90", "fx_menu_anim",
            [](EngineRig &r) {
                // Starts with byte 90, where the mask of the next case starts with 9E. This one
                // reads as applied, the next one does not.
                r.registry.setValue(
                    desktop, "UserPreferencesMask", "REG_BINARY", "9012038010000000");
            },
            true },
        { "menu mask 9E", "fx_menu_anim",
            [](EngineRig &r) {
                r.registry.setValue(
                    desktop, "UserPreferencesMask", "REG_BINARY", "9E3E078012000000");
            },
            false },
        { "window shadow mask byte 2", "fx_window_shadow",
            [](EngineRig &r) {
                // Two hex digits make one byte, counted from 0: 9E is byte 0, 3E is byte 1 and 03
                // is byte 2. The mask of the case before has 07 there and is otherwise the same.
                r.registry.setValue(
                    desktop, "UserPreferencesMask", "REG_BINARY", "9E3E038012000000");
            },
            true },
        { "short mask", "fx_window_shadow",
            [](EngineRig &r) {
                // Four digits hold only bytes 0 and 1. With byte 2 missing, the probe has to
                // answer no and must not read past the end.
                r.registry.setValue(desktop, "UserPreferencesMask", "REG_BINARY", "9E3E");
            },
            false },
        { "taskbar fallback value", "fx_taskbar_anim",
            [](EngineRig &r) {
                // No default is stored under VisualEffects, so the probe falls back to this value,
                // where 0 means that the animation is off.
                r.registry.setDword("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                                    "Advanced",
                    "TaskbarAnimations", 0);
            },
            true },
        { "classic menu key exists", "classic_context_menu",
            [](EngineRig &r) {
                // The key's existence is what counts; no value is stored in it.
                r.registry.createKey("HKCU\\Software\\Classes\\CLSID\\{86ca1aa0-34aa-4e8b-a509-"
                                     "50c905bae2a2}\\InprocServer32");
            },
            true },
        { "classic menu key missing", "classic_context_menu", [](EngineRig &) {}, false },
        { "keyboard speed 30", "keyboard_optimization",
            [](EngineRig &r) {
                r.registry.setString("HKCU\\Control Panel\\Keyboard", "KeyboardDelay", "0");
                // The delay is the same as in the next case, but 30 is not 31, and one value that
                // is off is enough for a no.
                r.registry.setString("HKCU\\Control Panel\\Keyboard", "KeyboardSpeed", "30");
            },
            false },
        { "keyboard optimized", "keyboard_optimization",
            [](EngineRig &r) {
                r.registry.setString("HKCU\\Control Panel\\Keyboard", "KeyboardDelay", "0");
                r.registry.setString("HKCU\\Control Panel\\Keyboard", "KeyboardSpeed", "31");
            },
            true },
        { "copilot off, recall value missing", "disable_ai_features",
            [](EngineRig &r) {
                // A value that is right does not make up for one that is missing.
                r.registry.setDword("HKCU\\Software\\Policies\\Microsoft\\Windows\\WindowsCopilot",
                    "TurnOffWindowsCopilot", 1);
            },
            false },
        { "autorun machine value only", "disable_autorun",
            [](EngineRig &r) {
                // Unlike the AI features case above, one value is enough here: the machine's
                // counts although the user's is missing.
                r.registry.setDword(
                    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
                    "NoDriveTypeAutoRun", 255);
            },
            true },
        { "telemetry user value only", "telemetry_feedback",
            [](EngineRig &r) {
                // Again a single value is enough, this time under HKCU.
                r.registry.setDword("HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Privacy",
                    "TailoredExperiencesWithDiagnosticDataEnabled", 0);
            },
            true },
        { "optimal visuals mask present", "fx_optimal_visuals",
            [](EngineRig &r) {
                // The same mask reads as not applied for fx_menu_anim, so the two ids judge it
                // differently.
                r.registry.setValue(
                    desktop, "UserPreferencesMask", "REG_BINARY", "9E3E078012000000");
            },
            true },
        { "unknown id", "no_such_tweak", [](EngineRig &) {}, false },
    };
    return cases;
}

} // namespace

class TweakProbeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void probe_data()
    {
        QTest::addColumn<int>("index");
        // The table carries only the position; the case with its setup function stays in the
        // static list.
        for (size_t i = 0; i < probeCases().size(); ++i)
            QTest::newRow(probeCases()[i].name) << int(i);
    }
    void probe()
    {
        QFETCH(int, index);
        const ProbeCase &probeCase = probeCases()[size_t(index)];
        EngineRig rig;
        probeCase.setup(rig);
        QCOMPARE(rig.applied(probeCase.id), probeCase.applied);
    }

    void oneShotIdsReadNothing_data()
    {
        QTest::addColumn<QString>("id");
        for (const QString &id : TweakEngine::oneShotIds())
            QTest::newRow(qPrintable(id)) << id;
        QTest::newRow("delete_bloatware") << QStringLiteral("delete_bloatware");
    }
    void oneShotIdsReadNothing()
    {
        QFETCH(QString, id);
        EngineRig rig;
        QVERIFY(!rig.applied(id));
        // A state that was read and found off would give false as well. The empty call list shows
        // that the answer came without running a program.
        QVERIFY(rig.runner.calls().empty());
    }

    // Without the value, a missing hibernation file counts as hibernation off.
    void hibernateFallsBackToTheFile()
    {
        // Off Windows the file name below is looked up in the current directory. An empty one of
        // the test's own makes sure that no such file is there at the start.
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        EngineRig rig;
        QVERIFY(rig.applied("hibernate_mode"));
        QFile file(QStringLiteral("C:\\hiberfil.sys")); // a relative name off Windows
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!rig.applied("hibernate_mode"));
        // The value goes before the file: 0 gives applied although the file still exists.
        rig.registry.setDword(power, "HibernateEnabled", 0);
        QVERIFY(rig.applied("hibernate_mode"));
        // Has to happen before dir is destroyed and removes the directory, or the process would be
        // left in one that no longer exists.
        QDir::setCurrent(previous);
    }

    // Covers a probe that reads a tool's output as well as probes that go through reg. A program
    // that does not start counts as not applied and raises no exception.
    void failedProgramReadsNotApplied()
    {
        EngineRig rig;
        rig.runner.setHandler(
            [](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        QVERIFY(!rig.applied("power_plan"));
        QVERIFY(!rig.applied("msi_mode"));
        QVERIFY(!rig.applied("classic_context_menu"));
        QVERIFY(!rig.applied("win32_priority"));
    }

    void commandProbesRunTheirTools()
    {
        EngineRig rig;
        // The answers are ignored here; the probes are run for the command lines they leave in the
        // rig.
        rig.applied("power_plan");
        rig.applied("dynamic_tick");
        rig.applied("memory_allotment");
        rig.applied("file_system_adv_opt");
        rig.applied("classic_context_menu");
        const QString system = systemDirectory() + QLatin1Char('\\');
        // Comparing the whole list also shows that each of these probes ran one program and no
        // more. The last query has no /v because it asks for a key and not for a value.
        QCOMPARE(rig.callLines(),
            (QStringList { line(system + "powercfg.exe", { "/getactivescheme" }),
                line(system + "bcdedit.exe", { "/enum", "{current}" }),
                line(system + "fsutil.exe", { "behavior", "query", "memoryusage" }),
                line(system + "fsutil.exe", { "behavior", "query", "disable8dot3" }),
                line(reg(),
                    { "query",
                        "HKCU\\Software\\Classes\\CLSID\\{86ca1aa0-34aa-4e8b-"
                        "a509-50c905bae2a2}\\InprocServer32" }) }));
    }

    // 15 and 16 sit on either side of the limit: 16 GB is the smallest size that is not low-end.
    void detectTweakStates_data()
    {
        QTest::addColumn<int>("memoryGb");
        QTest::addColumn<bool>("lowEnd");
        QTest::newRow("8 GB") << 8 << true;
        QTest::newRow("15 GB") << 15 << true;
        QTest::newRow("16 GB") << 16 << false;
        QTest::newRow("32 GB") << 32 << false;
    }
    void detectTweakStates()
    {
        QFETCH(int, memoryGb);
        QFETCH(bool, lowEnd);
        EngineRig rig;
        rig.registry.setDword(priority, "Win32PrioritySeparation", 38);
        // Other tools print nothing with this handler, powercfg among them, so power_plan has to
        // come out as not applied.
        rig.otherPrograms = toolOutput("fsutil.exe", "MemoryUsage = 2\r\n");
        TweakList items = buildTweakCatalogue();
        // The findings are written into the items themselves, which the loop then checks.
        rig.wait(TweakEngine::detectTweakStates(rig.runner, items, memoryGb));
        for (const TweakItemPtr &item : items) {
            if (item->id == u"memory_allotment") {
                // The flag and both reasons go together: set below 16 GB and unset from there on.
                // The else branch makes sure that no other tweak gets the flag.
                QCOMPARE(item->isLowSpecDisabled, lowEnd);
                QCOMPARE(item->lowSpecReasonKo.has_value(), lowEnd);
                QCOMPARE(item->lowSpecReasonOther.has_value(), lowEnd);
                QVERIFY(item->isApplied); // still read on a low-end machine
            } else {
                QVERIFY(!item->isLowSpecDisabled);
            }
            if (item->id == u"win32_priority")
                QVERIFY(item->isApplied);
            if (item->id == u"power_plan")
                QVERIFY(!item->isApplied);
        }
    }

    void detectProbesOneItemAfterAnother()
    {
        EngineRig rig;
        // With the answers held back, detection stops at its first program, and the state in
        // between can be looked at.
        rig.runner.holdAnswers();
        TweakList items = { std::make_shared<TweakItem>("win32_priority", "", "", "", "",
                                OptCategory::power, "power", "", ""),
            std::make_shared<TweakItem>(
                "gpu_hags", "", "", "", "", OptCategory::power, "power", "", "") };
        auto task = TweakEngine::detectTweakStates(rig.runner, items, 32);
        // Both ids take one program run, so a detection that started them together would show 2
        // here.
        QCOMPARE(rig.runner.running(), 1);
        QCOMPARE(rig.runner.calls().size(), size_t(1));
        rig.runner.release();
        rig.wait(std::move(task));
        // The second probe has run only after the first one got its answer.
        QCOMPARE(rig.runner.calls().size(), size_t(2));
    }

    // powercfg prints the index in hex: 0x62 is 6 * 16 + 2 = 98, and 0x64 is 100. In the first row
    // AC is at 98 and DC at 100, and the answer is yes. A decimal 98 in the text counts too.
    void processorAt98_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("at98");
        QTest::newRow("index 0x62")
            << "    Current AC Power Setting Index: 0x00000062\r\n    Current DC Power Setting "
               "Index: 0x00000064\r\n"
            << true;
        QTest::newRow("98 elsewhere") << "GUID Alias: PROCTHROTTLEMAX 98 x\r\n" << true;
        QTest::newRow("100") << "    Current AC Power Setting Index: 0x00000064\r\n" << false;
    }
    void processorAt98()
    {
        QFETCH(QString, output);
        QFETCH(bool, at98);
        EngineRig rig;
        rig.otherPrograms = toolOutput("powercfg.exe", output);
        QCOMPARE(rig.wait(TweakEngine::isProcessorMaxStateAt98(rig.runner)), at98);
        // One query of the active power scheme is all that may run.
        QCOMPARE(rig.callLines(),
            QStringList { line(systemDirectory() + "\\powercfg.exe",
                { "/q", "SCHEME_CURRENT", "SUB_PROCESSOR", "PROCTHROTTLEMAX" }) });
    }

    // Without an answer from powercfg the result is false, so a caller cannot tell a failed query
    // from a setting other than 98.
    void processorAt98FailsToFalse()
    {
        EngineRig rig;
        rig.runner.setHandler(
            [](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        QVERIFY(!rig.wait(TweakEngine::isProcessorMaxStateAt98(rig.runner)));
    }
};

QTEST_GUILESS_MAIN(TweakProbeTest)
#include "test_tweak_probe.moc"
