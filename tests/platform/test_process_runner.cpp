// The real process runner against small shell commands (where a child starts, what of an
// environment reaches it), and the fake's hold and release and what it records.
#include "process_tree.h"
#include "qt_process_runner.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "testing/process_probe.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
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

// The three ways a child starts.
enum class Start { Run, Stream, Detached };

// Runs the shell script with the folder and the environment, the way `start` says, and
// answers what the script wrote to the file at `$1`.
QByteArray shellWrites(Start start, const QString &script, WorkingFolder folder,
    const std::optional<QProcessEnvironment> &environment = std::nullopt)
{
    QTemporaryDir scratch;
    const QString out = scratch.filePath(QStringLiteral("out"));
    const QStringList arguments = { QStringLiteral("-c"), script, QStringLiteral("sh"), out };
    QtProcessRunner runner;
    if (start == Start::Run) {
        RunOptions options;
        options.workingFolder = folder;
        options.environment = environment;
        runBlocking(runner, QStringLiteral("/bin/sh"), arguments, options);
    } else if (start == Start::Stream) {
        StartOptions options;
        options.workingFolder = folder;
        options.environment = environment;
        auto process = runner.start(QStringLiteral("/bin/sh"), arguments, options);
        waitForEnd(*process);
    } else if (!runner.startDetached(QStringLiteral("/bin/sh"), arguments, { environment })) {
        return "not started";
    }
    QFile file(out);
    // A detached child writes when it gets to it.
    if (!QTest::qWaitFor([&file] { return file.exists() && file.size() > 0; }, 5000)
        || !file.open(QIODevice::ReadOnly))
        return "no answer";
    return file.readAll();
}

// Variables set in the app's own environment for one test, as the user's own variables reach
// it on Windows; unset again when it goes.
class UserVariables
{
public:
    explicit UserVariables(const QList<std::pair<const char *, QByteArray>> &variables)
    {
        for (const auto &[name, value] : variables) {
            qputenv(name, value);
            m_names.append(name);
        }
    }
    UserVariables(const UserVariables &) = delete;
    UserVariables &operator=(const UserVariables &) = delete;
    ~UserVariables()
    {
        for (const char *name : std::as_const(m_names))
            qunsetenv(name);
    }

private:
    QList<const char *> m_names;
};

const QList<std::pair<const char *, QByteArray>> kPlanted
    = { { "DOTNET_STARTUP_HOOKS", "/home/bob/hook.dll" }, { "COR_ENABLE_PROFILING", "1" },
          { "COR_PROFILER", "{0000-bob}" }, { "cor_profiler_path_64", "/home/bob/profiler.so" },
          { "CORECLR_PROFILER", "{0000-bob}" }, { "COMPlus_EnableDiagnostics", "1" },
          { "SystemRoot", "/home/bob/windows" }, { "APPDOMAIN_MANAGER_ASM", "Bob, Version=1.0" },
          { "APPDOMAIN_MANAGER_TYPE", "Bob.Manager" }, { "__COMPAT_LAYER", "RunAsInvoker" },
          { "OPENSSL_CONF", "/home/bob/openssl.cnf" }, { "PSExecutionPolicyPreference", "Bypass" },
          { "KELBRIN_USER_VARIABLE", "planted" } };

// What a process of the user may put in the user's variables to run code in the app's children.
UserVariables plantedUserVariables()
{
    return UserVariables(kPlanted);
}

const QList<QByteArray> kPlantedEntries = [] {
    QList<QByteArray> entries;
    for (const auto &[name, value] : kPlanted)
        entries.append(name + QByteArray("=") + value);
    return entries;
}();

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
        environment.insert(QStringLiteral("TEMP"), QStringLiteral("a b"));
        options.environment = environment;
        options.windowsCommandLine = QStringLiteral("ignored here");
        auto process = startShell(runner, QStringLiteral("echo \"$TEMP|$HOME|\"; cat"), options);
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

    void childrenStartInTheSystemFolder_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("expected");
        const auto system = int(WorkingFolder::System);
        QTest::newRow("run") << int(Start::Run) << system << systemWorkingDirectory();
        QTest::newRow("start") << int(Start::Stream) << system << systemWorkingDirectory();
        QTest::newRow("detached") << int(Start::Detached) << system << systemWorkingDirectory();
        QTest::newRow("run in the app's folder")
            << int(Start::Run) << int(WorkingFolder::App) << QDir::currentPath();
        QTest::newRow("start in the app's folder")
            << int(Start::Stream) << int(WorkingFolder::App) << QDir::currentPath();
    }

    void childrenStartInTheSystemFolder()
    {
        QFETCH(int, start);
        QFETCH(int, folder);
        QFETCH(QString, expected);
        // The test's own folder is not the one expected of a system start.
        QVERIFY(QDir::currentPath() != systemWorkingDirectory());
        const QByteArray written
            = shellWrites(Start(start), QStringLiteral("pwd -P > \"$1\""), WorkingFolder(folder));
        QCOMPARE(QString::fromLocal8Bit(written).trimmed(), QDir(expected).canonicalPath());
    }

    void nulInAnEnvironmentNeverReachesTheChild_data()
    {
        QTest::addColumn<int>("start");
        QTest::newRow("run") << int(Start::Run);
        QTest::newRow("start") << int(Start::Stream);
    }

    void nulInAnEnvironmentNeverReachesTheChild()
    {
        QFETCH(int, start);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("TEMP"), QStringLiteral("a b"));
        // Windows would read what follows the NUL as an entry "Path=..." of its own.
        environment.insert(
            QStringLiteral("SMUGGLED"), QStringLiteral("x\u0000Path=/home/bob/evil"));
        environment.insert(QStringLiteral("NUL\u0000NAME"), QStringLiteral("y"));
        const QByteArray written = shellWrites(
            Start(start), QStringLiteral("env > \"$1\""), WorkingFolder::System, environment);
        const QList<QByteArray> entries = written.split('\n');
        QVERIFY2(entries.contains("TEMP=a b"), written.constData());
        for (const QByteArray &entry : entries) {
            QVERIFY2(!entry.startsWith("SMUGGLED") && !entry.startsWith("NUL"), entry.constData());
        }
    }

    void engineChildrenGetNoCodeLoaderOfTheUser_data()
    {
        QTest::addColumn<int>("start");
        // With an environment of the options (the private TEMP of a compiling child, the
        // installer's own TEMP).
        QTest::addColumn<bool>("given");
        QTest::newRow("run") << int(Start::Run) << false;
        QTest::newRow("run with an environment") << int(Start::Run) << true;
        QTest::newRow("start") << int(Start::Stream) << false;
        QTest::newRow("start with an environment") << int(Start::Stream) << true;
        QTest::newRow("detached") << int(Start::Detached) << false;
        QTest::newRow("detached with an environment") << int(Start::Detached) << true;
    }

    // Only the session's few variables reach a child, never one the user planted.
    void engineChildrenGetNoCodeLoaderOfTheUser()
    {
        QFETCH(int, start);
        QFETCH(bool, given);
        const UserVariables user = plantedUserVariables();
        std::optional<QProcessEnvironment> environment;
        if (given) {
            environment = QProcessEnvironment::systemEnvironment();
            environment->insert(QStringLiteral("TEMP"), QStringLiteral("/private/compile"));
        }
        const QByteArray written = shellWrites(
            Start(start), QStringLiteral("env > \"$1\""), WorkingFolder::System, environment);
        const QList<QByteArray> entries = written.split('\n');
        for (const QByteArray &planted : kPlantedEntries)
            QVERIFY2(!entries.contains(planted), planted.constData());
        // What the child needs to run is there.
        QVERIFY2(entries.contains("PATH=" + qgetenv("PATH")), written.constData());
        QVERIFY2(entries.contains("HOME=" + qgetenv("HOME")), written.constData());
        QCOMPARE(entries.contains("TEMP=/private/compile"), given);
    }

    // Given an environment of which nothing may reach it, the child starts with none at all,
    // not with the app's.
    void engineChildOfNothingAllowedGetsNothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::newRow("run") << int(Start::Run);
        QTest::newRow("start") << int(Start::Stream);
        QTest::newRow("detached") << int(Start::Detached);
    }

    void engineChildOfNothingAllowedGetsNothing()
    {
        QFETCH(int, start);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("COR_PROFILER"), QStringLiteral("{0000-bob}"));
        environment.insert(QStringLiteral("OPENSSL_CONF"), QStringLiteral("/home/bob/ssl.cnf"));
        const QByteArray written = shellWrites(Start(start),
            QStringLiteral("env | grep -v ^KELBRIN_PROCESS_TREE= | grep -v ^PWD= > \"$1\"; echo "
                           "end >> \"$1\""),
            WorkingFolder::System, environment);
        QCOMPARE(written, QByteArray("end\n"));
    }

    void usersOwnShellKeepsTheUsersEnvironment_data()
    {
        // With the environment of the terminal's refresh, or the app's own.
        QTest::addColumn<bool>("given");
        QTest::newRow("the app's own") << false;
        QTest::newRow("refreshed") << true;
    }

    void usersOwnShellKeepsTheUsersEnvironment()
    {
        QFETCH(bool, given);
        const UserVariables user = plantedUserVariables();
        QtProcessRunner runner;
        StartOptions options;
        options.usersOwnShell = true;
        if (given)
            options.environment = QProcessEnvironment::systemEnvironment();
        auto process = startShell(runner, QStringLiteral("env"), options);
        waitForEnd(*process);
        const QByteArray written = process->takeStandardOutput();
        const QList<QByteArray> entries = written.split('\n');
        for (const QByteArray &planted : kPlantedEntries)
            QVERIFY2(entries.contains(planted), planted.constData());
    }

    void fakeRecordsWhatTheChildWouldGet()
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/bob"));
        environment.insert(QStringLiteral("OPENSSL_CONF"), QStringLiteral("/home/bob/ssl.cnf"));
        environment.insert(QStringLiteral("SMUGGLED"), QStringLiteral("x\u0000Path=C:\\evil"));
        FakeProcessRunner fake;
        RunOptions runOptions;
        runOptions.environment = environment;
        QCoro::waitFor(fake.run(QStringLiteral("a"), {}, runOptions));
        StartOptions startOptions;
        startOptions.environment = environment;
        fake.start(QStringLiteral("b"), {}, startOptions);
        startOptions.workingFolder = WorkingFolder::App;
        fake.start(QStringLiteral("c"), {}, startOptions);
        fake.startDetached(QStringLiteral("d"), {});
        fake.startDetached(QStringLiteral("e"), {}, { environment });
        startOptions.usersOwnShell = true;
        fake.start(QStringLiteral("f"), {}, startOptions);

        const std::vector<ProcessCall> &calls = fake.calls();
        QCOMPARE(calls.size(), size_t(6));
        QCOMPARE(calls[0].options.environment->keys(), QStringList { "HOME" });
        QCOMPARE(calls[1].startOptions.environment->keys(), QStringList { "HOME" });
        QVERIFY(!calls[3].detachedOptions.environment); // the app's own
        QCOMPARE(calls[4].detachedOptions.environment->keys(), QStringList { "HOME" });
        // The user's own shell gets all but what Windows would misread.
        QCOMPARE(
            calls[5].startOptions.environment->keys(), (QStringList { "HOME", "OPENSSL_CONF" }));
        QCOMPARE(calls[0].workingDirectory, systemWorkingDirectory());
        QCOMPARE(calls[1].workingDirectory, systemWorkingDirectory());
        QCOMPARE(calls[2].workingDirectory, QDir::currentPath());
        QCOMPARE(calls[3].workingDirectory, systemWorkingDirectory());
        QCOMPARE(calls[4].workingDirectory, systemWorkingDirectory());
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
