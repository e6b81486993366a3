// Process trees of real shell commands on this system: descendants that left the child's
// group or session, or lost their parent, end with the tree; the kill signal reaches what
// ignores the terminate signal even when the process object is gone; and an app that quits
// during the grace period ends what is left at once.
#include "process_tree.h"
#include "qt_process_runner.h"
#include "testing/process_probe.h"

#include <QCoroTask>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>

using namespace kelbrin;

namespace {

constexpr const char *kQuitWhileATreeEnds = "--quit-while-a-tree-ends";
// Each script prints the id of the descendant to watch once it is where the script puts it.
// Here the shell ends on the terminate signal; its child, deaf to it, stays.
const QString kDeafChild
    = QStringLiteral("(trap '' TERM; exec sh -c 'echo $$; exec sleep 300') & wait");

const QString kOwnGroup = QStringLiteral(
    "python3 -c 'import os, time; os.setpgid(0, 0); print(os.getpid(), flush=True); "
    "time.sleep(300)' & wait");

std::unique_ptr<StreamingProcess> startShell(ProcessRunner &runner, const QString &script)
{
    return runner.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script }, {});
}

// The first line the process prints: the id of the descendant to watch.
qint64 waitForId(StreamingProcess &process)
{
    QByteArray out;
    while (!(out += process.takeStandardOutput()).contains('\n') && !process.hasEnded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return out.left(out.indexOf('\n')).trimmed().toLongLong();
}

// A test's own leftovers, should a check fail.
struct Reaper {
    qint64 pid = 0;
    ~Reaper()
    {
        if (pid > 0 && processAlive(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
};

// The app side of appQuitEndsWhatIsLeftAtOnce: starts a tree, prints the descendant's id,
// ends the tree and quits at once, leaving the process object behind (as a coroutine that
// never resumes does).
int quitWhileATreeEnds(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QtProcessRunner runner;
    std::unique_ptr<StreamingProcess> process = startShell(runner, kDeafChild);
    std::printf("%lld\n", waitForId(*process));
    std::fflush(stdout);
    process->terminateTree();
    process.release();
    QTimer::singleShot(100, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

class ProcessTreeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void descendantsElsewhereEndWithTheTree_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("own session") << "setsid sh -c 'echo $$; exec sleep 300' & wait";
        QTest::newRow("own group") << kOwnGroup;
        QTest::newRow("orphan in its own session")
            << "(setsid sh -c 'echo $$; exec sleep 300' &); sleep 300";
        QTest::newRow("deaf to the terminate signal, own session")
            << "trap '' TERM; setsid sh -c 'echo $$; exec sleep 300' & wait";
        // Without the tree's mark in its environment, found only by its parent links.
        QTest::newRow("cleared environment, own session")
            << "env -i setsid sh -c 'echo $$; exec sleep 300' & wait";
        QTest::newRow("cleared environment, own session, orphan")
            << "(env -i setsid sh -c 'echo $$; exec sleep 300' &); sleep 300";
        QTest::newRow("cleared environment, detached by setsid's fork")
            << "env -i setsid -f sh -c 'echo $$; exec sleep 300'; sleep 300";
    }

    void descendantsElsewhereEndWithTheTree()
    {
        QFETCH(QString, script);
        QtProcessRunner runner;
        auto process = startShell(runner, script);
        Reaper leftover { waitForId(*process) };
        QVERIFY(processAlive(leftover.pid));
        process->terminateTree();
        QTRY_VERIFY_WITH_TIMEOUT(process->hasEnded(), ProcessTree::kKillGraceMs + 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(leftover.pid), ProcessTree::kKillGraceMs + 3000);
    }

    void killSignalComesWhenTheProcessObjectIsGone()
    {
        QtProcessRunner runner;
        auto process = startShell(runner, kDeafChild);
        Reaper leftover { waitForId(*process) };
        process->terminateTree();
        // Its owner lets it go as soon as the shell has ended.
        QTRY_VERIFY(process->hasEnded());
        process.reset();
        QVERIFY(processAlive(leftover.pid));
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(leftover.pid), ProcessTree::kKillGraceMs + 3000);
    }

    void appQuitEndsWhatIsLeftAtOnce()
    {
        QProcess app;
        app.start(
            QCoreApplication::applicationFilePath(), { QString::fromLatin1(kQuitWhileATreeEnds) });
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitCode(), 0);
        Reaper leftover { app.readAllStandardOutput().trimmed().toLongLong() };
        QVERIFY(leftover.pid > 0);
        // Well before the grace period would have ended.
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(leftover.pid), ProcessTree::kKillGraceMs / 2);
    }

    void finishedTreeLeavesItsBackgroundAlone_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("background job") << "sleep 300 >/dev/null & echo $!";
        // The command ends right after the detach; it passes on the id once the orphan has
        // written it.
        QTest::newRow("detached, cleared environment")
            << "f=$(mktemp -u) && mkfifo $f && env -i setsid -f sh -c 'echo $$ >'$f'; "
               "exec sleep 300 >/dev/null' && cat $f; rm -f $f";
    }

    void finishedTreeLeavesItsBackgroundAlone()
    {
        // A command that has ended is not ended again: what it left running stays.
        QFETCH(QString, script);
        QtProcessRunner runner;
        auto process = startShell(runner, script);
        Reaper leftover { waitForId(*process) };
        QTRY_VERIFY(process->hasEnded());
        process->terminateTree();
        QTest::qWait(200);
        QVERIFY(processAlive(leftover.pid));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], kQuitWhileATreeEnds) == 0)
        return quitWhileATreeEnds(argc, argv);
    QCoreApplication app(argc, argv);
    ProcessTreeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_process_tree.moc"
