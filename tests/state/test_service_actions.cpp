// The main window state's start-type actions: the views follow the requested type at once and
// the re-read afterwards; the result counts only a confirmed change; a gone state stays quiet.
#include "state/main_window_state.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"

#include <QSignalSpy>
#include <QTest>

using namespace kelbrin;

namespace {

// Stands in for the pause between service steps. The co_return makes it a coroutine that is
// finished as soon as it is called, so no test waits for real time.
QCoro::Task<> noPause(int)
{
    co_return;
}

// The state keeps a raw pointer to the runner. Members are destroyed in reverse order, so runner
// must stay declared before state to outlive it.
struct Fixture {
    FakeProcessRunner runner;
    QString reread;
    std::unique_ptr<MainWindowState> state;
    ServiceItemPtr item = std::make_shared<ServiceItem>(QStringLiteral("SysMain"), QString(),
        QString(), QString(), QString(), QString(), QString(), ServiceCategory::general);

    Fixture()
    {
        item->startType = ServiceStartType::automatic;
        item->running = true;
        item->stateKnown = true;
        // Calls that query services get the text in reread; all others end with code 0 and no
        // output. The lambda reads reread through this, so a test can set or change it after
        // construction, but the fixture must stay at its address.
        runner.setHandler([this](const ProcessCall &call) {
            const bool query
                = call.arguments.size() == 5 && call.arguments[4].contains(u"Get-Service");
            return FakeProcessRunner::finished(0, query ? reread : QString());
        });
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        deps.servicePause = noPause;
        state = std::make_unique<MainWindowState>(std::move(deps));
        // The state shares the very item the test holds, so changes made by an action can be
        // checked on it directly.
        state->services = { item };
    }
};

} // namespace

// The tests drive the state through a fake runner. Holding the answers freezes an action after its
// request, so the interim view can be checked before release lets the re-read settle the result.
class ServiceActionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void viewsFollowTheRequestAndTheReread()
    {
        Fixture f;
        f.reread
            = QStringLiteral(R"([{"Name":"SysMain","Status":"Stopped","StartType":"Disabled"}])");
        f.runner.holdAnswers();
        QSignalSpy changed(f.state.get(), &MainWindowState::changed);
        // A QCoro task starts running when it is called, so the first signal and the requested
        // type are there before anything is awaited. The answers must be held and the spy attached
        // before this line.
        QCoro::Task<bool> toggle = f.state->toggleService(f.item, false);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.item->startType, ServiceStartType::disabled);
        QVERIFY(f.item->isBusy);
        f.runner.release();
        QVERIFY(QCoro::waitFor(toggle));
        QCOMPARE(changed.size(), 2);
        QVERIFY(!f.item->isBusy);
        QVERIFY(!f.item->running);
        QCOMPARE(f.state->servicesScore(), 3); // one disabled general service: 8 / 3
    }

    void unconfirmedChangeCountsAsFailed()
    {
        Fixture f;
        f.reread
            = QStringLiteral(R"([{"Name":"SysMain","Status":"Running","StartType":"Automatic"}])");
        // The commands themselves succeed here; the failure comes from the re-read, which still
        // says Automatic and also puts the item back to that type.
        QVERIFY(!QCoro::waitFor(f.state->toggleService(f.item, false)));
        QCOMPARE(f.item->startType, ServiceStartType::automatic);
        // The same re-read now matches the request, so the result is true. It depends on the type
        // found afterwards, not on whether anything changed.
        QVERIFY(QCoro::waitFor(f.state->setServiceStartType(f.item, ServiceStartType::automatic)));
    }

    // A second request for the same service while the first runs is refused at once; the
    // first ends as it would alone and leaves the service free again.
    void secondRequestWhileBusyIsRefused_data()
    {
        QTest::addColumn<bool>("firstIsToggle");
        QTest::addColumn<bool>("secondIsToggle");
        QTest::newRow("toggle, toggle") << true << true;
        QTest::newRow("toggle, start type") << true << false;
        QTest::newRow("start type, toggle") << false << true;
        QTest::newRow("start type, start type") << false << false;
    }

    void secondRequestWhileBusyIsRefused()
    {
        QFETCH(bool, firstIsToggle);
        QFETCH(bool, secondIsToggle);
        Fixture f;
        f.reread
            = QStringLiteral(R"([{"Name":"SysMain","Status":"Stopped","StartType":"Disabled"}])");
        f.runner.holdAnswers();
        // The first request always asks for disabled, while the second asks for something else, so
        // a second one that got through would show in the start type.
        QCoro::Task<bool> first = firstIsToggle
            ? f.state->toggleService(f.item, false)
            : f.state->setServiceStartType(f.item, ServiceStartType::disabled);
        QVERIFY(f.item->isBusy);
        // The first action is stopped at a held answer, so this count stays fixed until release.
        // An equal count later proves that the refused request started no process.
        const size_t callsOfTheFirst = f.runner.calls().size();
        QCoro::Task<bool> second = secondIsToggle
            ? f.state->toggleService(f.item, true)
            : f.state->setServiceStartType(f.item, ServiceStartType::demand);
        // The answers are still held, so a ready task means the refusal did not wait for the
        // runner. Checking this first also keeps the wait below from blocking.
        QVERIFY(second.isReady());
        QVERIFY(!QCoro::waitFor(std::move(second)));
        QCOMPARE(f.runner.calls().size(), callsOfTheFirst);
        QCOMPARE(f.item->startType, ServiceStartType::disabled); // the first one's request
        f.runner.release();
        QVERIFY(QCoro::waitFor(std::move(first)));
        QVERIFY(!f.item->isBusy);
        QCOMPARE(f.item->startType, ServiceStartType::disabled);
        // Free again: the next request runs.
        f.reread
            = QStringLiteral(R"([{"Name":"SysMain","Status":"Running","StartType":"Manual"}])");
        // Windows reports the demand type as Manual, so this re-read confirms the request.
        QVERIFY(QCoro::waitFor(f.state->setServiceStartType(f.item, ServiceStartType::demand)));
        QVERIFY(!f.item->isBusy);
    }

    // A step that never ends is ended at its limit: the service is free again and the change
    // counts as failed.
    void stuckStepLeavesTheServiceFree()
    {
        Fixture f;
        // Replaces the fixture's handler, so the re-read gets no answer either. That is why the
        // state ends as unknown and the item goes back from disabled to its earlier automatic
        // type.
        f.runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::hangs(); });
        QCoro::Task<bool> toggle = f.state->toggleService(f.item, false);
        // The bounded wait comes first, so an action that never ends fails the test instead of
        // hanging it.
        QVERIFY(finishesWithin(toggle));
        QVERIFY(!QCoro::waitFor(std::move(toggle)));
        QVERIFY(!f.item->isBusy);
        QVERIFY(!f.item->stateKnown);
        QCOMPARE(f.item->startType, ServiceStartType::automatic);
    }

    void goneStateIsNotRebuilt()
    {
        Fixture f;
        f.runner.holdAnswers();
        QCoro::Task<bool> toggle = f.state->toggleService(f.item, true);
        f.state->dispose();
        // The spy is attached after dispose, so the signal sent when the request began is not
        // counted. The object itself still exists; the action must finish without announcing
        // anything more.
        QSignalSpy changed(f.state.get(), &MainWindowState::changed);
        f.runner.release();
        QCoro::waitFor(toggle);
        QCOMPARE(changed.size(), 0);
    }

    void noRunnerChangesNothing()
    {
        MainWindowState state { MainWindowDependencies {} };
        auto item = std::make_shared<ServiceItem>(QStringLiteral("Fax"), QString(), QString(),
            QString(), QString(), QString(), QString(), ServiceCategory::general);
        QVERIFY(!QCoro::waitFor(state.toggleService(item, true)));
        // Nothing here sets a start type, so disabled is what a new item begins with. A request to
        // switch on that altered the view would be visible.
        QCOMPARE(item->startType, ServiceStartType::disabled);
    }
};

// QCoro::waitFor runs an event loop, which needs the application object this macro creates.
QTEST_GUILESS_MAIN(ServiceActionsTest)
#include "test_service_actions.moc"
