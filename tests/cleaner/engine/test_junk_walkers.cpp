// The walkers on real trees: sums equal find's, links are never followed, repeated and nested
// locations count once, undeletable files are skipped, archives and skip fragments.
#include "cleaner/engine/junk_cleaner.h"
#include "tree_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

// A junk folder with sub-folders, an empty folder, and links to a folder and a file outside.
struct JunkTree {
    QTemporaryDir dir;
    QString junk;
    QString outside;

    JunkTree()
    {
        junk = dir.path() + "/junk";
        outside = dir.path() + "/outside";
        writeFile(junk + "/a.txt", 10);
        writeFile(junk + "/sub/b.bin", 100);
        writeFile(junk + "/sub/deep/c", 1000);
        writeFile(junk + "/sub/deep/deeper/d", 0);
        writeFile(junk + "/x y/e f.log", 7);
        QDir().mkpath(junk + "/empty/inner");
        writeFile(outside + "/keep.txt", 5000);
        writeFile(outside + "/inner/keep2.txt", 6000);
        makeLink(outside, junk + "/link-to-folder");
        makeLink(outside + "/keep.txt", junk + "/sub/link-to-file");
        makeLink(dir.path() + "/nowhere", junk + "/dangling");
    }

    bool outsideIntact() const
    {
        return QFileInfo(outside + "/keep.txt").size() == 5000
            && QFileInfo(outside + "/inner/keep2.txt").size() == 6000;
    }
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestJunkWalkers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measureEqualsFind()
    {
        JunkTree tree;
        // find does not follow links; the walker leaves the three links alone and says so.
        const CleanResult expected = findResult(tree.junk) + CleanResult { 0, 0, 3 };
        QCOMPARE(expected, (CleanResult { 5, 1117, 3 }));
        QCOMPARE(measure({ tree.junk }), expected);
        QCOMPARE(QCoro::waitFor(JunkCleaner::measureDirectory(tree.junk)), expected);
        QCOMPARE(QCoro::waitFor(JunkCleaner::measurePath(tree.junk)), expected);
    }

    void measureWindowsStylePaths()
    {
        JunkTree tree;
        QString windowsStyle = tree.junk + "\\sub\\deep";
        QCOMPARE(measure({ windowsStyle }), (CleanResult { 2, 1000, 0 }));
    }

    void repeatedAndNestedLocationsCountOnce()
    {
        JunkTree tree;
        const CleanResult once = measure({ tree.junk });
        QCOMPARE(measure({ tree.junk, tree.junk }), once);
        QCOMPARE(measure({ tree.junk + "/sub", tree.junk, tree.junk + "/sub/deep" }), once);
        QCOMPARE(measure({ tree.junk + "/", tree.junk + "\\sub\\" }), once);
        // A location with a link in its path is not walked, and said so.
        QVERIFY(makeLink(tree.junk, tree.dir.path() + "/alias"));
        QCOMPARE(measure({ tree.junk, tree.dir.path() + "/alias/sub" }),
            (once + CleanResult { 0, 0, 1 }));
        QCOMPARE(measure({ tree.dir.path() + "/alias" }), (CleanResult { 0, 0, 1 }));
        QCOMPARE(measure({ tree.junk + "/sub", tree.outside }), (CleanResult { 5, 12100, 1 }));
    }

    // Missing places and files count nothing; links are not walked and count as skipped.
    void locationsThatAreNotFolders_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<qint64>("skipped");
        QTest::newRow("missing") << "/missing" << 0LL;
        QTest::newRow("below a file") << "/junk/a.txt/x" << 0LL;
        QTest::newRow("a file") << "/junk/a.txt" << 0LL;
        QTest::newRow("a file link") << "/junk/sub/link-to-file" << 1LL;
        QTest::newRow("dangling link") << "/junk/dangling" << 1LL;
        QTest::newRow("a folder link") << "/junk/link-to-folder" << 1LL;
        QTest::newRow("below a folder link") << "/junk/link-to-folder/inner" << 1LL;
        QTest::newRow("dot segment") << "/junk/./sub" << 1LL;
        QTest::newRow("dot-dot segment") << "/junk/sub/../sub" << 1LL;
    }

    void locationsThatAreNotFolders()
    {
        QFETCH(QString, relative);
        QFETCH(qint64, skipped);
        JunkTree tree;
        QCOMPARE(measure({ tree.dir.path() + relative }), (CleanResult { 0, 0, skipped }));
        QCOMPARE(remove({ tree.dir.path() + relative }), (CleanResult { 0, 0, skipped }));
        QVERIFY(QFileInfo::exists(tree.junk + "/a.txt"));
        QVERIFY(tree.outsideIntact());
    }

    void relativePathsAreNeverWalked()
    {
        JunkTree tree;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(tree.dir.path());
        const CleanResult measured
            = measure({ QStringLiteral("junk"), QStringLiteral("C:\\junk") });
        const CleanResult removed = remove({ QStringLiteral("junk") });
        QDir::setCurrent(previous);
        QCOMPARE(measured, CleanResult {});
        QCOMPARE(removed, CleanResult {});
        QVERIFY(QFileInfo::exists(tree.junk + "/a.txt"));
    }

    void deleteKeepsTheFolderAndEveryLinkTarget()
    {
        JunkTree tree;
        const CleanResult found = measure({ tree.junk });
        QCOMPARE(remove({ tree.junk, tree.junk + "/sub" }), found);
        QCOMPARE(findResult(tree.junk), CleanResult {});
        QVERIFY(QFileInfo(tree.junk).isDir());
        QVERIFY(tree.outsideIntact());
        // The links themselves are left alone, so the folders that hold them stay.
        QVERIFY(QFileInfo(tree.junk + "/link-to-folder").isSymLink());
        QVERIFY(QFileInfo(tree.junk + "/sub/link-to-file").isSymLink());
        QVERIFY(QFileInfo(tree.junk + "/sub").isDir());
        // Emptied folders without links go.
        QVERIFY(!QFileInfo::exists(tree.junk + "/sub/deep"));
        QVERIFY(!QFileInfo::exists(tree.junk + "/empty"));
        QVERIFY(!QFileInfo::exists(tree.junk + "/x y"));
        QCOMPARE(measure({ tree.junk }), (CleanResult { 0, 0, 3 }));
        QVERIFY(tree.outsideIntact());
    }

    void deleteKeepsNestedLocations()
    {
        JunkTree tree;
        QVERIFY(QDir().mkpath(tree.junk + "/sub/deep/empty"));
        const CleanResult found = measure({ tree.junk });
        QCOMPARE(remove({ tree.junk, tree.junk + "/sub/deep" }), found);
        // Both named folders stay; what was inside them is gone.
        QVERIFY(QFileInfo(tree.junk + "/sub/deep").isDir());
        QVERIFY(!QFileInfo::exists(tree.junk + "/sub/deep/empty"));
        QCOMPARE(findResult(tree.junk), CleanResult {});
    }

    void undeletableFileIsSkipped()
    {
        JunkTree tree;
        QVERIFY(writeFile(tree.junk + "/held/locked.bin", 321));
        QVERIFY(writeFile(tree.junk + "/held/other.bin", 9));
        const CleanResult found = measure({ tree.junk });
        CleanResult removed;
        {
            UndeletableFile locked(tree.junk + "/held/locked.bin");
            if (!locked.active())
                QSKIP("no way to make a file undeletable here");
            removed = remove({ tree.junk });
        }
        QCOMPARE(removed.skipped, found.skipped + 1);
        QCOMPARE(removed.files, found.files - 1);
        QCOMPARE(removed.bytes, found.bytes - 321);
        QCOMPARE(QFileInfo(tree.junk + "/held/locked.bin").size(), 321);
        QVERIFY(QFileInfo(tree.junk + "/held").isDir());
        QCOMPARE(findResult(tree.junk), (CleanResult { 1, 321, 0 }));
        QVERIFY(tree.outsideIntact());
    }

    void deleteFileCounted()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.path() + "/f", 42));
        QCOMPARE(QCoro::waitFor(JunkCleaner::deleteFileCounted(dir.path() + "/f")),
            (CleanResult { 1, 42, 0 }));
        QVERIFY(!QFileInfo::exists(dir.path() + "/f"));
        QCOMPARE(QCoro::waitFor(JunkCleaner::deleteFileCounted(dir.path() + "/f")), CleanResult {});
        QVERIFY(QDir().mkpath(dir.path() + "/folder"));
        QCOMPARE(
            QCoro::waitFor(JunkCleaner::deleteFileCounted(dir.path() + "/folder")), CleanResult {});
        QVERIFY(QFileInfo(dir.path() + "/folder").isDir());
        QVERIFY(writeFile(dir.path() + "/target", 7));
        QVERIFY(makeLink(dir.path() + "/target", dir.path() + "/link"));
        QCOMPARE(QCoro::waitFor(JunkCleaner::deleteFileCounted(dir.path() + "/link")),
            (CleanResult { 0, 0, 1 }));
        QVERIFY(makeLink(dir.path() + "/folder", dir.path() + "/folder-link"));
        QVERIFY(writeFile(dir.path() + "/folder/inner", 9));
        QCOMPARE(QCoro::waitFor(JunkCleaner::deleteFileCounted(dir.path() + "/folder-link/inner")),
            (CleanResult { 0, 0, 1 }));
        QCOMPARE(QFileInfo(dir.path() + "/folder/inner").size(), 9);
        QCOMPARE(QFileInfo(dir.path() + "/target").size(), 7);
    }

    void wildcardExpansion()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/User Data";
        for (const char *profile : { "Profile 1", "Profile 2", "profile 3", "Default", "Profile" })
            QVERIFY(QDir().mkpath(data + "/" + profile));
        QVERIFY(writeFile(data + "/Profile 4", 3)); // a file named like a profile
        QVERIFY(QDir().mkpath(dir.path() + "/elsewhere/Cache"));
        QVERIFY(makeLink(dir.path() + "/elsewhere", data + "/Profile 5"));

        // Entries of every kind match: the file then walks as a missing folder, the link is
        // never walked.
        QCOMPARE(sorted(JunkCleaner::expandWildcardPath(data + "\\Profile *\\Cache")),
            QStringList({ data + "\\Profile 1\\Cache", data + "\\Profile 2\\Cache",
                data + "\\Profile 4\\Cache", data + "\\Profile 5\\Cache" }));
        QCOMPARE(sorted(JunkCleaner::expandWildcardPath(data + "\\Profile *")),
            QStringList({ data + "\\Profile 1", data + "\\Profile 2", data + "\\Profile 4",
                data + "\\Profile 5" }));
        QCOMPARE(sorted(JunkCleaner::expandWildcardPath(data + "/*file*/Cache")),
            sorted({ data + "\\Profile 1\\Cache", data + "\\Profile 2\\Cache",
                data + "\\profile 3\\Cache", data + "\\Profile\\Cache", data + "\\Profile 4\\Cache",
                data + "\\Profile 5\\Cache" }));
        QCOMPARE(JunkCleaner::expandWildcardPath(data + "\\Default"),
            QStringList { data + "\\Default" });
        QCOMPARE(JunkCleaner::expandWildcardPath(dir.path() + "\\missing\\Profile *\\Cache"),
            QStringList {});
        QCOMPARE(JunkCleaner::expandWildcardPath(data + "\\Prof[ile *"), QStringList {});
        QCOMPARE(JunkCleaner::expandWildcardPath(QStringLiteral("*\\Cache")), QStringList {});

        // Measured through the expansion; a rest missing under a profile adds nothing.
        QVERIFY(writeFile(data + "/Profile 1/Cache/x", 11));
        QVERIFY(writeFile(data + "/profile 3/Cache/y", 13));
        QVERIFY(writeFile(dir.path() + "/elsewhere/Cache/z", 17));
        QCOMPARE(QCoro::waitFor(JunkCleaner::measurePath(data + "\\Profile *\\Cache")),
            (CleanResult { 1, 11, 1 }));
        QCOMPARE(QCoro::waitFor(JunkCleaner::measurePath(dir.path() + "\\none\\Profile *")),
            CleanResult {});
        QCOMPARE(QCoro::waitFor(JunkCleaner::deletePath(data + "\\Profile *\\Cache")),
            (CleanResult { 1, 11, 1 }));
        QVERIFY(QFileInfo(data + "/Profile 1/Cache").isDir());
        QCOMPARE(QFileInfo(dir.path() + "/elsewhere/Cache/z").size(), 17);
        QCOMPARE(QFileInfo(data + "/profile 3/Cache/y").size(), 13);
    }

    void logArchives()
    {
        QTemporaryDir dir;
        const QString drive = dir.path() + "/drive";
        const QList<QPair<QString, qint64>> taken { { "/latest.log.gz", 1 },
            { "/x/CRASH.JSON.GZ", 2 }, { "/x/y/a.b.log.gz", 4 }, { "/Windows/direct.log.gz", 8 },
            { "/Program Files/app.json.gz", 16 }, { "/Windowsx/w.log.gz", 32 } };
        const QStringList left { "/latest.log", "/x.gz", "/x/x.log.gz.tmp",
            "/Windows/System32/b.log.gz", "/Games/Windows/Logs/c.log.gz",
            "/$RECYCLE.BIN/S-1/d.log.gz", "/Program Files/WindowsApps/e.json.gz",
            "/System Volume Information/f.log.gz" };
        for (const auto &[name, size] : taken)
            QVERIFY(writeFile(drive + name, size));
        for (const QString &name : left)
            QVERIFY(writeFile(drive + name, 100));
        QVERIFY(writeFile(dir.path() + "/outside/g.log.gz", 100));
        QVERIFY(makeLink(dir.path() + "/outside", drive + "/linked"));
        QVERIFY(makeLink(dir.path() + "/outside/g.log.gz", drive + "/h.log.gz"));

        QCOMPARE(JunkCleaner::scanLogArchives({ drive }), (CleanResult { 6, 63, 0 }));
        // Nested or repeated roots count once; an excluded folder is not entered.
        QCOMPARE(JunkCleaner::scanLogArchives({ drive, drive + "/x", drive }),
            (CleanResult { 6, 63, 0 }));
        QCOMPARE(
            JunkCleaner::scanLogArchives({ drive }, { drive + "\\x" }), (CleanResult { 4, 57, 0 }));
        // A root inside a skipped folder is not searched either.
        QCOMPARE(JunkCleaner::scanLogArchives({ drive + "/Windows/System32" }), CleanResult {});

        QCOMPARE(JunkCleaner::deleteLogArchives({ drive }), (CleanResult { 6, 63, 0 }));
        for (const auto &[name, size] : taken)
            QVERIFY2(!QFileInfo::exists(drive + name), qPrintable(name));
        for (const QString &name : left)
            QVERIFY2(QFileInfo(drive + name).size() == 100, qPrintable(name));
        QVERIFY(QFileInfo(drive + "/x/y").isDir()); // the archive search removes no folder
        QCOMPARE(QFileInfo(dir.path() + "/outside/g.log.gz").size(), 100);
        QCOMPARE(JunkCleaner::scanLogArchives({ drive }), CleanResult {});
    }

    void advancedGameLogSearch()
    {
        QTemporaryDir dir;
        const QString logs = dir.path() + "/drive/roaming/.minecraft/logs";
        const QString crashes = dir.path() + "/drive/roaming/.minecraft/crash-reports";
        QVERIFY(writeFile(logs + "/latest.log", 100));
        QVERIFY(writeFile(logs + "/2024-01-01-1.log.gz", 30));
        QVERIFY(writeFile(crashes + "/crash.txt", 50));
        const QString desktop = dir.path() + "/drive/profile/Desktop";
        QVERIFY(writeFile(desktop + "/old.log.gz", 20));
        QVERIFY(writeFile(desktop + "/notes.txt", 5));
        QVERIFY(writeFile(dir.path() + "/drive/stash/run.json.gz", 40));

        // The "drive" holds the Desktop and the game's folders: each file counts once.
        GameLogSearch search { { logs, crashes }, { desktop, dir.path() + "/drive" },
            std::make_shared<std::atomic<bool>>(false), nullptr };
        QCOMPARE(JunkCleaner::scanGameLogsAdvanced(search), (CleanResult { 5, 240, 0 }));
        search.stop->store(true);
        QCOMPARE(JunkCleaner::scanGameLogsAdvanced(search), CleanResult {});
        search.stop->store(false);

        QCOMPARE(JunkCleaner::cleanGameLogsAdvanced(search), (CleanResult { 5, 240, 0 }));
        QVERIFY(QFileInfo(logs).isDir());
        QCOMPARE(QFileInfo(desktop + "/notes.txt").size(), 5);
        QCOMPARE(findResult(dir.path() + "/drive"), (CleanResult { 1, 5, 0 }));
    }

    void stoppedWalksFindNothing()
    {
        JunkTree tree;
        auto stop = std::make_shared<std::atomic<bool>>(true);
        QCOMPARE(QCoro::waitFor(JunkCleaner::measurePathList({ tree.junk }, stop)), CleanResult {});
        QCOMPARE(QCoro::waitFor(JunkCleaner::deletePathList({ tree.junk }, stop)), CleanResult {});
        QCOMPARE(findResult(tree.junk), (CleanResult { 5, 1117, 0 }));
    }

    // A wide and deep tree: every file counted once by the pool of threads.
    void largeTreeEqualsFind()
    {
        QTemporaryDir dir;
        qint64 size = 0;
        for (int a = 0; a < 12; ++a) {
            for (int b = 0; b < 12; ++b) {
                for (int c = 0; c < 6; ++c)
                    QVERIFY(writeFile(
                        QStringLiteral("%1/%2/%3/f%4").arg(dir.path()).arg(a).arg(b).arg(c),
                        ++size % 97));
            }
        }
        const CleanResult expected = findResult(dir.path());
        QCOMPARE(expected.files, 864);
        for (int round = 0; round < 5; ++round)
            QCOMPARE(measure({ dir.path() }), expected);
        QCOMPARE(remove({ dir.path() }), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList {});
    }
};

QTEST_GUILESS_MAIN(TestJunkWalkers)
#include "test_junk_walkers.moc"
