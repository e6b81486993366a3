// The real process runner against small shell commands, and the fake's hold and release.
#include "process_tree.h"
#include "qt_process_runner.h"
#include "testing/fake_process_runner.h"
#include "testing/process_probe.h"

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace kelbrin;

namespace {

ProcessResult runBlocking(ProcessRunner &runner, const QString &program,
    const QStringList &arguments, RunOptions options = {})
{
    return QCoro::waitFor(runner.run(program, arguments, options));
}

void waitForEnd(StreamingProcess &process)
{
    QCoro::waitFor(process.waitForEnd());
}

std::unique_ptr<StreamingProcess> startShell(
    ProcessRunner &runner, const QString &script, const StartOptions &options = {})
{
    return runner.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script }, options);
}

} // namespace

class ProcessRunnerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void capturesExitCodeAndBothStreams()
    {
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf 'out put'; printf 'err' >&2; exit 3") });
        QCOMPARE(result.outcome, ProcessResult::Outcome::Finished);
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(result.stdOut, QStringLiteral("out put"));
        QCOMPARE(result.stdErr, QStringLiteral("err"));
        QVERIFY(!result.succeeded());
    }

    void argumentsReachTheProgramUnsplit()
    {
        // No shell in between: a blank or a quote stays inside its argument.
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("sh"),
                QStringLiteral("two words"), QStringLiteral("it's; rm -rf x") });
        QCOMPARE(result.stdOut, QStringLiteral("two words|it's; rm -rf x|"));
        QVERIFY(result.succeeded());
    }

    void standardInputIsClosed()
    {
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/cat"), {});
        QVERIFY(result.succeeded());
        QCOMPARE(result.stdOut, QString());
    }

    void missingProgramIsItsOwnOutcome()
    {
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(
            runner, QStringLiteral("C:\\Windows\\System32\\reg.exe"), { QStringLiteral("query") });
        QCOMPARE(result.outcome, ProcessResult::Outcome::FailedToStart);
        QVERIFY(!result.started());
        QVERIFY(!result.succeeded());
    }

    void timeoutEndsTheWholeTree_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("sleeping grandchild") << "sleep 300 & echo $!; wait";
        QTest::newRow("grandchild of a grandchild") << "sh -c 'sleep 300 & echo $!; wait' & wait";
        // Deaf to the terminate signal: the kill signal follows after the grace period.
        QTest::newRow("ignoring the terminate signal") << "trap '' TERM; sleep 300 & echo $!; wait";
    }

    void timeoutEndsTheWholeTree()
    {
        QFETCH(QString, script);
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), script }, RunOptions::limitedTo(300));
        QCOMPARE(result.outcome, ProcessResult::Outcome::TimedOut);
        QVERIFY(result.timedOut());
        QVERIFY(!result.succeeded());
        QCOMPARE(result.exitCode, -1);
        const qint64 left = result.stdOut.trimmed().toLongLong();
        QVERIFY2(left > 0, qPrintable(result.stdOut));
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(left), 3000);
    }

    void childWithinItsLimitFinishes()
    {
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("echo ok; exit 2") },
            RunOptions::limitedTo(10000));
        QCOMPARE(result.outcome, ProcessResult::Outcome::Finished);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.stdOut, QStringLiteral("ok\n"));
    }

    void utf8OutputDecodes()
    {
        QtProcessRunner runner;
        RunOptions options;
        options.encoding = OutputEncoding::Utf8;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/printf"),
            { QString::fromUtf8("\xec\xa0\x81\xec\x9a\xa9") }, options);
        QCOMPARE(result.stdOut, QStringLiteral("적용"));
        QCOMPARE(decodeProcessOutput(QByteArray("\xed\x95\x9c"), OutputEncoding::Utf8),
            QStringLiteral("한"));
    }

    void streamedOutputArrivesWhileTheChildRuns()
    {
        QtProcessRunner runner;
        auto process = startShell(
            runner, QStringLiteral("echo first; echo warn >&2; sleep 0.3; echo second; exit 4"));
        QSignalSpy available(process.get(), &StreamingProcess::outputAvailable);
        QTRY_VERIFY(available.size() >= 1);
        QByteArray out = process->takeStandardOutput();
        QTRY_VERIFY(!(out += process->takeStandardOutput()).isEmpty());
        QCOMPARE(out, QByteArray("first\n"));
        QVERIFY(!process->hasEnded());
        waitForEnd(*process);
        QCOMPARE(process->takeStandardOutput(), QByteArray("second\n"));
        QCOMPARE(process->takeStandardError(), QByteArray("warn\n"));
        QCOMPARE(process->result().outcome, ProcessResult::Outcome::Finished);
        QCOMPARE(process->result().exitCode, 4);
    }

    void streamedChildGetsTheGivenEnvironmentAndNoInput()
    {
        QtProcessRunner runner;
        StartOptions options;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ONLY_THIS"), QStringLiteral("a b"));
        options.environment = environment;
        options.windowsCommandLine = QStringLiteral("ignored here");
        auto process
            = startShell(runner, QStringLiteral("echo \"$ONLY_THIS|$HOME|\"; cat"), options);
        waitForEnd(*process);
        QCOMPARE(process->takeStandardOutput(), QByteArray("a b||\n"));
        QVERIFY(process->result().succeeded());
    }

    void streamedMissingProgramHasEndedWithItsReason()
    {
        QtProcessRunner runner;
        auto process = runner.start(QStringLiteral("/no/such/pwsh"), {}, {});
        QVERIFY(process->hasEnded());
        QCOMPARE(process->result().outcome, ProcessResult::Outcome::FailedToStart);
        QVERIFY(!process->errorText().isEmpty());
        waitForEnd(*process); // completes at once
    }

    void terminatingEndsTheWholeTree_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("sleeping grandchild") << "sleep 300 & echo $!; wait";
        // Deaf to the terminate signal: the kill signal follows after the grace period.
        QTest::newRow("ignoring the terminate signal") << "trap '' TERM; sleep 300 & echo $!; wait";
    }

    void terminatingEndsTheWholeTree()
    {
        QFETCH(QString, script);
        QtProcessRunner runner;
        auto process = startShell(runner, script);
        QByteArray out;
        QTRY_VERIFY((out += process->takeStandardOutput()).endsWith('\n'));
        const qint64 grandchild = out.trimmed().toLongLong();
        QVERIFY(processAlive(grandchild));
        process->terminateTree();
        QTRY_VERIFY_WITH_TIMEOUT(process->hasEnded(), ProcessTree::kKillGraceMs + 3000);
        QCOMPARE(process->result().outcome, ProcessResult::Outcome::Crashed);
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(grandchild), 3000);
        process->terminateTree(); // once it has ended: nothing
    }

    void fakeHoldsAnswersUntilReleased()
    {
        FakeProcessRunner fake;
        fake.setHandler([](const ProcessCall &call) {
            return FakeProcessRunner::finished(0, call.arguments.join(QLatin1Char(' ')));
        });
        fake.holdAnswers();
        auto first = fake.run(QStringLiteral("a"), { QStringLiteral("1") });
        auto second = fake.run(QStringLiteral("b"), { QStringLiteral("2") });
        QCOMPARE(fake.running(), 2);
        QVERIFY(!first.isReady());
        fake.release();
        QCOMPARE(QCoro::waitFor(std::move(first)).stdOut, QStringLiteral("1"));
        QCOMPARE(QCoro::waitFor(std::move(second)).stdOut, QStringLiteral("2"));
        QCOMPARE(fake.running(), 0);
        QCOMPARE(fake.calls().size(), size_t(2));
        QVERIFY(fake.startDetached(QStringLiteral("c"), {}));
        QVERIFY(fake.calls().back().detached);
    }
};

QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "test_process_runner.moc"
