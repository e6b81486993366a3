// The places Windows keeps for the system and for every user: refused by the cleaner's guard
// for emptying and for reading, whichever variable names them, while a folder the user chose
// elsewhere and the user's own junk folders are still emptied.
#include "cleaner/engine/junk_cleaner.h"
#include "tree_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

using Env = QHash<QString, QString>;
Q_DECLARE_METATYPE(Env)
Q_DECLARE_METATYPE(kelbrin::JunkEnvironment)

namespace {

const Env kBobVariables { { "USERPROFILE", "C:\\Users\\bob" }, { "PUBLIC", "C:\\Users\\Public" } };
const JunkEnvironment kBob(kBobVariables, QStringLiteral("C:\\Users\\bob"));

} // namespace

class TestLocationGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesKeptForEveryone_data()
    {
        QTest::addColumn<JunkEnvironment>("env");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        const JunkEnvironment movedProfile({ { "USERPROFILE", "D:\\Home\\bob" } },
            QStringLiteral("D:\\Home\\bob"),
            SystemFolders { "E:\\Windows", "E:\\ProgramData", "E:" });
        const JunkEnvironment publicElsewhere(
            { { "USERPROFILE", "C:\\Users\\bob" }, { "PUBLIC", "F:\\Profiles\\Public" } },
            QStringLiteral("C:\\Users\\bob"));
        // Windows on D:, whatever the user's variables say.
        const JunkEnvironment windowsOnD(
            { { "USERPROFILE", "D:\\Users\\bob" }, { "WINDIR", "C:\\Windows" },
                { "SystemRoot", "C:\\Windows" } },
            QStringLiteral("D:\\Users\\bob"),
            SystemFolders { "D:\\Windows", "D:\\ProgramData", "D:" });
        const QList<std::tuple<const char *, JunkEnvironment, const char *, bool>> cases {
            // The system's own folders, where the system says they are.
            { "Windows folder on D:", windowsOnD, "D:\\Windows", true },
            { "System32 on D:", windowsOnD, "D:\\Windows\\System32", true },
            { "profiles folder on D:", windowsOnD, "D:\\Users\\alice", true },
            // Every user's Recycle Bin, the recovery image and the volume's system data, at the
            // root of any drive, with all that lies inside them.
            { "recycle bin", kBob, "C:\\$Recycle.Bin", true },
            { "a user's recycle bin", kBob, "C:\\$Recycle.Bin\\S-1-5-21-1-2-3-1001", true },
            { "recycle bin on D:, other spelling", kBob, "d:/$RECYCLE.BIN./S-1-5-21-1-2-3-1001/",
                true },
            { "recovery", kBob, "C:\\Recovery", true },
            { "recovery environment", kBob, "c:\\recovery\\WindowsRE", true },
            { "volume information", kBob, "C:\\System Volume Information", true },
            { "volume information on E:", kBob, "E:\\system volume information \\x", true },
            // Drive roots.
            { "root of C:", kBob, "C:\\", true },
            { "root of D:", kBob, "D:\\", true },
            { "root of E:, forward slash", kBob, "E:/", true },
            // The profiles folder, under each name it is found by.
            { "profiles folder", kBob, "C:\\Users", true },
            { "profiles folder, profile elsewhere", movedProfile, "C:\\Users", true },
            { "profiles folder on the system drive", movedProfile, "E:\\Users", true },
            { "profiles folder of PUBLIC", publicElsewhere, "F:\\Profiles", true },
            { "profiles folder, old name", kBob, "C:\\Documents and Settings", true },
            // Every profile but the user's own, whatever it holds.
            { "another profile", kBob, "C:\\Users\\alice", true },
            { "another profile's temp", kBob, "C:\\Users\\alice\\AppData\\Local\\Temp", true },
            { "another profile's temp, other spelling", kBob, "c:/users/ALICE./appdata/local/temp",
                true },
            { "another profile's browser cache", kBob,
                "C:\\Users\\alice\\AppData\\Local\\Microsoft\\Windows\\INetCache", true },
            { "public profile", kBob, "C:\\Users\\Public\\Documents", true },
            { "default profile", kBob, "C:\\Users\\Default\\AppData\\Local\\Temp", true },
            { "profile in PUBLIC's folder", publicElsewhere,
                "F:\\Profiles\\alice\\AppData\\Local\\Temp", true },
            { "profile, own one elsewhere", movedProfile, "C:\\Users\\bob\\AppData\\Local\\Temp",
                true },
            { "profile, own one unknown", JunkEnvironment(kBobVariables),
                "C:\\Users\\bob\\AppData\\Local\\Temp", true },
            // A folder the user chose, and the user's own junk folders.
            { "temp on D:", kBob, "D:\\Temp", false },
            { "inside temp on D:", kBob, "D:\\Temp\\sub", false },
            { "temp on C:", kBob, "C:\\Temp", false },
            { "recycle bin name below the root", kBob, "D:\\Data\\$Recycle.Bin", false },
            { "users folder on another drive", kBob, "D:\\Users\\alice\\Temp", false },
            { "own temp", kBob, "C:\\Users\\bob\\AppData\\Local\\Temp", false },
            { "own temp, other spelling", kBob, "c:/users/BOB./appdata/local/temp/", false },
            { "own temp in the profile", kBob, "C:\\Users\\bob\\Temp", false },
            { "own browser cache", kBob,
                "C:\\Users\\bob\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\Cache",
                false },
            { "own temp, profile elsewhere", movedProfile, "D:\\Home\\bob\\AppData\\Local\\Temp",
                false },
        };
        for (const auto &[name, env, path, refused] : cases)
            QTest::newRow(name) << env << QString::fromLatin1(path) << refused;
    }

    void placesKeptForEveryone()
    {
        QFETCH(JunkEnvironment, env);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const LocationGuard guard { env };
        QCOMPARE(guard.isRefused(path), refused);
        QCOMPARE(guard.isRefusedToRead(path), refused);
    }

    // The user's own profile is the one Windows keeps for the process's account when it is
    // known: USERPROFILE cannot make another user's profile look like the user's own.
    void ownProfileIsTheAccounts_data()
    {
        QTest::addColumn<Env>("env");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("refusedToRead");
        const Env alice { { "USERPROFILE", "C:\\Users\\alice" } };
        const Env movedProfiles { { "USERPROFILE", "D:\\Profiles\\bob" } };
        const Env elsewhere { { "USERPROFILE", "D:\\Home\\bob" } };
        const QList<std::tuple<const char *, Env, const char *, const char *, bool, bool>> cases {
            { "USERPROFILE names another profile", alice, "C:\\Users\\bob",
                "C:\\Users\\alice\\AppData\\Local\\Temp", true, true },
            { "USERPROFILE names another profile, that profile", alice, "C:\\Users\\bob",
                "C:\\Users\\alice", true, true },
            { "USERPROFILE names another profile, own temp", alice, "C:\\Users\\bob",
                "C:\\Users\\bob\\AppData\\Local\\Temp", false, false },
            { "no USERPROFILE, own temp", Env {}, "C:\\Users\\bob",
                "C:\\Users\\bob\\AppData\\Local\\Temp", false, false },
            { "no USERPROFILE, own documents", Env {}, "C:\\Users\\bob",
                "C:\\Users\\bob\\Documents", true, false },
            { "profiles moved, another profile", movedProfiles, "D:\\Profiles\\bob",
                "D:\\Profiles\\eve\\AppData\\Local\\Temp", true, true },
            { "profiles moved, the profiles folder", movedProfiles, "D:\\Profiles\\bob",
                "D:\\Profiles", true, true },
            { "profiles moved, own temp", movedProfiles, "D:\\Profiles\\bob",
                "D:\\Profiles\\bob\\AppData\\Local\\Temp", false, false },
            { "USERPROFILE elsewhere, its temp", elsewhere, "C:\\Users\\bob",
                "D:\\Home\\bob\\AppData\\Local\\Temp", false, false },
            { "USERPROFILE elsewhere, account's temp", elsewhere, "C:\\Users\\bob",
                "C:\\Users\\bob\\AppData\\Local\\Temp", false, false },
        };
        for (const auto &[name, env, account, path, refused, refusedToRead] : cases)
            QTest::newRow(name) << env << QString::fromLatin1(account) << QString::fromLatin1(path)
                                << refused << refusedToRead;
    }

    void ownProfileIsTheAccounts()
    {
        QFETCH(Env, env);
        QFETCH(QString, account);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        QFETCH(bool, refusedToRead);
        const LocationGuard guard { JunkEnvironment(env, account) };
        QCOMPARE(guard.isRefused(path), refused);
        QCOMPARE(guard.isRefusedToRead(path), refusedToRead);
    }

    // The Recycle Bin's own measurement may read every user's bin; nothing else changes.
    void recycleBinMeasurement()
    {
        const LocationGuard guard = LocationGuard { kBob }.forMeasuringRecycleBin();
        QVERIFY(!guard.isRefused(u"C:\\$Recycle.Bin"));
        QVERIFY(!guard.isRefused(u"d:/$RECYCLE.BIN/S-1-5-21-1-2-3-1001"));
        for (const char *path : { "C:\\", "C:\\Recovery", "C:\\System Volume Information\\x",
                 "C:\\Users", "C:\\Users\\alice\\AppData\\Local\\Temp", "C:\\Windows\\System32" })
            QVERIFY2(guard.isRefused(QString::fromLatin1(path)), path);
        QVERIFY(!guard.isRefused(u"C:\\Users\\bob\\AppData\\Local\\Temp"));
    }

    // A TEMP that names these places leaves the system junk list.
    void temporaryFolderInAPlaceKeptForEveryoneIsLeftOut()
    {
        const QString ownTemp = QStringLiteral("C:\\Users\\bob\\AppData\\Local\\Temp");
        for (const char *temp :
            { "C:\\$Recycle.Bin", "C:\\Recovery", "D:\\System Volume Information", "C:\\Users",
                "C:\\Users\\alice\\AppData\\Local\\Temp" }) {
            Env env = kBobVariables;
            env.insert("TEMP", QString::fromLatin1(temp));
            env.insert("TMP", ownTemp);
            const QStringList paths
                = JunkLocations { JunkEnvironment(env, kBob.accountProfile()) }.systemJunkPaths();
            QVERIFY2(!paths.contains(QString::fromLatin1(temp)), temp);
            QVERIFY2(paths.startsWith(ownTemp), qPrintable(paths.join(u'|')));
        }
    }

    // At walk time the real place is checked again: the user's own temporary folder and one
    // they chose are emptied, another user's is left whole, also when it is reached through a
    // link to the profiles folder.
    void walkLeavesOtherProfilesAlone()
    {
        QTemporaryDir dir;
        const QString profiles = dir.path() + "/Users";
        QVERIFY(writeFile(profiles + "/bob/AppData/Local/Temp/own.tmp", 5));
        QVERIFY(writeFile(profiles + "/alice/AppData/Local/Temp/hers.tmp", 300));
        QVERIFY(writeFile(dir.path() + "/Temp/chosen.tmp", 7));
        QVERIFY(makeLink(profiles, dir.path() + "/people"));
        GameLogSearch search;
        search.logFolders = { profiles + "/bob/AppData/Local/Temp",
            profiles + "/alice/AppData/Local/Temp", dir.path() + "/Temp" };
        search.guard = std::make_shared<LocationGuard>(JunkEnvironment(
            { { "USERPROFILE", profiles + "/bob" }, { "PUBLIC", dir.path() + "/people/Public" } },
            profiles + "/bob"));
        QCOMPARE(JunkCleaner::cleanGameLogsAdvanced(search), (CleanResult { 2, 12, 1 }));
        QVERIFY(QFileInfo::exists(profiles + "/alice/AppData/Local/Temp/hers.tmp"));
        QVERIFY(!QFileInfo::exists(profiles + "/bob/AppData/Local/Temp/own.tmp"));
        QVERIFY(!QFileInfo::exists(dir.path() + "/Temp/chosen.tmp"));
    }
};

QTEST_GUILESS_MAIN(TestLocationGuard)
#include "test_location_guard.moc"
