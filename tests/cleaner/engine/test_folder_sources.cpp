// Where the cleaner's folders come from: the Windows folder, ProgramData and the system drive
// from the system, never from a variable; the folders of LOCALAPPDATA, APPDATA and USERPROFILE only
// inside the account's own profile; TEMP and TMP only inside that profile or when the process's
// own user owns the folder, judged as the system spells them in full. A process of the user may
// set any of these variables.
#include "cleaner/engine/junk_cleaner.h"
#include "locations_fixture.h"
#include "machine_fixture.h"
#include "tree_fixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

// Stands in for Windows, which gives the folders the tests make these short (8.3) names.
QString spelledInFull(const QString &path)
{
    static const QList<QPair<QString, QString>> shortNames { { "ADMINI~1", "Administrator" },
        { "HOMEUS~1", "Home User" }, { "SYSTEM~1", "System32" } };
    QString spelled = path;
    for (const auto &[shortName, longName] : shortNames)
        spelled.replace(shortName, longName, Qt::CaseInsensitive);
    return spelled;
}

} // namespace

class TestFolderSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The Windows folder, ProgramData and the system drive are the system's, wherever the
    // system keeps them; one it does not tell leaves its locations out.
    void systemFolders_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<SystemFolders>("system");
        QTest::addColumn<QStringList>("expected");
        const SystemFolders onD { "D:\\Windows", "D:\\ProgramData", "D:" };
        QTest::newRow("upgrade leftovers on D:")
            << "upgradeLeftoverPaths" << onD
            << QStringList { "D:\\Windows.old", "D:\\$Windows.~BT", "D:\\$WinREAgent" };
        QTest::newRow("kernel reports on D:")
            << "kernelReportPaths" << onD
            << QStringList { "D:\\Windows\\LiveKernelReports",
                   "D:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
                   "D:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive" };
        QTest::newRow("system junk on D:") << "systemJunkPaths" << onD
                                           << QStringList { "C:\\Users\\a\\AppData\\Local\\Temp" }
                + systemJunkBesideTemp("D:\\Windows");
        QTest::newRow("update cache, Windows folder unknown")
            << "updateCachePaths" << SystemFolders { "", "C:\\ProgramData", "C:" }
            << QStringList {};
        QTest::newRow("upgrade leftovers, no system drive")
            << "upgradeLeftoverPaths" << SystemFolders { "\\\\?\\C:\\Windows", "", "" }
            << QStringList {};
        QTest::newRow("memory dump, Windows folder on a device path")
            << "memoryDumpFile" << SystemFolders { "\\\\?\\C:\\Windows", "", "" } << QStringList {};
    }

    void systemFolders()
    {
        QFETCH(QString, builder);
        QFETCH(SystemFolders, system);
        QFETCH(QStringList, expected);
        QCOMPARE(build(locationsFor(windowsEnv(), system), builder), expected);
    }

    // A process of the user may set any user variable, the names of the system's folders
    // included, and point the profile variables anywhere: with TEMP in C:\Config.Msi, TMP in
    // D:\Backups, WINDIR, SystemRoot and ProgramData in C:\inetpub, SystemDrive on D: and the
    // profile variables outside the account's profile, no location lies in any of them. (Those
    // TEMP and TMP folders are not there to be owned by the user here, nor inside the profile.)
    void userVariablesNameNoSystemFolder_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QStringList>("expected");
        const QStringList windowsJunk { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch",
            "C:\\Windows\\Minidump", "C:\\Windows\\Logs" };
        QTest::newRow("system junk") << "systemJunkPaths" << windowsJunk;
        QTest::newRow("memory dump")
            << "memoryDumpFile" << QStringList { "C:\\Windows\\Memory.dmp" };
        QTest::newRow("kernel reports")
            << "kernelReportPaths"
            << QStringList { "C:\\Windows\\LiveKernelReports",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive" };
        QTest::newRow("upgrade leftovers")
            << "upgradeLeftoverPaths"
            << QStringList { "C:\\Windows.old", "C:\\$Windows.~BT", "C:\\$WinREAgent" };
        QTest::newRow("update cache")
            << "updateCachePaths"
            << QStringList { "C:\\Windows\\SoftwareDistribution\\Download",
                   "C:\\Windows\\SoftwareDistribution\\DeliveryOptimization" };
        for (const char *builder :
            { "appCachePaths", "shaderCachePaths", "browserDataRoots", "browserCrashAndWorkerPaths",
                "browserCachePaths", "desktopFolder", "gameLogFolders" })
            QTest::newRow(builder) << builder << QStringList {};
    }

    void userVariablesNameNoSystemFolder()
    {
        QFETCH(QString, builder);
        QFETCH(QStringList, expected);
        const Env env { { "TEMP", "C:\\Config.Msi" }, { "TMP", "D:\\Backups" },
            { "WINDIR", "C:\\inetpub" }, { "SystemRoot", "C:\\inetpub" },
            { "ProgramData", "C:\\inetpub\\data" }, { "SystemDrive", "D:" },
            { "LOCALAPPDATA", "D:\\Stuff\\Local" }, { "APPDATA", "C:\\Users\\b\\AppData\\Roaming" },
            { "USERPROFILE", "C:\\PerfLogs" } };
        QCOMPARE(build(locationsFor(env), builder), expected);
    }

    // Without the account's profile no folder of the profile variables is used: any process
    // of the user may set USERPROFILE.
    void profileVariablesNeedTheAccountsProfile()
    {
        const JunkLocations locations { JunkEnvironment(windowsEnv()) };
        QCOMPARE(locations.browserCachePaths(), QStringList {});
        QCOMPARE(locations.appCachePaths(), QStringList {});
        QCOMPARE(locations.systemJunkPaths(),
            QStringList({ "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                "C:\\Windows\\Logs" }));
    }

    // TEMP and TMP that lead into a protected folder or onto a share leave the system junk list;
    // the known junk folders stay.
    void environmentLeadingIntoTheSystemOrOntoAShareIsLeftOut_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("builder");
        QTest::newRow("TEMP drivers") << "TEMP"
                                      << "C:\\Windows\\System32\\drivers"
                                      << "systemJunkPaths";
        QTest::newRow("TMP config") << "TMP"
                                    << "C:\\Windows\\System32\\config"
                                    << "systemJunkPaths";
        QTest::newRow("TEMP program files") << "TEMP"
                                            << "C:\\Program Files\\Vendor"
                                            << "systemJunkPaths";
        QTest::newRow("TMP ProgramData") << "TMP"
                                         << "C:\\ProgramData\\Vendor"
                                         << "systemJunkPaths";
        QTest::newRow("TEMP documents") << "TEMP"
                                        << "C:\\Users\\a\\Documents"
                                        << "systemJunkPaths";
        QTest::newRow("TEMP another profile") << "TEMP"
                                              << "C:\\Users\\b\\Desktop"
                                              << "systemJunkPaths";
        QTest::newRow("TEMP roaming") << "TEMP"
                                      << "C:\\Users\\a\\AppData\\Roaming"
                                      << "systemJunkPaths";
        // Places no list of refused places names: left out all the same, as no folder of the
        // user's own there.
        for (const char *place : { "C:\\Config.Msi", "C:\\PerfLogs", "C:\\inetpub\\logs\\LogFiles",
                 "C:\\Windows.old\\Users\\bob", "D:\\Program Files\\Vendor", "D:\\Backups" }) {
            QTest::addRow("TEMP %s", place) << "TEMP" << place << "systemJunkPaths";
            QTest::addRow("TMP %s", place) << "TMP" << place << "systemJunkPaths";
        }
        QTest::newRow("LOCALAPPDATA on another drive") << "LOCALAPPDATA"
                                                       << "D:\\Stuff\\Local"
                                                       << "shaderCachePaths";
        QTest::newRow("LOCALAPPDATA of another profile") << "LOCALAPPDATA"
                                                         << "C:\\Users\\b\\AppData\\Local"
                                                         << "browserCachePaths";
        QTest::newRow("APPDATA in inetpub") << "APPDATA"
                                            << "C:\\inetpub\\Roaming"
                                            << "appCachePaths";
        QTest::newRow("USERPROFILE outside the profile") << "USERPROFILE"
                                                         << "C:\\PerfLogs"
                                                         << "browserCachePaths";
        // A base that leads elsewhere moves every location built on it.
        QTest::newRow("LOCALAPPDATA in System32") << "LOCALAPPDATA"
                                                  << "C:\\Windows\\System32"
                                                  << "shaderCachePaths";
        QTest::newRow("APPDATA in Program Files") << "APPDATA"
                                                  << "C:\\Program Files"
                                                  << "appCachePaths";
        QTest::newRow("WINDIR in System32") << "WINDIR"
                                            << "C:\\Windows\\System32"
                                            << "updateCachePaths";
        QTest::newRow("ProgramData in System32") << "ProgramData"
                                                 << "C:\\Windows\\System32"
                                                 << "kernelReportPaths";
        QTest::newRow("SystemDrive in Program Files") << "SystemDrive"
                                                      << "C:\\Program Files"
                                                      << "upgradeLeftoverPaths";
        // No junk folder lives on a share, whichever machine it names.
        QTest::newRow("TEMP on a loopback address") << "TEMP"
                                                    << "\\\\127.1\\users\\a\\AppData\\Local\\Temp"
                                                    << "systemJunkPaths";
        QTest::newRow("TMP on another machine") << "TMP"
                                                << "\\\\server\\share\\Temp"
                                                << "systemJunkPaths";
        QTest::newRow("LOCALAPPDATA on a decimal address") << "LOCALAPPDATA"
                                                           << "\\\\2130706433\\share\\Local"
                                                           << "shaderCachePaths";
        QTest::newRow("LOCALAPPDATA through the device form") << "LOCALAPPDATA"
                                                              << "\\\\?\\UNC\\server\\share\\Local"
                                                              << "browserDataRoots";
        QTest::newRow("APPDATA with forward slashes") << "APPDATA"
                                                      << "//server/share/Roaming"
                                                      << "appCachePaths";
        QTest::newRow("USERPROFILE on the full name") << "USERPROFILE"
                                                      << "\\\\desk-1.corp.example\\users\\a"
                                                      << "desktopFolder";
        QTest::newRow("USERPROFILE on the IPv6 literal name")
            << "USERPROFILE"
            << "\\\\--1.ipv6-literal.net\\users\\a"
            << "browserCachePaths";
        QTest::newRow("WINDIR on a hexadecimal address") << "WINDIR"
                                                         << "\\\\0x7f000001\\win\\Windows"
                                                         << "updateCachePaths";
    }

    void environmentLeadingIntoTheSystemOrOntoAShareIsLeftOut()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, builder);
        const Env env = with(windowsEnv(), variable, value);
        const QStringList paths = build(locationsFor(env), builder);
        if (builder != u"systemJunkPaths") {
            for (const QString &path : paths)
                QVERIFY2(!path.startsWith(value + u'\\', Qt::CaseInsensitive), qPrintable(path));
        } else {
            QVERIFY2(!paths.contains(value, Qt::CaseInsensitive), qPrintable(paths.join(u'|')));
            // The other candidates stay.
            QVERIFY(paths.contains(QStringLiteral("C:\\Windows\\Temp")));
            QVERIFY(paths.contains(QStringLiteral("C:\\Users\\a\\AppData\\Local\\Temp")));
        }
    }

    // TEMP and TMP are measured and emptied where they lie inside the account's profile, or the
    // folder is owned by this process's own user (root, when the tests run as root); a folder
    // of another account elsewhere is neither counted nor emptied, and the other folders of the
    // category still are.
    void temporaryFoldersOfTheUsersOwn_data()
    {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("own folder elsewhere") << "/elsewhere/Temp" << false << true;
        QTest::newRow("another account's folder elsewhere") << "/elsewhere/Temp" << true << false;
        QTest::newRow("own folder in the profile")
            << "/Users/a/AppData/Local/Temp" << false << true;
        QTest::newRow("another account's folder in the profile")
            << "/Users/a/AppData/Local/Temp" << true << true;
    }

    void temporaryFoldersOfTheUsersOwn()
    {
        QFETCH(QString, temp);
        QFETCH(bool, otherOwner);
        QFETCH(bool, emptied);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("only root can give a folder to another account");
        Machine machine;
        const QString folder = machine.root + temp;
        QVERIFY(writeFile(folder + "/a.tmp", 10));
        QVERIFY(writeFile(folder + "/sub/b.tmp", 5));
        QVERIFY(writeFile(machine.root + "/windows/Temp/w.tmp", 100));
        constexpr uid_t kNobody = 65534;
        if (otherOwner)
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        JunkCleaner cleaner(
            machine.runner, machine.environment({ { "TEMP", folder }, { "TMP", folder } }));
        QCOMPARE(cleaner.locations().systemJunkPaths().contains(folder), emptied);
        const CleanResult expected { emptied ? 3 : 1, emptied ? 115 : 100, 0 };
        QCOMPARE(QCoro::waitFor(cleaner.scanSystemJunk()), expected);
        QCOMPARE(QCoro::waitFor(cleaner.cleanSystemJunk()), expected);
        QCOMPARE(QFileInfo::exists(folder + "/a.tmp"), !emptied);
        QCOMPARE(QFileInfo::exists(folder + "/sub/b.tmp"), !emptied);
        QVERIFY(!QFileInfo::exists(machine.root + "/windows/Temp/w.tmp"));
    }

    // Windows writes TEMP and TMP with short names where a folder on the way has a long name or
    // a space: the account's own Temp so named is measured and emptied, and listed once, in
    // full, also where the other variable names it in full; a short name that stands for
    // another profile or a folder of the system is left out like its long name, and nothing in
    // it is touched.
    void temporaryFoldersUnderShortNames_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("folder"); // the folder they name, in full
        QTest::addColumn<bool>("emptied");
        const QString administrator = "/Users/ADMINI~1/AppData/Local/Temp";
        const QString administratorInFull = "/Users/Administrator/AppData/Local/Temp";
        const QString homeUser = "/Users/HOMEUS~1/AppData/Local/Temp";
        const QString homeUserInFull = "/Users/Home User/AppData/Local/Temp";
        QTest::newRow("own Temp") << "Administrator" << administrator << administrator
                                  << administratorInFull << true;
        QTest::newRow("own Temp, a space in the profile's name")
            << "Home User" << homeUser << homeUser << homeUserInFull << true;
        QTest::newRow("TEMP in full, TMP short") << "Administrator" << administratorInFull
                                                 << administrator << administratorInFull << true;
        QTest::newRow("TEMP short, TMP in full")
            << "Administrator" << administrator << administratorInFull << administratorInFull
            << true;
        QTest::newRow("another profile's Temp")
            << "Administrator" << homeUser << homeUser << homeUserInFull << false;
        const QString system32 = "/windows/SYSTEM~1";
        QTest::newRow("System32") << "Administrator" << system32 << system32 << "/windows/System32"
                                  << false;
    }

    void temporaryFoldersUnderShortNames()
    {
        QFETCH(QString, account);
        QFETCH(QString, temp);
        QFETCH(QString, tmp);
        QFETCH(QString, folder);
        QFETCH(bool, emptied);
        Machine machine;
        machine.account = account;
        machine.longPathForm = spelledInFull;
        const QString inFull = machine.root + folder;
        QVERIFY(writeFile(inFull + "/a.tmp", 10));
        QVERIFY(writeFile(inFull + "/sub/b.tmp", 5));
        QVERIFY(writeFile(machine.root + "/windows/Temp/w.tmp", 100));
        JunkCleaner cleaner(machine.runner,
            machine.environment(
                { { "TEMP", machine.root + temp }, { "TMP", machine.root + tmp } }));

        const QStringList paths = cleaner.locations().systemJunkPaths();
        QCOMPARE(paths.count(inFull), emptied ? 1 : 0);
        const QString listed = paths.join(u'|').remove(machine.root);
        QVERIFY2(!listed.contains(u'~'), qPrintable(listed)); // no short name
        const CleanResult expected { emptied ? 3 : 1, emptied ? 115 : 100, 0 };
        QCOMPARE(QCoro::waitFor(cleaner.scanSystemJunk()), expected);
        QCOMPARE(QCoro::waitFor(cleaner.cleanSystemJunk()), expected);
        QCOMPARE(QFileInfo::exists(inFull + "/a.tmp"), !emptied);
        QCOMPARE(QFileInfo::exists(inFull + "/sub/b.tmp"), !emptied);
        QVERIFY(QFileInfo(inFull).isDir());
    }

    // A TEMP of the user's own inside the Windows folder's Temp is held and walked beside the
    // other folders, and what lies in it is counted and removed once.
    void temporaryFolderInsideAnotherIsWalkedOnce()
    {
        Machine machine;
        const QString temp = machine.root + "/windows/Temp/user";
        QVERIFY(writeFile(temp + "/a.tmp", 10));
        QVERIFY(writeFile(machine.root + "/windows/Temp/w.tmp", 100));
        JunkCleaner cleaner(machine.runner, machine.environment({ { "TEMP", temp } }));
        QCOMPARE(QCoro::waitFor(cleaner.scanSystemJunk()), (CleanResult { 2, 110, 0 }));
        QCOMPARE(QCoro::waitFor(cleaner.cleanSystemJunk()), (CleanResult { 2, 110, 0 }));
        QVERIFY(QFileInfo(temp).isDir());
    }

    // The folders of the profile variables count only inside the account's profile, and the
    // system's folders are the system's whatever WINDIR, ProgramData and SystemDrive say.
    void userVariablesNameNoFolderOfTheirs_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        QTest::newRow("system junk") << "system_junk"
                                     << "/elsewhere/Local/CrashDumps/c.dmp";
        QTest::newRow("system junk, WINDIR") << "system_junk"
                                             << "/inetpub/Temp/t.tmp";
        QTest::newRow("app cache") << "app_cache"
                                   << "/elsewhere/Roaming/Code/Cache/c";
        QTest::newRow("shader cache") << "shader_cache"
                                      << "/elsewhere/Local/D3DSCache/s";
        QTest::newRow("browser junk") << "browser_junk"
                                      << "/elsewhere/Local/Google/Chrome/User Data/Default/Cache/c";
        QTest::newRow("browser junk, USERPROFILE")
            << "browser_junk"
            << "/elsewhere/home/AppData/Roaming/Opera Software/Opera Stable/Cache/c";
        QTest::newRow("browser privacy")
            << "browser_privacy"
            << "/elsewhere/Local/Google/Chrome/User Data/Default/Cookies";
        QTest::newRow("thumbnail cache")
            << "thumbnail_cache"
            << "/elsewhere/Local/Microsoft/Windows/Explorer/thumbcache_1.db";
        QTest::newRow("game logs") << "minecraft_logs"
                                   << "/elsewhere/Roaming/.minecraft/logs/l";
        QTest::newRow("update cache, WINDIR") << "backup_files"
                                              << "/inetpub/SoftwareDistribution/Download/u.cab";
        QTest::newRow("system logs, ProgramData") << "system_logs"
                                                  << "/data/Microsoft/Windows/WER/ReportQueue/r";
        QTest::newRow("upgrade leftovers, SystemDrive") << "windows_old"
                                                        << "/drive/Windows.old/o";
    }

    void userVariablesNameNoFolderOfTheirs()
    {
        QFETCH(QString, id);
        QFETCH(QString, file);
        Machine machine;
        QVERIFY(writeFile(machine.root + file, 10));
        const QString elsewhere = machine.root + "/elsewhere";
        const QString inetpub = machine.root + "/inetpub";
        JunkCleaner cleaner(machine.runner,
            machine.environment(
                { { "LOCALAPPDATA", elsewhere + "/Local" }, { "APPDATA", elsewhere + "/Roaming" },
                    { "USERPROFILE", elsewhere + "/home" }, { "WINDIR", inetpub },
                    { "SystemRoot", inetpub }, { "ProgramData", machine.root + "/data" },
                    { "SystemDrive", machine.root + "/drive" } }));
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(id)), CleanResult {});
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(id)), CleanResult {});
        QCOMPARE(QFileInfo(machine.root + file).size(), 10);
        QVERIFY(machine.runner.calls().empty());
    }
};

QTEST_GUILESS_MAIN(TestFolderSources)
#include "test_folder_sources.moc"
