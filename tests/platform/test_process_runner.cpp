// The real process runner against small shell commands, and the fake's hold and release.
#include "fake_process_runner.h"
#include "qt_process_runner.h"

#include <QCoroTask>
#include <QTest>

using namespace kelbrin;

namespace {

ProcessResult runBlocking(ProcessRunner &runner, const QString &program,
    const QStringList &arguments, RunOptions options = {})
{
    return QCoro::waitFor(runner.run(program, arguments, options));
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

    void timeoutEndsTheChild()
    {
        QtProcessRunner runner;
        RunOptions options;
        options.timeoutMs = 200;
        const ProcessResult result
            = runBlocking(runner, QStringLiteral("/bin/sleep"), { QStringLiteral("30") }, options);
        QCOMPARE(result.outcome, ProcessResult::Outcome::TimedOut);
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
