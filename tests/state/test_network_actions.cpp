// The network page's actions on the main window state: the card changes with their score and
// messages, the chips, and the network reset with its commands, flag, order and messages.
#include "network/engine/network_reset.h"
#include "network/network_catalogue.h"
#include "state/main_window_state.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "texts/ui_texts.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace kelbrin;

namespace {

// Awaits the network actions of a MainWindowState over a fake process runner and compares the
// commands issued, the toasts shown and the fields left behind. The Fixture fills in the network
// and adapter catalogues directly instead of scanning, and notes with each toast how many commands
// had been issued by then, which is how the order of messages and commands is checked. A handler
// decides whether a command succeeds, fails, cannot start or hangs; tests without one rely on the
// runner's default answer. Expected messages depend on the current language, which is therefore
// set before each test.
struct Fixture {
    // Declared before state so that it is destroyed after it; the state holds only a pointer to
    // the runner.
    FakeProcessRunner runner;
    std::unique_ptr<MainWindowState> state;
    QStringList toasts;
    // What had run when each toast appeared.
    QList<size_t> callsAtToast;

    Fixture()
    {
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        // The callback never calls its sink, so no usage sample reaches the state and monitoring
        // cannot disturb the results.
        deps.refreshMonitor = [](const SystemUsageSink &) {};
        state = std::make_unique<MainWindowState>(std::move(deps));
        state->networkTweaks = buildNetworkTweakCatalogue();
        state->adapterItems = buildAdapterPropertyCatalogue();
        // The slot runs directly within the emit, so the number of calls taken here is the number
        // at the very moment of the toast.
        QObject::connect(state.get(), &MainWindowState::toastRequested, [this](const QString &t) {
            toasts << t;
            callsAtToast << runner.calls().size();
        });
    }

    // Returns the state's own shared item, so an action on it changes what the state's score is
    // computed from. An unknown id gives null, which the tests would pass straight on to the
    // action.
    AdapterPropertyItemPtr adapter(const QString &id) const
    {
        for (const AdapterPropertyItemPtr &p : state->adapterItems)
            if (p->id == id)
                return p;
        return nullptr;
    }
};

// Gives the full path of a system tool, the same form the runner records, so programs can be
// compared whole.
QString tool(const char *name)
{
    return systemTool(QString::fromLatin1(name));
}

} // namespace

class NetworkActionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so a row that switches to
    // English or Japanese leaves nothing behind for the next.
    void init() { setCurrentLanguage(QStringLiteral("ko")); }

    void tweakSwitchStoresTheScoreWithoutAMessage()
    {
        Fixture f;
        // A planted 1 makes a missed update visible: the comparison below then fails unless the
        // computed score happens to be 1 too.
        f.state->storedOverallScore = 1;
        QCoro::waitFor(f.state->toggleNetworkTweak(f.state->networkTweaks[0], true));
        QVERIFY(f.state->networkTweaks[0]->applied);
        QCOMPARE(f.state->storedOverallScore, f.state->overallScore());
        QVERIFY(f.toasts.isEmpty());
    }

    void adapterMessages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("switch on, took")
            << "ko" << true << 0 << "절전형 이더넷 비활성화: 비활성화 적용됨";
        QTest::newRow("switch, failed")
            << "ko" << true << 1 << "절전형 이더넷 비활성화: 설정을 적용하지 못했습니다.";
        // The title follows the language; the message stays Korean.
        QTest::newRow("english switch")
            << "en" << true << 0 << "Disable Energy-Efficient Ethernet: 비활성화 적용됨";
        // A choice names the chosen value in its message, where a switch only says that it was
        // applied.
        QTest::newRow("choice, took")
            << "ko" << false << 0 << "IPv4 체크섬 오프로드: Disabled 설정이 적용되었습니다.";
        // Under "ja" the title is the English one and the message is still Korean. Exit code 2
        // gives the same text as 1 above: anything but 0 is a failure.
        QTest::newRow("choice, failed")
            << "ja" << false << 2 << "IPv4 Checksum Offload: 설정을 적용하지 못했습니다.";
    }

    void adapterMessages()
    {
        QFETCH(QString, language);
        QFETCH(bool, toggle);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Set before the action, because the title is picked from the current language while the
        // action runs.
        setCurrentLanguage(language);
        Fixture f;
        f.runner.setHandler(
            [&](const ProcessCall &) { return FakeProcessRunner::finished(exitCode); });
        f.state->storedOverallScore = 1;
        if (toggle)
            QCoro::waitFor(f.state->toggleAdapterProperty(f.adapter("disable_eee"), true));
        else
            QCoro::waitFor(f.state->setAdapterPropertyValue(
                f.adapter("ipv4_checksum"), QStringLiteral("Disabled")));
        // Comparing the whole list also rules out a second toast, such as a start message.
        QCOMPARE(f.toasts, QStringList { message });
        // This holds for the failing rows too: the score is stored again whether or not the
        // command succeeded.
        QCOMPARE(f.state->storedOverallScore, f.state->overallScore());
    }

    void switchingOffSaysReleased()
    {
        Fixture f;
        QCoro::waitFor(f.state->toggleAdapterProperty(f.adapter("disable_eee"), false));
        // The title keeps its wording about disabling, and only the part after the colon tells
        // that the setting was released.
        QCOMPARE(f.toasts, QStringList { QStringLiteral("절전형 이더넷 비활성화: 해제됨") });
    }

    void adapterChangeAfterTheStateIsGoneSaysNothing()
    {
        Fixture f;
        f.runner.holdAnswers();
        // Any value would do as a marker; it has to survive, since a disposed state must not store
        // a new score.
        f.state->storedOverallScore = 7;
        QCoro::Task<> change = f.state->toggleAdapterProperty(f.adapter("disable_eee"), true);
        // The command is already under way, so its answer arrives at a state that is disposed but
        // still readable.
        f.state->dispose();
        f.runner.release();
        QCoro::waitFor(std::move(change));
        QVERIFY(f.toasts.isEmpty());
        QCOMPARE(f.state->storedOverallScore, 7);
    }

    void chipStoresTheValueAsPassed()
    {
        Fixture f;
        QSignalSpy changed(f.state.get(), &MainWindowState::changed);
        f.state->setNetworkFilter(QStringLiteral("General"));
        QCOMPARE(f.state->networkFilter, QStringLiteral("General"));
        // One change signal per filter choice, which is what makes the page redraw.
        QCOMPARE(changed.size(), 1);
    }

    void resetRunsTheSevenCommandsInOrder()
    {
        Fixture f;
        QSignalSpy changed(f.state.get(), &MainWindowState::changed);
        QCoro::waitFor(f.state->runNetworkReset());
        QStringList lines;
        // Joining with a bar keeps the argument boundaries visible: "winsock|reset" is two
        // arguments, while "winsock reset" passed as one would not match.
        for (const ProcessCall &call : f.runner.calls())
            lines << call.program + QLatin1Char('|') + call.arguments.join(QLatin1Char('|'));
        QCOMPARE(lines,
            QStringList({ tool("ipconfig.exe") + "|/release", tool("ipconfig.exe") + "|/renew",
                tool("ipconfig.exe") + "|/flushdns", tool("ipconfig.exe") + "|/registerdns",
                tool("netsh.exe") + "|winsock|reset", tool("netsh.exe") + "|int|ip|reset",
                tool("nbtstat.exe") + "|-RR" }));
        // The running message comes before the first command.
        QCOMPARE(
            f.toasts, QStringList({ translate("net_running_msg"), translate("net_complete_msg") }));
        // No command had been issued at the running message and all seven at the completion
        // message, so neither can appear in the middle.
        QCOMPARE(f.callsAtToast, QList<size_t>({ 0, 7 }));
        QVERIFY(!f.state->networkResetRunning);
        // The whole run sends two change signals, not one for each command.
        QCOMPARE(changed.size(), 2);
    }

    void resetOutcome_data()
    {
        QTest::addColumn<QStringList>("succeeding"); // "program|first argument" that exit with 0
        QTest::addColumn<bool>("startsIpconfig");
        QTest::addColumn<bool>("success");
        QTest::newRow("all fail") << QStringList() << true << false;
        // One command that exits with 0 is enough for the completion message, wherever it stands:
        // third here, last in the next row.
        QTest::newRow("only flushdns") << QStringList { "ipconfig.exe|/flushdns" } << true << true;
        QTest::newRow("only nbtstat") << QStringList { "nbtstat.exe|-RR" } << true << true;
        // The four ipconfig steps cannot even start, yet the run goes on and the first netsh step
        // saves the outcome.
        QTest::newRow("ipconfig missing, netsh works")
            << QStringList { "netsh.exe|winsock" } << false << true;
        QTest::newRow("ipconfig missing, rest fail") << QStringList() << false << false;
    }

    void resetOutcome()
    {
        QFETCH(QStringList, succeeding);
        QFETCH(bool, startsIpconfig);
        QFETCH(bool, success);
        Fixture f;
        f.runner.setHandler([&](const ProcessCall &call) {
            if (!startsIpconfig && call.program == tool("ipconfig.exe"))
                return FakeProcessRunner::failedToStart();
            // The program arrives as a full path; the part after the last backslash is the bare
            // name used in the rows, such as "ipconfig.exe".
            const QString name = call.program.section(QLatin1Char('\\'), -1);
            return FakeProcessRunner::finished(
                succeeding.contains(name + QLatin1Char('|') + call.arguments.first()) ? 0 : 1);
        });
        QCoro::waitFor(f.state->runNetworkReset());
        // A command that fails to start still counts as a call, so seven is right for every row
        // and shows that no failure ends the run early.
        QCOMPARE(f.runner.calls().size(), size_t(7));
        QCOMPARE(
            f.toasts.last(), success ? translate("net_complete_msg") : translate("net_error_msg"));
    }

    // A command that never ends is ended at its limit and counts as failed; the others run.
    void stuckResetCommandIsPassedOver_data()
    {
        QTest::addColumn<QString>("stuck"); // "program|first argument"
        QTest::addColumn<bool>("success");
        QTest::newRow("renew") << "ipconfig.exe|/renew" << true;
        QTest::newRow("winsock") << "netsh.exe|winsock" << true;
        // An empty name makes every command hang, the one row where nothing succeeds and the error
        // message is due.
        QTest::newRow("every command") << "" << false;
    }

    void stuckResetCommandIsPassedOver()
    {
        QFETCH(QString, stuck);
        QFETCH(bool, success);
        Fixture f;
        f.runner.setHandler([&](const ProcessCall &call) {
            const QString name = call.program.section(QLatin1Char('\\'), -1);
            if (stuck.isEmpty() || name + QLatin1Char('|') + call.arguments.first() == stuck)
                return FakeProcessRunner::hangs();
            return FakeProcessRunner::finished(0);
        });
        QCoro::Task<> reset = f.state->runNetworkReset();
        // Not waitFor(), because a reset that waited forever for a stuck command would then block
        // the whole test program.
        QVERIFY(finishesWithin(reset));
        QCOMPARE(f.runner.calls().size(), size_t(7));
        // The limit is set on each command separately, so a stuck one uses up its own time and not
        // that of the others.
        for (const ProcessCall &call : f.runner.calls())
            QCOMPARE(call.options.timeoutMs, kNetworkResetStepLimitMs);
        QVERIFY(!f.state->networkResetRunning);
        QCOMPARE(
            f.toasts.last(), success ? translate("net_complete_msg") : translate("net_error_msg"));
    }

    void resetWhileRunningIsIgnoredAndLateResultsDropped()
    {
        Fixture f;
        f.runner.holdAnswers();
        QCoro::Task<> first = f.state->runNetworkReset();
        QVERIFY(f.state->networkResetRunning);
        // Waiting on the second reset returns although the first is still held, so the refusal is
        // immediate.
        QCoro::waitFor(f.state->runNetworkReset());
        QCOMPARE(f.toasts.size(), 1);
        // Commands run one after another: while the first has no answer, the second is not
        // started.
        QCOMPARE(f.runner.calls().size(), size_t(1));

        f.state->dispose();
        f.runner.release();
        QCoro::waitFor(std::move(first));
        QCOMPARE(f.toasts.size(), 1);
        // After disposal neither the final message nor the clearing of the flag takes place,
        // although the first reset ran to its end.
        QVERIFY(f.state->networkResetRunning);
    }
};

QTEST_GUILESS_MAIN(NetworkActionsTest)
#include "test_network_actions.moc"
