// The real process runner against small shell commands (where a child starts, what of an
// environment reaches it), and the fake's hold and release and what it records.
#include "process_tree.h"
#include "qt_process_runner.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "testing/process_probe.h"
#include "testing/scoped_variables.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace kelbrin;

namespace {

// Starts small shell scripts through QtProcessRunner in its three ways (awaited, streamed and
// detached) and checks what the child saw, wrote and left behind. Most environment and folder
// tests go through shellWrites(), which has the script write to a file, because a detached child
// offers no output to read. Data rows carry the kind of start, so one test body covers several
// kinds. TMPDIR points into a folder of the test's own from initTestCase() to cleanupTestCase().
// The last tests ask the fake runner for the calls it recorded and hold its answers back.
ProcessResult runBlocking(ProcessRunner &runner, const QString &program,
    const QStringList &arguments, RunOptions options = {})
{
    return QCoro::waitFor(runner.run(program, arguments, options));
}

// Runs an event loop until the child has ended; after that the result and the rest of the output
// can be read in one go.
void waitForEnd(StreamingProcess &process)
{
    QCoro::waitFor(process.waitForEnd());
}

// The script is the single argument after -c, so the shell alone parses it. The caller owns the
// process it gets back.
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
    // Removed when the function returns, so the answer has to be read before that.
    QTemporaryDir scratch;
    // sh takes the first argument after the script as $0, here "sh", so $1 is out.part and $2 is
    // out. The script writes to $1, and the rename within the same folder makes the finished file
    // appear at $2 in one step.
    const QString out = scratch.filePath(QStringLiteral("out"));
    // The answer appears whole, once the script has written it: a detached child is read as
    // soon as it appears.
    const QStringList arguments
        = { QStringLiteral("-c"), script + QStringLiteral("; mv \"$1\" \"$2\""),
              QStringLiteral("sh"), out + QStringLiteral(".part"), out };
    QtProcessRunner runner;
    // The result of the run is not looked at: a child that failed leaves no file and shows up
    // below as "no answer".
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
    } else {
        // The folder is not passed on in this branch, so a detached row can only expect the system
        // folder.
        DetachedOptions options;
        options.environment = environment;
        // QVERIFY returns without a value and cannot be used in a function that returns one.
        // Failures come back as text instead, which then shows in the caller's own check.
        if (!runner.startDetached(QStringLiteral("/bin/sh"), arguments, options))
            return "not started";
    }
    // An empty file counts as no answer too, so a script must write at least one byte or the wait
    // runs its full five seconds.
    QFile file(out);
    // A detached child writes when it gets to it.
    if (!QTest::qWaitFor([&file] { return file.exists() && file.size() > 0; }, 5000)
        || !file.open(QIODevice::ReadOnly))
        return "no answer";
    return file.readAll();
}

// Most are names that runtimes, Windows or libraries read to decide what to load or how to run.
// The last belongs to no known tool: a filter that merely struck out known names would let it
// through.
const QList<std::pair<QByteArray, QByteArray>> kPlanted
    = { { "DOTNET_STARTUP_HOOKS", "/home/bob/hook.dll" }, { "COR_ENABLE_PROFILING", "1" },
          { "COR_PROFILER", "{0000-bob}" }, { "cor_profiler_path_64", "/home/bob/profiler.so" },
          { "CORECLR_PROFILER", "{0000-bob}" }, { "COMPlus_EnableDiagnostics", "1" },
          { "SystemRoot", "/home/bob/windows" }, { "APPDOMAIN_MANAGER_ASM", "Bob, Version=1.0" },
          { "APPDOMAIN_MANAGER_TYPE", "Bob.Manager" }, { "__COMPAT_LAYER", "RunAsInvoker" },
          { "OPENSSL_CONF", "/home/bob/openssl.cnf" }, { "PSExecutionPolicyPreference", "Bypass" },
          { "KELBRIN_USER_VARIABLE", "planted" } };

// What a process of the user may put in the user's variables to run code in the app's children.
ScopedVariables plantedUserVariables()
{
    // The variables are meant to hold while the returned object lives, so a caller keeps it in a
    // local until the child has answered.
    return ScopedVariables(kPlanted);
}

// The pairs as env prints them, for example "COR_ENABLE_PROFILING=1". This list must stay below
// kPlanted, since globals of one source file are initialised from top to bottom.
const QList<QByteArray> kPlantedEntries = [] {
    QList<QByteArray> entries;
    for (const auto &[name, value] : kPlanted)
        entries.append(name + QByteArray("=") + value);
    return entries;
}();

// A row for each kind of start: column "start".
void addStartRows()
{
    // The kind travels as an int, and the tests turn it back with Start(start). A row's value must
    // have exactly the column's type, hence the int() around each one.
    QTest::addColumn<int>("start");
    QTest::newRow("run") << int(Start::Run);
    QTest::newRow("start") << int(Start::Stream);
    QTest::newRow("detached") << int(Start::Detached);
}

// Rows of every kind of start, each without and with an environment of the options (which
// holds the app's own variables too): columns "start" and "given".
void addEveryStartRows()
{
    QTest::addColumn<int>("start");
    // False leaves the options without an environment, so the child's variables come from the
    // app's own; true hands over a copy of them. Three kinds of start times two gives six rows.
    QTest::addColumn<bool>("given");
    QTest::newRow("run") << int(Start::Run) << false;
    QTest::newRow("run with an environment") << int(Start::Run) << true;
    QTest::newRow("start") << int(Start::Stream) << false;
    QTest::newRow("start with an environment") << int(Start::Stream) << true;
    QTest::newRow("detached") << int(Start::Detached) << false;
    QTest::newRow("detached with an environment") << int(Start::Detached) << true;
}

} // namespace

// Qt Test calls initTestCase() first and cleanupTestCase() last. A slot ending in _data fills the
// table for the test of the same name, which then runs once for each row.
class ProcessRunnerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The folders the children get are made in a temporary folder of the test's own, so the
    // ones a detached child keeps go with the test.
    void initTestCase()
    {
        m_temporary = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temporary->isValid());
        // On Unix QDir::tempPath() reads TMPDIR, so from here on temporary folders made through Qt
        // land in m_temporary.
        m_temporaryVariable.emplace(QList<std::pair<QByteArray, QByteArray>> {
            { "TMPDIR", QFile::encodeName(m_temporary->path()) } });
    }

    void cleanupTestCase()
    {
        // The variable goes back first, so that TMPDIR does not name a folder already deleted.
        m_temporaryVariable.reset();
        m_temporary.reset();
    }

    void capturesExitCodeAndBothStreams()
    {
        QtProcessRunner runner;
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf 'out put'; printf 'err' >&2; exit 3") });
        // Finished says only that the child came to its own end. The exit code 3 still makes
        // succeeded() false.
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
        // printf repeats its format for each argument, so every "|" in the output marks the end of
        // one argument. A value split at its blank would show an extra "|".
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("sh"),
                QStringLiteral("two words"), QStringLiteral("it's; rm -rf x") });
        QCOMPARE(result.stdOut, QStringLiteral("two words|it's; rm -rf x|"));
        QVERIFY(result.succeeded());
    }

    void standardInputIsClosed()
    {
        QtProcessRunner runner;
        // Without arguments cat copies its input until end of file. This run has no time limit, so
        // an input left open would keep it waiting.
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/cat"), {});
        QVERIFY(result.succeeded());
        QCOMPARE(result.stdOut, QString());
    }

    void missingProgramIsItsOwnOutcome()
    {
        QtProcessRunner runner;
        // A Windows path names no program on the Unix system this test needs, so the start itself
        // fails and there is no exit code to judge.
        const ProcessResult result = runBlocking(
            runner, QStringLiteral("C:\\Windows\\System32\\reg.exe"), { QStringLiteral("query") });
        QCOMPARE(result.outcome, ProcessResult::Outcome::FailedToStart);
        QVERIFY(!result.started());
        QVERIFY(!result.succeeded());
    }

    void timeoutEndsTheWholeTree_data()
    {
        // Each script prints the process id of its background sleep through $!, then waits, so
        // that the shell is still there when the limit runs out. In the second row the sleep is
        // one level deeper, below an inner shell.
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
        // The limit runs out long before the 300 second sleep does, so an outcome of Finished
        // would mean that something else ended the script.
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), script }, RunOptions::limitedTo(300));
        QCOMPARE(result.outcome, ProcessResult::Outcome::TimedOut);
        QVERIFY(result.timedOut());
        QVERIFY(!result.succeeded());
        // A child that was stopped has no exit code of its own, and -1 fills the place.
        QCOMPARE(result.exitCode, -1);
        // What the child wrote before the limit is still in the result. toLongLong() answers 0 for
        // text that is no number, which the next check catches.
        const qint64 left = result.stdOut.trimmed().toLongLong();
        QVERIFY2(left > 0, qPrintable(result.stdOut));
        // The sleep loses its parent when the shell dies and may take a moment to disappear, so
        // its state is polled.
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(left), 3000);
    }

    void childWithinItsLimitFinishes()
    {
        QtProcessRunner runner;
        // The same kind of limit, not reached: the exit code is the child's own 2 and not the -1
        // of a timeout.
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
        // Six bytes must come back as two Korean syllables of three bytes each. The second check
        // calls the decoder directly, with no child involved.
        const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/printf"),
            { QString::fromUtf8("\xec\xa0\x81\xec\x9a\xa9") }, options);
        QCOMPARE(result.stdOut, QStringLiteral("적용"));
        QCOMPARE(decodeProcessOutput(QByteArray("\xed\x95\x9c"), OutputEncoding::Utf8),
            QStringLiteral("한"));
    }

    void streamedOutputArrivesWhileTheChildRuns()
    {
        QtProcessRunner runner;
        // The pause between the two lines leaves time to see the first one while the child is
        // still running.
        auto process = startShell(
            runner, QStringLiteral("echo first; echo warn >&2; sleep 0.3; echo second; exit 4"));
        QSignalSpy available(process.get(), &StreamingProcess::outputAvailable);
        QTRY_VERIFY(available.size() >= 1);
        // The signal may have come for the error text, so standard output can still be empty at
        // this point; the next line covers that.
        QByteArray out = process->takeStandardOutput();
        // QTRY_VERIFY evaluates its expression again and again, and each take removes what it
        // returns. Adding to out keeps the pieces that earlier rounds took.
        QTRY_VERIFY(!(out += process->takeStandardOutput()).isEmpty());
        QCOMPARE(out, QByteArray("first\n"));
        QVERIFY(!process->hasEnded());
        waitForEnd(*process);
        // "first" was taken above and does not come back, so only the second line is left.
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
        // The blank in the value shows that it arrives in one piece.
        environment.insert(QStringLiteral("HOME"), QStringLiteral("a b"));
        options.environment = environment;
        // Must have no effect here: the script still has to run as given.
        options.windowsCommandLine = QStringLiteral("ignored here");
        // The given environment replaces the app's, so $USER is empty and the line reads "a b||".
        // The cat at the end finishes only because the child's input is closed.
        auto process = startShell(runner, QStringLiteral("echo \"$HOME|$USER|\"; cat"), options);
        waitForEnd(*process);
        QCOMPARE(process->takeStandardOutput(), QByteArray("a b||\n"));
        QVERIFY(process->result().succeeded());
    }

    void streamedMissingProgramHasEndedWithItsReason()
    {
        QtProcessRunner runner;
        // A failed start still gives a process object, already ended, so a caller reads the reason
        // from it in the same way as any other end.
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
        // Collects until the line break, because a process id cut short would be the number of
        // some other process.
        QTRY_VERIFY((out += process->takeStandardOutput()).endsWith('\n'));
        const qint64 grandchild = out.trimmed().toLongLong();
        // Checked while the tree still runs; without this the last check would also pass for a
        // number that never named a live process.
        QVERIFY(processAlive(grandchild));
        process->terminateTree();
        // A tree that ignores the first signal lives on until the grace period is over, so the
        // wait has to be longer than that period.
        QTRY_VERIFY_WITH_TIMEOUT(process->hasEnded(), ProcessTree::kKillGraceMs + 3000);
        // The shell dies from a signal and does not exit by itself, which is reported as Crashed;
        // TimedOut is kept for a run that reached its limit.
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
        // These two rows show that the app's folder can be asked for; the rows above show what a
        // child gets with the system folder.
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
        // pwd -P prints the path with its links resolved, so the expected path is resolved as
        // well. trimmed() drops the line break that pwd adds.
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
        environment.insert(QStringLiteral("HOME"), QStringLiteral("a b"));
        // Windows would read what follows the NUL as an entry "Path=..." of its own.
        environment.insert(
            QStringLiteral("SMUGGLED"), QStringLiteral("x\u0000Path=/home/bob/evil"));
        // Here the NUL is in the name, so checking the values alone would miss this entry.
        environment.insert(QStringLiteral("NUL\u0000NAME"), QStringLiteral("y"));
        const QByteArray written = shellWrites(
            Start(start), QStringLiteral("env > \"$1\""), WorkingFolder::System, environment);
        const QList<QByteArray> entries = written.split('\n');
        // The sound entry must still arrive: one bad entry does not cost the child the rest of its
        // environment.
        QVERIFY2(entries.contains("HOME=a b"), written.constData());
        // A NUL ends a string in the child's environment block, so an entry let through would read
        // "SMUGGLED=x". Matching the start of the name finds it in that cut form too.
        for (const QByteArray &entry : entries) {
            QVERIFY2(!entry.startsWith("SMUGGLED") && !entry.startsWith("NUL"), entry.constData());
        }
    }

    void engineChildrenGetNoCodeLoaderOfTheUser_data() { addEveryStartRows(); }

    // Only the session's few variables reach a child, never one the user planted.
    void engineChildrenGetNoCodeLoaderOfTheUser()
    {
        QFETCH(int, start);
        QFETCH(bool, given);
        // Planted before the copy below is taken, so the planted names are in the given
        // environment as well as in the app's own.
        const ScopedVariables user = plantedUserVariables();
        std::optional<QProcessEnvironment> environment;
        if (given) {
            environment = QProcessEnvironment::systemEnvironment();
            // Added to the copy alone and not to the app's variables, so its arrival shows that
            // the given environment was the one used.
            environment->insert(QStringLiteral("LANG"), QStringLiteral("ko_KR.UTF-8"));
        }
        const QByteArray written = shellWrites(
            Start(start), QStringLiteral("env > \"$1\""), WorkingFolder::System, environment);
        const QList<QByteArray> entries = written.split('\n');
        for (const QByteArray &planted : kPlantedEntries)
            QVERIFY2(!entries.contains(planted), planted.constData());
        // What the child needs to run is there.
        QVERIFY2(entries.contains("PATH=" + qgetenv("PATH")), written.constData());
        QVERIFY2(entries.contains("HOME=" + qgetenv("HOME")), written.constData());
        // Expected exactly in the rows that gave an environment.
        QCOMPARE(entries.contains("LANG=ko_KR.UTF-8"), given);
    }

    // Given an environment of which nothing may reach it, the child starts with its temporary
    // folder alone, not with the app's environment.
    void engineChildOfNothingAllowedGetsNothing_data() { addStartRows(); }

    void engineChildOfNothingAllowedGetsNothing()
    {
        QFETCH(int, start);
        // Not one of these names may reach a child, so nothing remains once the environment is
        // filtered.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("COR_PROFILER"), QStringLiteral("{0000-bob}"));
        environment.insert(QStringLiteral("OPENSSL_CONF"), QStringLiteral("/home/bob/ssl.cnf"));
        // The script leaves out the process tree's marker and PWD, which a shell may set itself,
        // then cuts each line at "=" and sorts the names. The closing "end" keeps the file from
        // being empty, which shellWrites() would report as no answer.
        const QByteArray written = shellWrites(Start(start),
            QStringLiteral("env | grep -v ^KELBRIN_PROCESS_TREE= | grep -v ^PWD= | sed 's/=.*//' "
                           "| sort > \"$1\"; echo end >> \"$1\""),
            WorkingFolder::System, environment);
        // Falling back on the app's environment would add names such as PATH and HOME to this
        // list.
        QCOMPARE(written, QByteArray("TEMP\nTMP\nend\n"));
    }

    void engineChildrenGetATemporaryFolderOfTheirOwn_data() { addEveryStartRows(); }

    // Tools that stage code in TEMP and start it with the app's rights (Disk Cleanup, DISM)
    // would start what a process of the user put in the user's TEMP: every child gets TEMP and
    // TMP in one folder of the app's account alone, made for it.
    void engineChildrenGetATemporaryFolderOfTheirOwn()
    {
        QFETCH(int, start);
        QFETCH(bool, given);
        const QTemporaryDir usersTemp;
        const QByteArray planted = QFile::encodeName(usersTemp.path());
        // Qt finds the temporary folder through TMPDIR on Unix, so these two variables do not move
        // the place where the test expects the children's folders.
        const ScopedVariables user({ { "TEMP", planted }, { "TMP", planted } });
        std::optional<QProcessEnvironment> environment;
        if (given)
            environment = QProcessEnvironment::systemEnvironment();
        // Writes three lines: TEMP, TMP, and the folder's owner, mode and kind, such as "1000 700
        // directory". The staged file makes sure that removing the folder also has to deal with
        // content.
        const QByteArray written = shellWrites(Start(start),
            QStringLiteral(
                "{ printf '%s\\n%s\\n' \"$TEMP\" \"$TMP\"; stat -c '%u %a %F' \"$TEMP\"; "
                "echo staged > \"$TEMP/staged\"; } > \"$1\""),
            WorkingFolder::System, environment);
        // The last line break adds an empty fourth element, hence "at least three" in the check.
        const QStringList lines = QString::fromLocal8Bit(written).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 3, written.constData());
        const QString folder = lines.at(0);
        QVERIFY2(folder != usersTemp.path(), written.constData());
        QCOMPARE(lines.at(1), folder);
        // The folder lies directly in the temporary path, compared with links resolved on the
        // expected side.
        QCOMPARE(QFileInfo(folder).absolutePath(), QDir(QDir::tempPath()).canonicalPath());
        // Owned by the app's account, which alone may enter or write it.
        QCOMPARE(lines.at(2), QStringLiteral("%1 700 directory").arg(::geteuid()));
        // What the child left there goes with a child that ran to its end; a detached child
        // may still be using it.
        QCOMPARE(QFileInfo::exists(folder), Start(start) == Start::Detached);
        // Nothing may have been written to the folder the user's variables named.
        QVERIFY(QDir(usersTemp.path()).isEmpty());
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
        const ScopedVariables user = plantedUserVariables();
        QtProcessRunner runner;
        StartOptions options;
        // This switch is what sets the test apart from the engine's children: the same planted
        // variables must now all arrive.
        options.usersOwnShell = true;
        if (given)
            options.environment = QProcessEnvironment::systemEnvironment();
        auto process = startShell(runner, QStringLiteral("env"), options);
        waitForEnd(*process);
        // Taken once, after the end, so it holds everything env printed.
        const QByteArray written = process->takeStandardOutput();
        const QList<QByteArray> entries = written.split('\n');
        for (const QByteArray &planted : kPlantedEntries)
            QVERIFY2(entries.contains(planted), planted.constData());
    }

    void fakeRecordsWhatTheChildWouldGet()
    {
        // One entry for each case: HOME passes, TEMP is replaced by the child's own, OPENSSL_CONF
        // is not passed to an engine child, and SMUGGLED carries a NUL.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/bob"));
        environment.insert(QStringLiteral("TEMP"), QStringLiteral("/home/bob/tmp"));
        environment.insert(QStringLiteral("OPENSSL_CONF"), QStringLiteral("/home/bob/ssl.cnf"));
        environment.insert(QStringLiteral("SMUGGLED"), QStringLiteral("x\u0000Path=C:\\evil"));
        FakeProcessRunner fake;
        QStringList existedWhileAnswering;
        // Notes the calls whose folder exists at the moment of the answer. The detached d and e
        // are not among them, nor is f, whose folder path is empty.
        fake.setHandler([&existedWhileAnswering](const ProcessCall &call) {
            if (QFileInfo(call.temporaryFolder).isDir())
                existedWhileAnswering << call.program;
            return FakeProcessRunner::finished(0);
        });
        RunOptions runOptions;
        runOptions.environment = environment;
        QCoro::waitFor(fake.run(QStringLiteral("a"), {}, runOptions));
        StartOptions startOptions;
        startOptions.environment = environment;
        // The returned process is dropped at once, which ends its hold on the temporary folder;
        // that is why the folder of b is expected to be gone below.
        fake.start(QStringLiteral("b"), {}, startOptions);
        startOptions.workingFolder = WorkingFolder::App;
        fake.start(QStringLiteral("c"), {}, startOptions);
        // No options at all, so the environment recorded for d is drawn from the app's own
        // variables.
        fake.startDetached(QStringLiteral("d"), {});
        DetachedOptions detachedOptions;
        detachedOptions.environment = environment;
        fake.startDetached(QStringLiteral("e"), {}, detachedOptions);
        startOptions.usersOwnShell = true;
        fake.start(QStringLiteral("f"), {}, startOptions);
        runOptions.handsOver = true;
        QCoro::waitFor(fake.run(QStringLiteral("g"), {}, runOptions));

        // Calls are kept in the order they were made, so index 0 is a and index 6 is g. Index 3 is
        // the detached start without an environment, and index 5 the user's own shell.
        const std::vector<ProcessCall> &calls = fake.calls();
        QCOMPARE(calls.size(), size_t(7));
        // As given.
        QCOMPARE(calls[0].options.environment, environment);
        QVERIFY(!calls[3].detachedOptions.environment);
        // What the child would get: the listed variables, and its own TEMP and TMP.
        for (const ProcessCall &call : { calls[0], calls[1], calls[4], calls[6] }) {
            QCOMPARE(call.environment.keys(), (QStringList { "HOME", "TEMP", "TMP" }));
            QCOMPARE(call.environment.value(QStringLiteral("HOME")), QStringLiteral("/home/bob"));
        }
        // PATH was not in the environment built above, so here it can only have come from the app.
        QCOMPARE(calls[3].environment.value(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
        QStringList folders;
        // All calls but the user's own shell at index 5, which gets no folder of its own.
        for (const ProcessCall &call :
            { calls[0], calls[1], calls[2], calls[3], calls[4], calls[6] }) {
            QVERIFY(call.temporaryFolder.startsWith(QDir(QDir::tempPath()).canonicalPath()));
            QCOMPARE(call.environment.value(QStringLiteral("TEMP")), call.temporaryFolder);
            QCOMPARE(call.environment.value(QStringLiteral("TMP")), call.temporaryFolder);
            folders << call.temporaryFolder;
        }
        // Six paths must still be six after this; a folder shared by two children would make the
        // list shorter.
        folders.removeDuplicates();
        QCOMPARE(folders.size(), 6); // one for each child
        // The user's own shell gets all but what Windows would misread, TEMP as it is.
        QCOMPARE(calls[5].environment.keys(), (QStringList { "HOME", "OPENSSL_CONF", "TEMP" }));
        QCOMPARE(
            calls[5].environment.value(QStringLiteral("TEMP")), QStringLiteral("/home/bob/tmp"));
        QVERIFY(calls[5].temporaryFolder.isEmpty());
        // The folder is there while the child runs; a run's goes with its end, a started
        // child's with the child, and a detached child's, or one that hands over, stays.
        QCOMPARE(existedWhileAnswering, (QStringList { "a", "b", "c", "g" }));
        QVERIFY(!QFileInfo::exists(calls[0].temporaryFolder));
        QVERIFY(!QFileInfo::exists(calls[1].temporaryFolder));
        QVERIFY(QFileInfo(calls[3].temporaryFolder).isDir());
        QVERIFY(QFileInfo(calls[4].temporaryFolder).isDir());
        QVERIFY(QFileInfo(calls[6].temporaryFolder).isDir());
        QCOMPARE(calls[0].workingDirectory, systemWorkingDirectory());
        QCOMPARE(calls[1].workingDirectory, systemWorkingDirectory());
        // Only c is checked against the app's folder, which it asked for.
        QCOMPARE(calls[2].workingDirectory, QDir::currentPath());
        QCOMPARE(calls[3].workingDirectory, systemWorkingDirectory());
        QCOMPARE(calls[4].workingDirectory, systemWorkingDirectory());
    }

    // A child whose temporary folder cannot be made is not started: it would otherwise fall
    // back on a folder of the user's.
    void noTemporaryFolderNoChild_data() { addStartRows(); }

    void noTemporaryFolderNoChild()
    {
        QFETCH(int, start);
        // Made while TMPDIR still names a usable folder; once the variable below is set, this
        // would fail as well.
        const QTemporaryDir scratch;
        const QString marker = scratch.filePath(QStringLiteral("ran"));
        // Names a folder that was never created, so a private folder cannot be made inside it.
        // This covers the value from initTestCase() for the length of the test.
        const ScopedVariables missing(
            { { "TMPDIR", QFile::encodeName(scratch.filePath(QStringLiteral("missing"))) } });
        // The child's one act is to create the marker file, so the file tells whether a child ran.
        const QStringList arguments = { QStringLiteral("-c"), QStringLiteral("touch \"$1\""),
            QStringLiteral("sh"), marker };
        QtProcessRunner runner;
        if (Start(start) == Start::Run) {
            const ProcessResult result = runBlocking(runner, QStringLiteral("/bin/sh"), arguments);
            QCOMPARE(result.outcome, ProcessResult::Outcome::FailedToStart);
            // Each kind of start reports the reason in its own place: a run in stdErr, a stream in
            // errorText(). A detached start has just its false.
            QVERIFY2(result.stdErr.contains(QStringLiteral("private folder")),
                qPrintable(result.stdErr));
        } else if (Start(start) == Start::Stream) {
            auto process = runner.start(QStringLiteral("/bin/sh"), arguments, {});
            QVERIFY(process->hasEnded());
            QCOMPARE(process->result().outcome, ProcessResult::Outcome::FailedToStart);
            QVERIFY2(process->errorText().contains(QStringLiteral("private folder")),
                qPrintable(process->errorText()));
        } else {
            QVERIFY(!runner.startDetached(QStringLiteral("/bin/sh"), arguments));
        }
        // A child started by mistake would need a moment to create the marker; checking at once
        // could miss it.
        QTest::qWait(200);
        QVERIFY(!QFileInfo::exists(marker));
    }

    void fakeHoldsAnswersUntilReleased()
    {
        FakeProcessRunner fake;
        fake.setHandler([](const ProcessCall &call) {
            return FakeProcessRunner::finished(0, call.arguments.join(QLatin1Char(' ')));
        });
        // From here on a run is recorded and counted as running, but its task does not complete
        // before release().
        fake.holdAnswers();
        auto first = fake.run(QStringLiteral("a"), { QStringLiteral("1") });
        auto second = fake.run(QStringLiteral("b"), { QStringLiteral("2") });
        QCOMPARE(fake.running(), 2);
        QVERIFY(!first.isReady());
        fake.release();
        // A task can only be moved, so it is handed to waitFor(). The handler joins the arguments
        // into the output, which shows that each caller gets the answer to its own call.
        QCOMPARE(QCoro::waitFor(std::move(first)).stdOut, QStringLiteral("1"));
        QCOMPARE(QCoro::waitFor(std::move(second)).stdOut, QStringLiteral("2"));
        QCOMPARE(fake.running(), 0);
        QCOMPARE(fake.calls().size(), size_t(2));
        QVERIFY(fake.startDetached(QStringLiteral("c"), {}));
        QVERIFY(fake.calls().back().detached);
    }

private:
    // Declared before the variable that names it, so the variable is also destroyed first should
    // cleanupTestCase() not run.
    std::unique_ptr<QTemporaryDir> m_temporary;
    // Optional, because the value can be set only once the folder exists and must be undone before
    // the folder goes.
    std::optional<ScopedVariables> m_temporaryVariable;
};

// Makes a QCoreApplication, which gives QProcess and the waits their event loop; no window is
// shown here, so nothing more is needed.
QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "test_process_runner.moc"
