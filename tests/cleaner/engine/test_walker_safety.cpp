// The walkers against a hostile user: a link at any component of a location, trees deeper than
// PATH_MAX, a small budget of open folders, and permission traps met by an unprivileged user.
#include "cleaner/engine/junk_cleaner.h"
#include "cleaner/engine/native/file_walk.h"
#include "tree_fixture.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

// A chain of folders below root, made relative to open descriptors so that its path can grow
// beyond PATH_MAX; every tenth level holds a file of the level's size, and every level a small
// side folder with one file. Answers the depth reached.
int makeDeepTree(const QString &root, int levels)
{
    const QByteArray name(40, 'd');
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int depth = 0;
    for (; fd >= 0 && depth < levels; ++depth) {
        if (depth % 10 == 0) {
            const int file = ::openat(fd, "file", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (file < 0 || ::ftruncate(file, depth) != 0)
                break;
            ::close(file);
        }
        if (::mkdirat(fd, "side", 0700) != 0)
            break;
        const int side = ::openat(fd, "side", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int sideFile = ::openat(side, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ::close(sideFile);
        ::close(side);
        if (::mkdirat(fd, name.constData(), 0700) != 0)
            break;
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    if (fd >= 0)
        ::close(fd);
    return depth;
}

// Removes a tree that QDir may find too deep.
void removeTree(const QString &path)
{
    QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), path });
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestWalkerSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A link at any component of a location, the junk folder's own and those above it, makes
    // the location skipped: nothing behind the link is counted or deleted.
    void linkAtEveryComponent_data()
    {
        QTest::addColumn<QString>("component");
        for (const char *component : { "m", "m/a", "m/a/b", "m/a/b/junk", "m/a/b/junk/sub" })
            QTest::newRow(component) << QString::fromLatin1(component);
    }

    void linkAtEveryComponent()
    {
        QFETCH(QString, component);
        QTemporaryDir dir;
        const QString junk = dir.path() + "/m/a/b/junk";
        QVERIFY(writeFile(junk + "/sub/f", 100));
        QVERIFY(writeFile(junk + "/sub/g", 20));
        const QString location = component.endsWith("sub") ? junk + "/sub" : junk;
        QVERIFY(replaceByLink(dir.path() + "/" + component, dir.path() + "/victim"));
        const CleanResult skipped { 0, 0, 1 };
        QCOMPARE(measure({ location }), skipped);
        QCOMPARE(remove({ location }), skipped);
        QCOMPARE(QCoro::waitFor(JunkCleaner::measurePath(location + "\\*")), CleanResult {});
        QCOMPARE(findResult(dir.path() + "/victim"), (CleanResult { 2, 120, 0 }));
    }

    // The guard is asked about the real place a location opened to, in its plain spelling.
    void guardSeesTheRealPath()
    {
        QTemporaryDir dir;
        const QString junk = dir.path() + "/junk";
        QVERIFY(writeFile(junk + "/f", 5));
        QStringList asked;
        native::WalkOptions options;
        options.guard = [&asked, junk](const native::PathString &real) {
            asked.append(QFile::decodeName(QByteArray::fromStdString(real)));
            return QFile::decodeName(QByteArray::fromStdString(real)) == junk;
        };
        const native::Tally refused = native::walkFolders(
            { QFile::encodeName(dir.path() + "//junk/").toStdString() }, options);
        QCOMPARE(asked, QStringList { junk });
        QCOMPARE(refused.files, 0);
        QCOMPARE(refused.skipped, 1);
        options.mode = native::WalkMode::DeleteContents;
        const native::Tally file
            = native::walkFile(QFile::encodeName(junk + "//f").toStdString(), options);
        QCOMPARE(asked.last(), junk + "/f");
        QCOMPARE(file.files, 1);
        QVERIFY(!QFileInfo::exists(junk + "/f"));
    }

    // At walk time the real place is checked again: a location inside a system folder of the
    // guard's environment is refused though it reached the walk unchecked, and the junk
    // folders there are still emptied.
    void walkRefusesPlacesInsideSystemFolders()
    {
        QTemporaryDir dir;
        const QString windows = dir.path() + "/Windows";
        const QString profile = dir.path() + "/Users/a";
        QVERIFY(writeFile(windows + "/System32/drivers/disk.sys", 64));
        QVERIFY(writeFile(windows + "/Temp/left.tmp", 8));
        QVERIFY(writeFile(profile + "/Documents/thesis.doc", 300));
        QVERIFY(writeFile(profile + "/AppData/Local/Temp/t.tmp", 5));
        GameLogSearch search;
        search.logFolders = { windows + "/System32/drivers", windows + "/Temp",
            profile + "/Documents", profile + "/AppData/Local/Temp" };
        search.guard = std::make_shared<LocationGuard>(
            JunkEnvironment({ { "USERPROFILE", profile } }, {}, SystemFolders { windows, {}, {} }));
        QCOMPARE(JunkCleaner::cleanGameLogsAdvanced(search), (CleanResult { 2, 13, 2 }));
        QVERIFY(QFileInfo::exists(windows + "/System32/drivers/disk.sys"));
        QVERIFY(QFileInfo::exists(profile + "/Documents/thesis.doc"));
        QVERIFY(!QFileInfo::exists(windows + "/Temp/left.tmp"));
        QVERIFY(!QFileInfo::exists(profile + "/AppData/Local/Temp/t.tmp"));
    }

    // Deeper than PATH_MAX: counted and emptied fully, as find counts it.
    void treeDeeperThanPathMax()
    {
        QTemporaryDir dir;
        const QString junk = dir.path() + "/junk";
        QVERIFY(QDir().mkpath(junk));
        const int levels = 2 * PATH_MAX / 41;
        QCOMPARE(makeDeepTree(junk, levels), levels);
        const CleanResult expected = findResult(junk);
        QCOMPARE(expected.files, levels + (levels + 9) / 10);
        QCOMPARE(measure({ junk }), expected);
        const CleanResult removed = remove({ junk });
        removeTree(junk + "/side"); // whatever a failure left, before QTemporaryDir gives up
        if (removed != expected)
            removeTree(junk);
        QCOMPARE(removed, expected);
        QCOMPARE(QDir(junk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList {});
    }

    // With room for two open folders only, every folder is still reached and removed: a parent
    // let go is reopened from above.
    void smallOpenFolderBudget()
    {
        QTemporaryDir dir;
        const QString junk = dir.path() + "/junk";
        QVERIFY(QDir().mkpath(junk));
        QCOMPARE(makeDeepTree(junk, 60), 60);
        const CleanResult expected = findResult(junk);
        native::WalkOptions options;
        options.openFolderBudget = 2;
        options.threads = 4;
        const std::vector<native::PathString> roots { QFile::encodeName(junk).toStdString() };
        for (int round = 0; round < 3; ++round) {
            const native::Tally measured = native::walkFolders(roots, options);
            QCOMPARE((CleanResult { measured.files, measured.bytes, measured.skipped }), expected);
        }
        options.mode = native::WalkMode::DeleteContents;
        const native::Tally removed = native::walkFolders(roots, options);
        QCOMPARE((CleanResult { removed.files, removed.bytes, removed.skipped }), expected);
        QCOMPARE(QDir(junk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {});
    }

    // Folders and files an ordinary user may not read or delete: each is counted as skipped,
    // the rest is measured and removed. Root may read and delete everything, so as root (CI)
    // this test runs itself again as the unprivileged user "nobody".
    void permissionTraps()
    {
        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("setpriv is missing: cannot drop root's privileges");
            QProcess child;
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(setpriv,
                { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                    QStringLiteral("permissionTraps") });
            QVERIFY(child.waitForFinished(-1));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                output.constData());
            QVERIFY2(output.contains("PASS   : TestWalkerSafety::permissionTraps()"),
                output.constData());
            return;
        }
        QTemporaryDir dir;
        const QString junk = dir.path() + "/junk";
        QVERIFY(writeFile(junk + "/open.txt", 10));
        QVERIFY(writeFile(junk + "/locked/a.bin", 20)); // cannot be deleted
        QVERIFY(writeFile(junk + "/locked/b.bin", 30));
        QVERIFY(writeFile(junk + "/sealed/hidden.bin", 40)); // cannot be opened
        QVERIFY(writeFile(junk + "/listonly/x", 50)); // listed, but nothing inside examined
        QVERIFY(writeFile(junk + "/listonly/sub/y", 1));
        QVERIFY(writeFile(junk + "/noread/z", 2)); // cannot be listed
        QVERIFY(writeFile(junk + "/unreadable-file", 60)); // no permission on the file itself
        QVERIFY(writeFile(junk + "/deep/more/f", 70));
        QVERIFY(writeFile(dir.path() + "/trap/inner/junk/w", 80)); // a location not reachable
        QVERIFY(setMode(junk + "/unreadable-file", 0));
        QVERIFY(setMode(junk + "/locked", 0500));
        QVERIFY(setMode(junk + "/sealed", 0));
        QVERIFY(setMode(junk + "/listonly", 0400));
        QVERIFY(setMode(junk + "/noread", 0300));
        QVERIFY(setMode(dir.path() + "/trap", 0));
        const QString unreachable = dir.path() + "/trap/inner/junk";

        // Counted: open.txt, a.bin, b.bin, x (without its size), unreadable-file, f. Skipped:
        // sealed, listonly/sub, noread, and the unreachable location.
        const CleanResult found = measure({ junk, unreachable });
        const CleanResult removed = remove({ junk, unreachable });
        for (const char *folder :
            { "/junk/locked", "/junk/sealed", "/junk/listonly", "/junk/noread", "/trap" }) {
            setMode(dir.path() + folder, 0700);
        }
        QCOMPARE(found, (CleanResult { 6, 190, 4 }));
        // Removed: open.txt, unreadable-file, f. Skipped: a.bin, b.bin, sealed, x,
        // listonly/sub, noread, the unreachable location.
        QCOMPARE(removed, (CleanResult { 3, 140, 7 }));
        QCOMPARE(findResult(junk), (CleanResult { 6, 143, 0 }));
        QVERIFY(!QFileInfo::exists(junk + "/deep"));
        QCOMPARE(QFileInfo(unreachable + "/w").size(), 80);
    }
};

QTEST_GUILESS_MAIN(TestWalkerSafety)
#include "test_walker_safety.moc"
