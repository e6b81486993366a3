// The network tweak engine: the exact PowerShell call, each id's script in both directions,
// the exit-code outcomes, and the state's route to it.
#include "network/engine/network_state_queries.h"
#include "network/engine/network_tweak_engine.h"
#include "powershell_script.h"
#include "state/main_window_state.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"

#include <QCoroTask>
#include <QTest>

using namespace kelbrin;

namespace {

// As the id fills three arguments, a test names only the id and, where the direction matters,
// whether the tweak starts applied.
NetworkTweakItemPtr tweak(const QString &id, bool applied = false)
{
    return std::make_shared<NetworkTweakItem>(
        id, id, id, QString(), QString(), QStringLiteral("General"), applied);
}

// Blocks until the coroutine has finished, so the returned flag, the item and the recorded calls
// can be checked right after it.
bool apply(FakeProcessRunner &runner, const NetworkTweakItemPtr &item, bool on)
{
    return QCoro::waitFor(applyNetworkTweak(runner, item, on));
}

// Gives the tool as a single-quoted PowerShell string. The scripts put the call operator & in
// front of it, as a quoted string alone would be printed and not run.
QString tool(const QString &fileName)
{
    return QLatin1Char('\'') + systemTool(fileName) + QLatin1Char('\'');
}

// Every fragment is in the text, each after the one before.
bool containsInOrder(const QString &text, const QStringList &fragments, QString *missing)
{
    // The search goes on behind each match, so fragments cannot overlap and a fragment listed
    // twice needs two places in the text. Taking the earliest match is enough, because it leaves
    // the most text for the fragments after it.
    qsizetype from = 0;
    for (const QString &fragment : fragments) {
        const qsizetype at = text.indexOf(fragment, from);
        // The caller's string is written only on failure, where it becomes the message that names
        // the fragment.
        if (at < 0) {
            *missing = fragment;
            return false;
        }
        // A fragment of 5 characters found at 10 moves the next search to 15.
        from = at + fragment.size();
    }
    return true;
}

// How the state query and the off script of "use_static_dns" read a NameServer value.
const QString kNameServerSplit
    = QStringLiteral("$parts = @(([string]$p.NameServer -replace '\\s', '') -split '[,;]' |"
                     " Where-Object { $_ -ne '' })");

} // namespace

// The tests work at three levels: the text networkTweakScript builds for an id and a direction,
// what applyNetworkTweak does with the exit code of the process, and MainWindowState passing a
// request on to its runner. A FakeProcessRunner records the calls and supplies the outcome, so the
// scripts are compared as text and not executed.
class NetworkTweakEngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsHiddenNonInteractivePowerShellWithTheScript()
    {
        // Without a handler the runner must answer with success, or the apply below would return
        // false.
        FakeProcessRunner runner;
        const NetworkTweakItemPtr item = tweak(QStringLiteral("enable_tcp_nodelay"));
        QVERIFY(apply(runner, item, true));
        QCOMPARE(runner.calls().size(), size_t(1));
        const ProcessCall &call = runner.calls().front();
        QCOMPARE(call.program, powershellPath());
        QCOMPARE(call.options.timeoutMs, kNetworkTweakLimitMs);
        // The script is the last argument, as -Command takes it, and goes through
        // withSystemModulePath first. The expected text comes from networkTweakScript itself; what
        // that text contains is checked in scripts().
        QCOMPARE(call.arguments,
            QStringList({ QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"),
                QStringLiteral("-Command"),
                withSystemModulePath(
                    *networkTweakScript(QStringLiteral("enable_tcp_nodelay"), true)) }));
    }

    void scripts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("on");
        // The fragments in "inOrder" must appear one after the other; those in "absent" must not
        // appear anywhere. The second list mostly guards against commands of the opposite
        // direction slipping in.
        QTest::addColumn<QStringList>("inOrder");
        QTest::addColumn<QStringList>("absent");

        // The single quotes are part of the string, so each %1 below becomes a complete PowerShell
        // literal.
        const QString psched
            = QStringLiteral("'HKLM:\\SOFTWARE\\Policies\\Microsoft\\Windows\\Psched'");
        // The key is created before the value, since Set-ItemProperty fails on a missing key. Both
        // commands use -ErrorAction Stop, which turns an error into one the script's catch sees
        // and reports as exit 1. SilentlyContinue is ruled out because it would hide that failure.
        QTest::newRow("qos limit on")
            << QStringLiteral("disable_qos_limit") << true
            << QStringList { QStringLiteral(
                                 "if (-not (Test-Path -LiteralPath %1)) { New-Item -Path %1"
                                 " -Force -ErrorAction Stop | Out-Null }")
                                 .arg(psched),
                   QStringLiteral("Set-ItemProperty -LiteralPath %1 -Name 'NonBestEffortLimit'"
                                  " -Value 0 -Type DWord -ErrorAction Stop")
                       .arg(psched) }
            << QStringList { QStringLiteral("SilentlyContinue") };
        // Off deletes the value and leaves the key alone. A value that is already gone is the
        // wanted state, so that error is ignored.
        QTest::newRow("qos limit off")
            << QStringLiteral("disable_qos_limit") << false
            << QStringList { QStringLiteral("Remove-ItemProperty -LiteralPath %1 -Name"
                                            " 'NonBestEffortLimit' -ErrorAction SilentlyContinue")
                                 .arg(psched) }
            << QStringList { QStringLiteral("New-Item"), QStringLiteral("Set-ItemProperty") };

        // This holds the path together with the -Name part, so the fragments add only the value
        // and its type.
        const QString profile
            = QStringLiteral("'HKLM:\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\"
                             "Multimedia\\SystemProfile' -Name 'NetworkThrottlingIndex'");
        // As a DWord, -1 has the bits 0xffffffff, or 4294967295 unsigned, the two spellings the
        // state query looks for.
        QTest::newRow("throttling on")
            << QStringLiteral("disable_network_throttling") << true
            << QStringList { QStringLiteral("Set-ItemProperty -LiteralPath %1 -Value ([int32]-1)"
                                            " -Type DWord -ErrorAction Stop")
                                 .arg(profile) }
            << QStringList { QStringLiteral("Remove-") };
        // The system default is written back, not removed.
        QTest::newRow("throttling off")
            << QStringLiteral("disable_network_throttling") << false
            << QStringList { QStringLiteral(
                   "Set-ItemProperty -LiteralPath %1 -Value 16 -Type DWord -ErrorAction Stop")
                                 .arg(profile) }
            << QStringList { QStringLiteral("Remove-") };

        // Interface values: set only where the interface has addresses, removed everywhere.
        const QString interfaces = QStringLiteral(
            "Get-ChildItem -LiteralPath 'HKLM:\\SYSTEM\\CurrentControlSet\\Services\\"
            "Tcpip\\Parameters\\Interfaces' -ErrorAction SilentlyContinue");
        // An interface counts as having addresses according to these five registry values. The
        // loop over them comes before the loop over the interfaces, as PowerShell has to run a
        // function's definition before a call to it.
        const QString addressTest = QStringLiteral(
            "foreach ($name in @('IPAddress', 'DhcpIPAddress', 'DhcpServer', 'NameServer', "
            "'DhcpNameServer'))");
        // Three tweaks share one script shape and differ only in the value name. The text search
        // is case-sensitive, so the names must be spelled here exactly as the script spells them,
        // such as TCPDelAckTicks beside TcpAckFrequency.
        for (const auto &[id, name] : { std::pair { "enable_tcp_ack_frequency", "TcpAckFrequency" },
                 std::pair { "disable_tcp_del_ack_ticks", "TCPDelAckTicks" },
                 std::pair { "enable_tcp_nodelay", "TcpNoDelay" } }) {
            // The rows are named after id and direction, such as "enable_tcp_nodelay on".
            // SilentlyContinue lets the loop go on to the next interface when one cannot be
            // written.
            QTest::newRow(qPrintable(QStringLiteral("%1 on").arg(QLatin1String(id))))
                << QString::fromLatin1(id) << true
                << QStringList { interfaces, addressTest,
                       QStringLiteral("foreach ($key in $interfaces) { if (Test-HasAddress $key) {"
                                      " Set-ItemProperty -LiteralPath $key.PSPath -Name '%1'"
                                      " -Value 1 -Type DWord -ErrorAction SilentlyContinue } }")
                           .arg(QLatin1String(name)) }
                << QStringList { QStringLiteral("Remove-") };
            // The call Test-HasAddress $key must be absent: an interface may have lost its
            // addresses since the tweak was switched on, and its value has to go as well. Only the
            // call is ruled out, not the function's definition.
            QTest::newRow(qPrintable(QStringLiteral("%1 off").arg(QLatin1String(id))))
                << QString::fromLatin1(id) << false
                << QStringList { interfaces,
                       QStringLiteral("foreach ($key in $interfaces) { Remove-ItemProperty"
                                      " -LiteralPath $key.PSPath -Name '%1' -ErrorAction"
                                      " SilentlyContinue }")
                           .arg(QLatin1String(name)) }
                << QStringList { QStringLiteral("Set-ItemProperty"),
                       QStringLiteral("Test-HasAddress $key") };
        }

        // Both servers go into one comma-separated string that replaces the interface's former
        // NameServer value. The query splits it at the comma and finds both.
        QTest::newRow("static dns on")
            << QStringLiteral("use_static_dns") << true
            << QStringList { interfaces,
                   QStringLiteral("if (Test-HasAddress $key) { Set-ItemProperty -LiteralPath"
                                  " $key.PSPath -Name 'NameServer' -Value '1.1.1.1,1.0.0.1' -Type"
                                  " String -ErrorAction SilentlyContinue }") }
            << QStringList { QStringLiteral("Remove-") };
        // Only the servers this tweak wrote are cleared; a user's own stay.
        // Only the servers this tweak wrote are taken out, wherever both are listed (as the
        // state query reads it on); every other server stays, so the query reads off after.
        QTest::newRow("static dns off")
            << QStringLiteral("use_static_dns") << false
            << QStringList { interfaces, QStringLiteral("$ours = @('1.1.1.1,1.0.0.1' -split ',')"),
                   kNameServerSplit,
                   QStringLiteral("if (@($ours | Where-Object { $parts -contains $_ }).Count -eq"
                                  " $ours.Count) {"),
                   QStringLiteral("$kept = @($parts | Where-Object { $ours -notcontains $_ })"),
                   QStringLiteral("Set-ItemProperty -LiteralPath $key.PSPath -Name 'NameServer'"
                                  " -Value ($kept -join ',') -Type String -ErrorAction"
                                  " SilentlyContinue") }
            << QStringList { QStringLiteral("Remove-"), QStringLiteral("Test-HasAddress $key"),
                   QStringLiteral("-Value ''"), QStringLiteral("$parts.Count -eq $ours.Count") };

        const QString tcpip
            = QStringLiteral("'HKLM:\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters'");
        // Only the first fragment spells out a whole registry command; the next three pin name,
        // value and order. Out-Null drops what netsh prints.
        QTest::newRow("ttl on") << QStringLiteral("network_ttl_mtu_opt") << true
                                << QStringList {
                                       QStringLiteral("-LiteralPath %1 -Name 'DefaultTTL' -Value 64"
                                                      " -Type DWord -ErrorAction SilentlyContinue")
                                           .arg(tcpip),
                                       QStringLiteral("-Name 'EnablePMTUBHDetect' -Value 1"),
                                       QStringLiteral("-Name 'EnablePMTUDiscovery' -Value 1"),
                                       QStringLiteral("-Name 'GlobalMaxTcpWindowSize' -Value 65535"),
                                       QStringLiteral("& %1 int tcp set global"
                                                      " autotuninglevel=normal | Out-Null")
                                           .arg(tool(QStringLiteral("netsh.exe"))),
                                   }
                                << QStringList { QStringLiteral("Remove-") };
        // The same four values are removed, not set to other data, which the ban on
        // Set-ItemProperty confirms. Autotuning has no value to remove, so it is switched by a
        // second netsh call with the opposite setting.
        QTest::newRow("ttl off") << QStringLiteral("network_ttl_mtu_opt") << false
                                 << QStringList {
                                        QStringLiteral("Remove-ItemProperty -LiteralPath %1 -Name"
                                                       " 'DefaultTTL' -ErrorAction SilentlyContinue")
                                            .arg(tcpip),
                                        QStringLiteral("-Name 'EnablePMTUBHDetect'"),
                                        QStringLiteral("-Name 'EnablePMTUDiscovery'"),
                                        QStringLiteral("-Name 'GlobalMaxTcpWindowSize'"),
                                        QStringLiteral("& %1 int tcp set global"
                                                       " autotuninglevel=disabled | Out-Null")
                                            .arg(tool(QStringLiteral("netsh.exe"))),
                                    }
                                 << QStringList { QStringLiteral("Set-ItemProperty"),
                                        QStringLiteral("autotuninglevel=normal") };

        // The QoS keys lie under Policies, and gpupdate /force makes Windows apply policy again.
        // It stands last in both directions, after the key has been written or removed.
        const QString gpupdate
            = QStringLiteral("& %1 /force | Out-Null").arg(tool(QStringLiteral("gpupdate.exe")));
        // Id, key name and program are separate because they differ: valorant_qos writes to the
        // key Valorant and names VALORANT-Win64-Shipping.exe. The state query looks for the same
        // key and program pairs.
        for (const auto &[id, policy, program] :
            { std::tuple { "valorant_qos", "Valorant", "VALORANT-Win64-Shipping.exe" },
                std::tuple { "overwatch_qos", "Overwatch", "Overwatch.exe" } }) {
            const QString key
                = QStringLiteral("'HKLM:\\SOFTWARE\\Policies\\Microsoft\\Windows\\QoS\\%1'")
                      .arg(QLatin1String(policy));
            // The list is built up in script order: the key, eleven values, then the policy
            // update, 13 fragments in all. Since they are searched in sequence, moving a value in
            // the script means moving it here too.
            QStringList on { QStringLiteral("New-Item -Path %1 -Force").arg(key) };
            // All eleven are stored as String, the numbers 46 and -1 included, hence the quotes
            // around every value in the fragment.
            for (const auto &[name, data] : { std::pair { "Version", QStringLiteral("1.0") },
                     std::pair { "Application Name", QString::fromLatin1(program) },
                     std::pair { "Protocol", QStringLiteral("*") },
                     std::pair { "Local Port", QStringLiteral("*") },
                     std::pair { "Local IP", QStringLiteral("*") },
                     std::pair { "Local IP Prefix Length", QStringLiteral("*") },
                     std::pair { "Remote Port", QStringLiteral("*") },
                     std::pair { "Remote IP", QStringLiteral("*") },
                     std::pair { "Remote IP Prefix Length", QStringLiteral("*") },
                     std::pair { "DSCP Value", QStringLiteral("46") },
                     std::pair { "Throttle Rate", QStringLiteral("-1") } }) {
                // The closing quote after the name keeps 'Local IP' from being satisfied by 'Local
                // IP Prefix Length'. The three arguments are filled in by one call, so a percent
                // sign in one of them would not be taken for a placeholder.
                on << QStringLiteral("Set-ItemProperty -LiteralPath %1 -Name '%2' -Value '%3'"
                                     " -Type String -ErrorAction SilentlyContinue")
                          .arg(key, QLatin1String(name), data);
            }
            on << gpupdate;
            QTest::newRow(qPrintable(QStringLiteral("%1 on").arg(QLatin1String(id))))
                << QString::fromLatin1(id) << true << on
                << QStringList { QStringLiteral("Remove-") };
            // Removing the key with -Recurse takes its values along, so off needs no list of
            // names. A key that does not exist is ignored.
            QTest::newRow(qPrintable(QStringLiteral("%1 off").arg(QLatin1String(id))))
                << QString::fromLatin1(id) << false
                << QStringList { QStringLiteral("Remove-Item -LiteralPath %1 -Recurse -Force"
                                                " -ErrorAction SilentlyContinue")
                                     .arg(key),
                       gpupdate }
                << QStringList { QStringLiteral("Set-ItemProperty"), QStringLiteral("New-Item") };
        }
    }

    void scripts()
    {
        QFETCH(QString, id);
        QFETCH(bool, on);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        const std::optional<QString> script = networkTweakScript(id, on);
        // The optional is empty for an id the engine does not know; this check has to come before
        // it is dereferenced below.
        QVERIFY(script);
        QString missing;
        // On failure the message is the first fragment not found behind the ones before it, even
        // if the text has it further up.
        QVERIFY2(containsInOrder(*script, inOrder, &missing), qPrintable(missing));
        for (const QString &text : absent)
            QVERIFY2(!script->contains(text), qPrintable(text));
        // Every script reports through its exit code and carries single quotes only.
        QVERIFY(script->startsWith(QStringLiteral("try {\n")));
        // A terminating error anywhere in the body jumps to the catch and ends with 1; a body that
        // runs through ends with 0. The engine learns the outcome from this code alone, so nothing
        // may follow the final exit.
        QVERIFY(script->endsWith(QStringLiteral("\n} catch { exit 1 }\nexit 0")));
        // The text is passed as one command-line argument, in which a double quote would need
        // escaping.
        QVERIFY(!script->contains(QLatin1Char('"')));
    }

    void staticDnsOffSplitsServersAsTheQueryDoes()
    {
        // The off script takes the servers out of the very list in which the query finds
        // them, so no spelling of the value reads on after off.
        QVERIFY(networkTweakQueryScript().contains(kNameServerSplit));
        QVERIFY(networkTweakQueryScript().contains(
            QStringLiteral("if (($parts -contains '1.1.1.1') -and ($parts -contains '1.0.0.1'))")));
        QVERIFY(networkTweakScript(u"use_static_dns", false)->contains(kNameServerSplit));
    }

    void exitCodeDecidesTheAppliedFlag_data()
    {
        QTest::addColumn<bool>("appliedBefore");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("result");
        // The flag ends up equal to "on" after exit 0 and equal to "appliedBefore" after a
        // failure. Each row starts from the opposite of what it requests, so the two cases can be
        // told apart.
        QTest::addColumn<bool>("appliedAfter");
        QTest::newRow("on, exit 0") << false << true << 0 << true << true;
        QTest::newRow("off, exit 0") << true << false << 0 << true << false;
        QTest::newRow("on, exit 1") << false << true << 1 << false << false;
        QTest::newRow("off, exit 1") << true << false << 1 << false << true;
        // Any code other than 0 is a failure, not just the 1 the scripts use themselves.
        QTest::newRow("off, exit 5") << true << false << 5 << false << true;
    }

    void exitCodeDecidesTheAppliedFlag()
    {
        QFETCH(bool, appliedBefore);
        QFETCH(bool, on);
        QFETCH(int, exitCode);
        QFETCH(bool, result);
        QFETCH(bool, appliedAfter);
        FakeProcessRunner runner;
        // The handler refers to the local exitCode, which is still there because apply() returns
        // only when the coroutine is done.
        runner.setHandler(
            [&](const ProcessCall &) { return FakeProcessRunner::finished(exitCode); });
        const NetworkTweakItemPtr item = tweak(QStringLiteral("valorant_qos"), appliedBefore);
        QCOMPARE(apply(runner, item, on), result);
        QCOMPARE(item->applied, appliedAfter);
        // Success makes the state known, as the tweak has just been set. After a failure the fresh
        // item stays unknown.
        QCOMPARE(item->stateKnown, result);
    }

    void powerShellThatCannotStartChangesNothing()
    {
        FakeProcessRunner runner;
        // With no process there is no exit code, and this must count as a failure just like a
        // non-zero one.
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        const NetworkTweakItemPtr item = tweak(QStringLiteral("use_static_dns"));
        QVERIFY(!apply(runner, item, true));
        QVERIFY(!item->applied);
    }

    void unknownIdRunsNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown") << QStringLiteral("net_tcp_nagle");
        // Ids are matched exactly: neither a change of case nor a leading blank is forgiven.
        QTest::newRow("other case") << QStringLiteral("Valorant_QoS");
        QTest::newRow("padded") << QStringLiteral(" valorant_qos");
        QTest::newRow("empty") << QString();
    }

    void unknownIdRunsNothing()
    {
        QFETCH(QString, id);
        FakeProcessRunner runner;
        // The item starts applied and is asked to go off, so a request wrongly treated as done
        // would clear the flag.
        const NetworkTweakItemPtr item = tweak(id, true);
        // This asks for the on script while the apply below asks for off, so both directions are
        // covered for each id.
        QVERIFY(!networkTweakScript(id, true));
        QVERIFY(!apply(runner, item, false));
        // The id is turned down before a process is started, not by a script that fails.
        QVERIFY(runner.calls().empty());
        QVERIFY(item->applied);
    }

    void stateAppliesThroughItsRunner()
    {
        // The dependencies hold only a pointer to the runner, so it is declared ahead of the state
        // and therefore destroyed after it.
        FakeProcessRunner runner;
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        // An empty callback stands in for the monitor, so a refresh does nothing in this test.
        deps.refreshMonitor = [](const SystemUsageSink &) {};
        MainWindowState state(std::move(deps));
        const NetworkTweakItemPtr item = tweak(QStringLiteral("disable_qos_limit"));
        QVERIFY(QCoro::waitFor(state.applyNetworkTweak(item, true)));
        QVERIFY(item->applied);
        QCOMPARE(runner.calls().size(), size_t(1));

        // The second state gets no process runner. Its request must return false, and as the item
        // is still on from the first half, the last check shows that asking for off changed
        // nothing.
        MainWindowDependencies none;
        none.refreshMonitor = [](const SystemUsageSink &) {};
        MainWindowState withoutRunner(std::move(none));
        QVERIFY(!QCoro::waitFor(withoutRunner.applyNetworkTweak(item, false)));
        QVERIFY(item->applied);
    }
};

// The slots run under a QCoreApplication, so no display is needed even though MainWindowState is
// used.
QTEST_GUILESS_MAIN(NetworkTweakEngineTest)
#include "test_network_tweak_engine.moc"
