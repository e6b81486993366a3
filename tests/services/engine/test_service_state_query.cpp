// The service query: the process it runs and how it reads what the script prints, with the
// shapes PowerShell's ConvertTo-Json prints.
#include "services/engine/service_state_query.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"

#include <QCoroTask>
#include <QTest>

using namespace kelbrin;

Q_DECLARE_METATYPE(kelbrin::ServiceStartType)

namespace {

ServiceItemPtr makeService(const QString &name)
{
    return std::make_shared<ServiceItem>(
        name, name, name, QString(), QString(), QString(), QString(), ServiceCategory::general);
}

ServiceList threeServices()
{
    return { makeService(QStringLiteral("DiagTrack")), makeService(QStringLiteral("SysMain")),
        makeService(QStringLiteral("wuauserv")) };
}

FakeProcessRunner::Handler answer(int exitCode, const QString &stdOut)
{
    return [exitCode, stdOut](
               const ProcessCall &) { return FakeProcessRunner::finished(exitCode, stdOut); };
}

} // namespace

class ServiceStateQueryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void serviceQueryRunsOnePowerShellOverAllNames()
    {
        FakeProcessRunner runner;
        const ServiceList services = threeServices();
        QCoro::waitFor(queryServiceStates(runner, services));
        QCOMPARE(runner.calls().size(), size_t(1));
        const ProcessCall &call = runner.calls().front();
        QCOMPARE(call.program, powershellPath());
        QCOMPARE(call.arguments.mid(0, 4),
            (QStringList { "-NoProfile", "-WindowStyle", "Hidden", "-Command" }));
        QCOMPARE(call.arguments.size(), 5);
        QVERIFY(call.arguments[4].contains(u"'DiagTrack,SysMain,wuauserv' -split ','"));
        QVERIFY(call.arguments[4].contains(u"ConvertTo-Json"));
        QCOMPARE(call.options.encoding, OutputEncoding::SystemCodePage);
    }

    void serviceNamesCannotLeaveTheirLiteral()
    {
        const QString script
            = serviceQueryScript({ makeService(QStringLiteral("x'; Stop-Computer; '")) });
        QVERIFY(script.contains(u"'x''; Stop-Computer; ''' -split ','"));
        // Compared exactly: Get-Service's own name matching would take wildcards.
        QVERIFY(script.contains(u"$wanted -contains $_.Name"));
        QVERIFY(!script.contains(u"Get-Service -Name"));
    }

    void queryScriptUsesNoDoubleQuotes()
    {
        QVERIFY(!serviceQueryScript(threeServices()).contains(QLatin1Char('"')));
    }

    void emptyServiceListRunsNothing()
    {
        FakeProcessRunner runner;
        QCoro::waitFor(queryServiceStates(runner, {}));
        QVERIFY(runner.calls().empty());
    }

    void serviceOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("running");
        QTest::addColumn<ServiceStartType>("startType");

        const auto one = [](const QString &status, const QString &startType) {
            return QStringLiteral(R"({"Name":"DiagTrack","Status":%1,"StartType":%2})")
                .arg(status, startType);
        };
        QTest::newRow("names, running, automatic")
            << one("\"Running\"", "\"Automatic\"") << true << true << ServiceStartType::automatic;
        QTest::newRow("numbers 4 and 2")
            << one("4", "2") << true << true << ServiceStartType::automatic;
        QTest::newRow("number text 4")
            << one("\"4\"", "\"3\"") << true << true << ServiceStartType::demand;
        QTest::newRow("stopped, manual")
            << one("\"Stopped\"", "\"Manual\"") << true << false << ServiceStartType::demand;
        QTest::newRow("1, 3") << one("1", "3") << true << false << ServiceStartType::demand;
        QTest::newRow("boot 0") << one("1", "0") << true << false << ServiceStartType::boot;
        QTest::newRow("Boot") << one("1", "\"Boot\"") << true << false << ServiceStartType::boot;
        QTest::newRow("system 1") << one("1", "1") << true << false << ServiceStartType::system;
        QTest::newRow("System") << one("1", "\"System\"") << true << false
                                << ServiceStartType::system;
        QTest::newRow("disabled 4") << one("1", "4") << true << false << ServiceStartType::disabled;
        QTest::newRow("Disabled") << one("\"Stopped\"", "\"Disabled\"") << true << false
                                  << ServiceStartType::disabled;
        QTest::newRow("names compared in lower case")
            << R"({"Name":"diagtrack","Status":"Running","StartType":"Manual"})" << true << true
            << ServiceStartType::demand;
        QTest::newRow("list of one")
            << "[" + one("4", "2") + "]" << true << true << ServiceStartType::automatic;
        QTest::newRow("later duplicate wins")
            << "[" + one("4", "2") + "," + one("1", "4").replace("DiagTrack", "DIAGTRACK") + "]"
            << true << false << ServiceStartType::disabled;
        QTest::newRow("other elements skipped")
            << "[1, \"x\", null, {\"Name\":null,\"Status\":4}, " + one("4", "3") + "]" << true
            << true << ServiceStartType::demand;
        QTest::newRow("surrounding blank lines") << "\r\n\r\n" + one("4", "2") + "\r\n"
                                                 << true << true << ServiceStartType::automatic;
        // A start type that names none of the five is no answer: never "disabled".
        for (const auto &[row, startType] : { std::pair { "start type missing", "" },
                 std::pair { "start type null", "null" }, std::pair { "other word", "\"Delayed\"" },
                 std::pair { "word in lower case", "\"disabled\"" },
                 std::pair { "word with a blank", "\"Disabled \"" }, std::pair { "number 5", "5" },
                 std::pair { "number -1", "-1" }, std::pair { "number 4.5", "4.5" },
                 std::pair { "huge number", "1e300" }, std::pair { "number text 10", "\"10\"" },
                 std::pair { "true", "true" }, std::pair { "object", "{\"value\":4}" },
                 std::pair { "list", "[4]" }, std::pair { "empty text", "\"\"" } }) {
            const QString output = *startType
                ? one("4", QString::fromLatin1(startType))
                : QStringLiteral(R"({"Name":"DiagTrack","Status":4})");
            QTest::newRow(row) << output << false << false << ServiceStartType::disabled;
        }
        // Nothing read: the service stays unknown with the defaults.
        QTest::newRow("empty") << "" << false << false << ServiceStartType::disabled;
        QTest::newRow("blank") << " \r\n " << false << false << ServiceStartType::disabled;
        QTest::newRow("empty list") << "[]" << false << false << ServiceStartType::disabled;
        QTest::newRow("not json") << "Get-Service : access denied" << false << false
                                  << ServiceStartType::disabled;
        QTest::newRow("cut off") << "[" + one("4", "2") << false << false
                                 << ServiceStartType::disabled;
        QTest::newRow("other service") << R"({"Name":"Spooler","Status":4,"StartType":2})" << false
                                       << false << ServiceStartType::disabled;
    }

    void serviceOutput()
    {
        QFETCH(QString, output);
        QFETCH(bool, known);
        QFETCH(bool, running);
        QFETCH(ServiceStartType, startType);

        FakeProcessRunner runner;
        runner.setHandler(answer(0, output));
        const ServiceList services = threeServices();
        QCoro::waitFor(queryServiceStates(runner, services));
        QCOMPARE(services[0]->stateKnown, known);
        QCOMPARE(services[0]->running, running);
        QCOMPARE(services[0]->startType, startType);
        // The others were never answered for.
        QVERIFY(!services[1]->stateKnown && !services[2]->stateKnown);
    }

    void serviceQueryUpdatesOnlyTheServicesItFinds()
    {
        FakeProcessRunner runner;
        runner.setHandler(answer(1,
            QStringLiteral(R"([{"Name":"DiagTrack","Status":"Running","StartType":"Automatic"},)"
                           R"({"Name":"wuauserv","Status":"Stopped","StartType":"Manual"}])")));
        const ServiceList services = threeServices();
        services[1]->running = true;
        services[1]->startType = ServiceStartType::demand;
        services[1]->stateKnown = true;
        // The exit code is not judged.
        QCoro::waitFor(queryServiceStates(runner, services));
        QCOMPARE(services[0]->startType, ServiceStartType::automatic);
        QVERIFY(services[0]->running && services[0]->stateKnown);
        // Missing from the output: keeps what an earlier read found.
        QVERIFY(services[1]->running && services[1]->stateKnown);
        QCOMPARE(services[1]->startType, ServiceStartType::demand);
        QCOMPARE(services[2]->startType, ServiceStartType::demand);
        QVERIFY(!services[2]->running && services[2]->stateKnown);
    }

    void serviceQueryThatCannotStartChangesNothing()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        const ServiceList services = threeServices();
        QCoro::waitFor(queryServiceStates(runner, services));
        for (const ServiceItemPtr &service : services)
            QVERIFY(!service->stateKnown && !service->running);
    }

    // A query that never ends is ended at its limit; what it printed until then is no answer.
    void stuckQueryEndsAtItsLimitAndChangesNothing()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) {
            ProcessResult cutOff = FakeProcessRunner::hangs();
            cutOff.stdOut = QStringLiteral(
                R"([{"Name":"DiagTrack","Status":"Running","StartType":"Manual"}])");
            return cutOff;
        });
        const ServiceList services = threeServices();
        QCoro::Task<> query = queryServiceStates(runner, services);
        QVERIFY(finishesWithin(query));
        QCOMPARE(runner.calls().front().options.timeoutMs, kServiceQueryLimitMs);
        for (const ServiceItemPtr &service : services)
            QVERIFY(!service->stateKnown && !service->running);
    }

    void recordsOutliveTheCallersList()
    {
        // The caller may drop its list while the query waits: the query holds the records.
        FakeProcessRunner runner;
        runner.holdAnswers();
        runner.setHandler(
            answer(0, QStringLiteral(R"({"Name":"DiagTrack","Status":4,"StartType":2})")));
        std::weak_ptr<ServiceItem> watched;
        {
            QCoro::Task<void> task = [&] {
                ServiceList services = threeServices();
                watched = services[0];
                return queryServiceStates(runner, services);
            }();
            QVERIFY(!watched.expired());
            runner.release();
            QCoro::waitFor(task);
            const ServiceItemPtr service = watched.lock();
            QVERIFY(service && service->stateKnown && service->running);
        }
        // Once the query is gone, nothing holds the records any more.
        QVERIFY(watched.expired());
    }
};

QTEST_GUILESS_MAIN(ServiceStateQueryTest)
#include "test_service_state_query.moc"
