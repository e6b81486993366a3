// The network tweak and adapter queries: the processes they run and how they read what the
// scripts print, with the shapes PowerShell's ConvertTo-Json prints.
#include "network/engine/network_state_queries.h"
#include "powershell_script.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"

#include <QCoroTask>
#include <QTest>

using namespace kelbrin;

namespace {

// The id fills the first three constructor arguments, because the id is what the tests match
// against the keys of the script's JSON. Applied is left at its default, and the tests below count
// on a fresh item being off with its state unknown.
NetworkTweakItemPtr makeTweak(const QString &id)
{
    return std::make_shared<NetworkTweakItem>(
        id, id, id, QString(), QString(), QStringLiteral("General"));
}

// An on/off property passes no option lists and true for the flag that makeChoice sets to false.
// It starts off, unknown and with an empty current value.
AdapterPropertyItemPtr makeToggle(const QString &id)
{
    return std::make_shared<AdapterPropertyItem>(
        id, id, id, QString(), QString(), std::nullopt, std::nullopt, true);
}

// The initial text is the only entry of both lists and also the current value. adapterOutput reads
// "1.0 Gbps" into an item whose only entry is "2.5 Gbps", so a label read from the adapter need
// not be among the choices.
AdapterPropertyItemPtr makeChoice(const QString &id, const QString &initial)
{
    return std::make_shared<AdapterPropertyItem>(id, id, id, QString(), QString(),
        QStringList { initial }, QStringList { initial }, false, initial);
}

// The lambda captures copies, since the runner calls it after the arguments given here are gone.
// It ignores the call, so each process started through that runner gets the same exit code and
// text.
FakeProcessRunner::Handler answer(int exitCode, const QString &stdOut)
{
    return [exitCode, stdOut](
               const ProcessCall &) { return FakeProcessRunner::finished(exitCode, stdOut); };
}

// The raw pieces join into one line without breaks, the shape that -Compress prints.
// networkTweakOutput depends on the first two values, true and then false; changing them means
// changing its starting states too.
const QString kNineKeys = QStringLiteral(
    R"({"disable_qos_limit":true,"disable_network_throttling":false,)"
    R"("enable_tcp_ack_frequency":true,"disable_tcp_del_ack_ticks":false,)"
    R"("enable_tcp_nodelay":true,"use_static_dns":false,"network_ttl_mtu_opt":true,)"
    R"("valorant_qos":true,"overwatch_qos":false})");

} // namespace

// Each slot hands a FakeProcessRunner to a query, blocks in QCoro::waitFor until the coroutine
// ends, then checks the recorded calls or the items the query wrote to. Scripts are only compared
// as text. A slot whose name ends in _data supplies the rows for the slot of the same name without
// that ending.
class NetworkStateQueriesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void networkQueryArguments()
    {
        // No handler is set, because only the recorded calls matter here. The queries run one
        // after the other, so call 0 is the tweak query and call 1 the adapter query.
        FakeProcessRunner runner;
        QCoro::waitFor(queryNetworkTweakStates(runner, { makeTweak("disable_qos_limit") }));
        QCoro::waitFor(queryAdapterSettings(runner, { makeToggle("disable_eee") }));
        // A failed QCOMPARE leaves the slot, so the indexing below is reached only with both calls
        // present.
        QCOMPARE(runner.calls().size(), size_t(2));
        // The script must follow -Command as one single argument. Each comparison appends it to a
        // copy, which leaves the shared head unchanged for the second one.
        const QStringList head { "-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden",
            "-Command" };
        QCOMPARE(runner.calls()[0].program, powershellPath());
        QCOMPARE(runner.calls()[0].arguments,
            QStringList(head) << withSystemModulePath(networkTweakQueryScript()));
        QCOMPARE(runner.calls()[0].options.encoding, OutputEncoding::SystemCodePage);
        QCOMPARE(runner.calls()[1].program, powershellPath());
        QCOMPARE(runner.calls()[1].arguments,
            QStringList(head) << withSystemModulePath(adapterQueryScript()));
        // The adapter script prints Korean labels in UTF-8.
        QCOMPARE(runner.calls()[1].options.encoding, OutputEncoding::Utf8);
        for (const ProcessCall &call : runner.calls())
            QCOMPARE(call.options.timeoutMs, kNetworkQueryLimitMs);
        // The encoding has to be set before the script prints anything, hence the check on the
        // very start of the text. Passing $false leaves out the byte order mark.
        QVERIFY(adapterQueryScript().startsWith(
            u"[Console]::OutputEncoding = New-Object System.Text.UTF8Encoding $false\n"));
    }

    void networkScriptReportsNineKeys()
    {
        const QString script = networkTweakQueryScript();
        for (const char *key : { "disable_qos_limit", "disable_network_throttling",
                 "network_ttl_mtu_opt", "valorant_qos", "overwatch_qos", "enable_tcp_ack_frequency",
                 "disable_tcp_del_ack_ticks", "enable_tcp_nodelay", "use_static_dns" }) {
            // The closing quote and bracket are part of the search, so an id that is only the
            // beginning of a longer one would not pass.
            QVERIFY2(script.contains(QStringLiteral("$r['%1'] =").arg(key)), key);
        }
        // The two QoS entries run across a closing and an opening quote, which ties each policy
        // key to its program name as the next argument. The value lists hold decimal and
        // hexadecimal spellings of the same numbers: 4294967295 is 0xffffffff, and 64 is 0x40.
        for (const char *text :
            { R"(HKLM:\SOFTWARE\Policies\Microsoft\Windows\Psched)",
                R"(HKLM:\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Multimedia\SystemProfile)",
                R"(HKLM:\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces)",
                R"(HKLM:\SOFTWARE\Policies\Microsoft\Windows\QoS\Valorant' 'VALORANT-Win64-Shipping.exe')",
                R"(HKLM:\SOFTWARE\Policies\Microsoft\Windows\QoS\Overwatch' 'Overwatch.exe')",
                "@('0', '1', '0x0', '0x1')", "@('4294967295', '0xffffffff')", "@('64', '0x40')",
                "-split '[,;]'", "ConvertTo-Json -InputObject $r -Compress" }) {
            QVERIFY2(script.contains(QString::fromUtf8(text)), text);
        }
    }

    void adapterScriptMatchesTheProperties()
    {
        const QString script = adapterQueryScript();
        // The Contains test makes the first adapter that has a property win, so the sort order
        // decides whose value is reported: descending text order puts "Up" before "Disconnected".
        // Labels are matched in Korean and English. The pattern '^100$' is anchored so that "1000"
        // is not taken for 100, while '2.5' may be followed by blanks before the G.
        for (const QString &text :
            { QStringLiteral("($_.InterfaceType -ne 24) -and ($_.InterfaceType -ne 131)"),
                QStringLiteral("Sort-Object -Property Status -Descending"),
                QStringLiteral("if (-not $r.Contains($key))"),
                QStringLiteral("($dv -like '*사용 안 함*') -or ($dv -like '*Disabled*') -or ($dv "
                               "-like '*비활성화*')"),
                QStringLiteral("$rk -eq '*EEE'"), QStringLiteral("($dn -like '*속도*이중*')"),
                QStringLiteral("($dv -match '2\\.5\\s*[Gg]') -or ($rv -match '2500')"),
                QStringLiteral("($rv -match '^100$')"), QStringLiteral("'10 Mbps 먼저'"),
                QStringLiteral("'100 Mbps 먼저'"), QStringLiteral("'속도 저하 안함'"),
                QStringLiteral("$onOff = if ($off) { '사용 안 함' } else { 'Rx/Tx 사용' }") }) {
            QVERIFY2(script.contains(text), qPrintable(text));
        }
        for (const char *key : { "disable_eee", "disable_power_saving", "disable_wol_shutdown",
                 "disable_gigabit_lite", "max_speed", "ipv4_checksum", "tcp_checksum",
                 "udp_checksum", "wol_shutdown_speed", "flow_control" }) {
            QVERIFY2(script.contains(QStringLiteral("Set-First '%1'").arg(key)), key);
        }
    }

    // Each script travels as one command-line argument, where a double quote would act as a
    // delimiter unless escaped.
    void queryScriptsUseNoDoubleQuotes()
    {
        QVERIFY(!networkTweakQueryScript().contains(QLatin1Char('"')));
        QVERIFY(!adapterQueryScript().contains(QLatin1Char('"')));
    }

    void networkTweakOutput_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // True where the output must count as an answer; the test derives its expected flags from
        // this one column.
        QTest::addColumn<bool>("read");

        QTest::newRow("nine keys") << 0 << kNineKeys << true;
        QTest::newRow("blank lines around") << 0 << "\r\n" + kNineKeys + "\r\n\r\n" << true;
        // The text is valid here, so the exit code alone must reject it.
        QTest::newRow("non-zero exit") << 1 << kNineKeys << false;
        QTest::newRow("empty") << 0 << "" << false;
        QTest::newRow("blank") << 0 << "  \r\n" << false;
        // Valid JSON, but the top level has to be an object.
        QTest::newRow("list") << 0 << "[" + kNineKeys + "]" << false;
        // Forty characters end inside the second key, after "disable_qos_limit":true is complete.
        // The first tweak must still stay untouched: nothing is taken from a partial text.
        QTest::newRow("broken") << 0 << kNineKeys.left(40) << false;
        QTest::newRow("text") << 0 << "True" << false;
    }

    void networkTweakOutput()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(bool, read);

        FakeProcessRunner runner;
        runner.setHandler(answer(exitCode, output));
        const NetworkTweakList tweaks { makeTweak("disable_qos_limit"),
            makeTweak("disable_network_throttling"), makeTweak("net_unknown_id") };
        // The first two items start opposite to what kNineKeys reports, off against true and on
        // against false. A successful read therefore flips both, and a rejected one leaves the
        // second on, which is why its check is !read.
        tweaks[1]->applied = true; // an earlier read
        QCoro::waitFor(queryNetworkTweakStates(runner, tweaks));
        QCOMPARE(tweaks[0]->applied, read);
        QCOMPARE(tweaks[0]->stateKnown, read);
        QCOMPARE(tweaks[1]->applied, !read);
        QCOMPARE(tweaks[1]->stateKnown, read);
        // An id the script does not report keeps its value and stays unknown.
        QVERIFY(!tweaks[2]->applied && !tweaks[2]->stateKnown);
    }

    void networkTweakOnlyTrueCounts()
    {
        const NetworkTweakList tweaks { makeTweak("a"), makeTweak("b"), makeTweak("c"),
            makeTweak("d") };
        // All four start on, so an item found off afterwards was switched off by the result and
        // not by its default.
        for (const NetworkTweakItemPtr &tweak : tweaks)
            tweak->applied = true;
        applyNetworkTweakQueryResult(tweaks,
            FakeProcessRunner::finished(
                0, QStringLiteral(R"({"a":true,"b":"true","c":1,"d":null})")));
        QVERIFY(tweaks[0]->applied);
        // The text "true", the number 1 and null all read as off, yet the state is known because
        // the key was there. Adapter properties treat null differently, see adapterOutput.
        for (int i = 1; i < 4; ++i)
            QVERIFY(!tweaks[i]->applied && tweaks[i]->stateKnown);
    }

    void adapterOutput()
    {
        FakeProcessRunner runner;
        // The answer leaves out disable_gigabit_lite and udp_checksum, to cover a missing key for
        // both kinds of property.
        runner.setHandler(answer(0,
            QStringLiteral(R"({"disable_eee":true,"disable_power_saving":false,)"
                           R"("max_speed":"1.0 Gbps","wol_shutdown_speed":"속도 저하 안함",)"
                           R"("ipv4_checksum":"사용 안 함","flow_control":null})")));
        const AdapterPropertyList properties { makeToggle("disable_eee"),
            makeToggle("disable_power_saving"), makeToggle("disable_gigabit_lite"),
            makeChoice("max_speed", QStringLiteral("2.5 Gbps")),
            makeChoice("wol_shutdown_speed", QStringLiteral("10 Mbps 먼저")),
            makeChoice("ipv4_checksum", QStringLiteral("Rx/Tx 사용")),
            makeChoice("flow_control", QStringLiteral("Rx/Tx 사용")),
            makeChoice("udp_checksum", QStringLiteral("Rx/Tx 사용")) };
        // Set on beforehand so that the reported false is seen to change it.
        properties[1]->toggleState = true;
        QCoro::waitFor(queryAdapterSettings(runner, properties));

        QVERIFY(properties[0]->toggleState && properties[0]->stateKnown);
        QVERIFY(!properties[1]->toggleState && properties[1]->stateKnown);
        QVERIFY(!properties[2]->toggleState && !properties[2]->stateKnown);
        QCOMPARE(properties[3]->currentValue, QStringLiteral("1.0 Gbps"));
        QCOMPARE(properties[4]->currentValue, QStringLiteral("속도 저하 안함"));
        QCOMPARE(properties[5]->currentValue, QStringLiteral("사용 안 함"));
        for (int i = 3; i < 6; ++i)
            QVERIFY(properties[i]->stateKnown);
        // null is no label: kept and unknown, like a key no adapter has.
        QCOMPARE(properties[6]->currentValue, QStringLiteral("Rx/Tx 사용"));
        QVERIFY(!properties[6]->stateKnown);
        QCOMPARE(properties[7]->currentValue, QStringLiteral("Rx/Tx 사용"));
        QVERIFY(!properties[7]->stateKnown);
        // On/off properties hold no value text.
        QCOMPARE(properties[0]->currentValue, QString());
    }

    void adapterFailuresChangeNothing_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // Both values differ from the starting ones, off and "2.5 Gbps", so applying a rejected
        // output would show.
        const QString valid = QStringLiteral(R"({"disable_eee":true,"max_speed":"100 Mbps"})");
        QTest::newRow("non-zero exit") << 1 << valid;
        QTest::newRow("empty") << 0 << "";
        QTest::newRow("list") << 0 << "[" + valid + "]";
        // Only the closing brace is dropped: both pairs are complete, but the object is not.
        QTest::newRow("broken") << 0 << valid.chopped(1);
        QTest::newRow("error text") << 0 << "Get-NetAdapter : not recognized";
    }

    // Every row expects the same result, untouched items, so the data has no column for it.
    void adapterFailuresChangeNothing()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        FakeProcessRunner runner;
        runner.setHandler(answer(exitCode, output));
        const AdapterPropertyList properties { makeToggle("disable_eee"),
            makeChoice("max_speed", "2.5 Gbps") };
        QCoro::waitFor(queryAdapterSettings(runner, properties));
        QVERIFY(!properties[0]->toggleState && !properties[0]->stateKnown);
        QCOMPARE(properties[1]->currentValue, QStringLiteral("2.5 Gbps"));
        QVERIFY(!properties[1]->stateKnown);
    }

    void networkQueriesThatCannotStartChangeNothing()
    {
        FakeProcessRunner runner;
        // Here there is no exit code or output to judge at all; both queries must finish normally
        // and leave the state unknown.
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        const NetworkTweakList tweaks { makeTweak("disable_qos_limit") };
        const AdapterPropertyList properties { makeToggle("disable_eee") };
        QCoro::waitFor(queryNetworkTweakStates(runner, tweaks));
        QCoro::waitFor(queryAdapterSettings(runner, properties));
        QVERIFY(!tweaks[0]->stateKnown && !properties[0]->stateKnown);
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc include has to follow the class,
// since Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(NetworkStateQueriesTest)
#include "test_network_state_queries.moc"
