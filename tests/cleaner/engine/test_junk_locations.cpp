// Junk locations from an injected environment: exact paths, absent and blank variables, the
// system's folders, the refused locations, and the locations found by listing folders.
#include "cleaner/engine/junk_locations.h"
#include "locations_fixture.h"
#include "tree_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

class TestJunkLocations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builders_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<Env>("env");
        QTest::addColumn<QStringList>("expected");

        const Env full = windowsEnv();
        const QStringList chrome = prefixed(kLocal, { "\\Google\\Chrome\\User Data" });
        const QStringList roots = prefixed(kLocal,
            { "\\Google\\Chrome\\User Data", "\\Microsoft\\Edge\\User Data",
                "\\BraveSoftware\\Brave-Browser\\User Data" });

        QTest::newRow("system junk") << "systemJunkPaths" << full
                                     << QStringList { "C:\\Users\\a\\AppData\\Local\\Temp" }
                + systemJunkBesideTemp("C:\\Windows");
        QTest::newRow("system junk without TEMP and TMP")
            << "systemJunkPaths" << without(without(full, "TEMP"), "TMP")
            << systemJunkBesideTemp("C:\\Windows");
        QTest::newRow("system junk: TMP names TEMP's folder")
            << "systemJunkPaths"
            << with(with(full, "TEMP", " C:/Users/a/Temp "), "TMP", "c:\\users\\a\\temp ")
            << QStringList { "C:/Users/a/Temp" } + systemJunkBesideTemp("C:\\Windows");
        QTest::newRow("system junk: only blank values")
            << "systemJunkPaths"
            << Env { { "TEMP", "  " }, { "TMP", "" }, { "WINDIR", " " }, { "LOCALAPPDATA", "\t" },
                   { "APPDATA", "" } }
            << QStringList { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                   "C:\\Windows\\Logs" };

        QTest::newRow("app cache")
            << "appCachePaths" << full
            << QStringList { kRoaming + "\\discord\\Cache", kRoaming + "\\discord\\Code Cache",
                   kRoaming + "\\discord\\GPUCache", kLocal + "\\Spotify\\Data",
                   kLocal + "\\Spotify\\Storage", kLocal + "\\Steam\\htmlcache",
                   kRoaming + "\\Microsoft\\Teams\\Cache",
                   kLocal + "\\Packages\\MSTeams_8wekyb3d8bbwe\\LocalCache",
                   kRoaming + "\\Code\\Cache", kRoaming + "\\Code\\CachedData",
                   kRoaming + "\\Code\\Code Cache", kRoaming + "\\Code\\GPUCache" };
        QTest::newRow("app cache without APPDATA")
            << "appCachePaths" << without(full, "APPDATA")
            << QStringList { kLocal + "\\Spotify\\Data", kLocal + "\\Spotify\\Storage",
                   kLocal + "\\Steam\\htmlcache",
                   kLocal + "\\Packages\\MSTeams_8wekyb3d8bbwe\\LocalCache" };
        QTest::newRow("memory dump")
            << "memoryDumpFile" << full << QStringList { "C:\\Windows\\Memory.dmp" };
        QTest::newRow("memory dump, WINDIR elsewhere")
            << "memoryDumpFile" << with(full, "WinDir", "D:\\Win")
            << QStringList { "C:\\Windows\\Memory.dmp" };
        QTest::newRow("kernel reports")
            << "kernelReportPaths" << full
            << QStringList { "C:\\Windows\\LiveKernelReports",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive" };
        QTest::newRow("kernel reports: defaults")
            << "kernelReportPaths" << Env {}
            << QStringList { "C:\\Windows\\LiveKernelReports",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive" };
        QTest::newRow("kernel reports: WINDIR and ProgramData elsewhere")
            << "kernelReportPaths" << Env { { "WINDIR", "E:\\W" }, { "PROGRAMDATA", "E:\\PD" } }
            << QStringList { "C:\\Windows\\LiveKernelReports",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive" };
        QTest::newRow("kernel reports: blank ProgramData")
            << "kernelReportPaths" << with(full, "ProgramData", "  ")
            << QStringList { "C:\\Windows\\LiveKernelReports",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue",
                   "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportArchive" };
        QTest::newRow("shader cache")
            << "shaderCachePaths" << full
            << prefixed(kLocal,
                   { "\\D3DSCache", "\\NVIDIA\\DXCache", "\\NVIDIA\\GLCache", "\\AMD\\DxCache",
                       "\\AMD\\GLCache" });
        QTest::newRow("shader cache without LOCALAPPDATA")
            << "shaderCachePaths" << without(full, "LOCALAPPDATA") << QStringList {};
        QTest::newRow("shader cache, blank LOCALAPPDATA")
            << "shaderCachePaths" << with(full, "LocalAppData", " ") << QStringList {};
        QTest::newRow("upgrade leftovers")
            << "upgradeLeftoverPaths" << full
            << QStringList { "C:\\Windows.old", "C:\\$Windows.~BT", "C:\\$WinREAgent" };
        QTest::newRow("upgrade leftovers, SystemDrive D:")
            << "upgradeLeftoverPaths" << with(full, "systemdrive", "D:")
            << QStringList { "C:\\Windows.old", "C:\\$Windows.~BT", "C:\\$WinREAgent" };
        QTest::newRow("upgrade leftovers, blank SystemDrive")
            << "upgradeLeftoverPaths" << with(full, "SystemDrive", "")
            << QStringList { "C:\\Windows.old", "C:\\$Windows.~BT", "C:\\$WinREAgent" };
        QTest::newRow("update cache")
            << "updateCachePaths" << full
            << QStringList { "C:\\Windows\\SoftwareDistribution\\Download",
                   "C:\\Windows\\SoftwareDistribution\\DeliveryOptimization" };
        QTest::newRow("update cache, blank WINDIR")
            << "updateCachePaths" << with(full, "windir", " \t")
            << QStringList { "C:\\Windows\\SoftwareDistribution\\Download",
                   "C:\\Windows\\SoftwareDistribution\\DeliveryOptimization" };
        QTest::newRow("browser roots") << "browserDataRoots" << full << roots;
        QTest::newRow("browser crash and workers")
            << "browserCrashAndWorkerPaths" << full
            << QStringList { roots[0] + "\\Crashpad", roots[1] + "\\Crashpad",
                   roots[2] + "\\Crashpad", roots[0] + "\\Default\\Service Worker\\CacheStorage",
                   roots[0] + "\\Profile *\\Service Worker\\CacheStorage",
                   roots[1] + "\\Default\\Service Worker\\CacheStorage",
                   roots[1] + "\\Profile *\\Service Worker\\CacheStorage",
                   roots[2] + "\\Default\\Service Worker\\CacheStorage",
                   roots[2] + "\\Profile *\\Service Worker\\CacheStorage" };
        QTest::newRow("browser cache")
            << "browserCachePaths" << full
            << chromiumCachePaths(roots[0]) + chromiumCachePaths(roots[1])
                + chromiumCachePaths(roots[2]) + chromiumCachePaths(kLocal + "\\Vivaldi\\User Data")
                + kOperaAndFirefox + QStringList { kLocal + "\\Microsoft\\Windows\\INetCache" };
        QTest::newRow("browser cache without LOCALAPPDATA")
            << "browserCachePaths" << without(full, "LOCALAPPDATA") << kOperaAndFirefox;
        QTest::newRow("browser cache without USERPROFILE")
            << "browserCachePaths" << without(full, "USERPROFILE")
            << chromiumCachePaths(roots[0]) + chromiumCachePaths(roots[1])
                + chromiumCachePaths(roots[2]) + chromiumCachePaths(kLocal + "\\Vivaldi\\User Data")
                + QStringList { kLocal + "\\Microsoft\\Windows\\INetCache" };
        QTest::newRow("desktop") << "desktopFolder" << full
                                 << QStringList { "C:\\Users\\a\\Desktop" };
        QTest::newRow("desktop without USERPROFILE")
            << "desktopFolder" << without(full, "USERPROFILE") << QStringList {};
        QTest::newRow("game logs without a launcher")
            << "gameLogFolders" << full
            << QStringList { kRoaming + "\\.minecraft\\logs",
                   kRoaming + "\\.minecraft\\crash-reports" };
        QTest::newRow("game logs without APPDATA")
            << "gameLogFolders" << with(full, "APPDATA", "") << QStringList {};

        // Values the cleaner refuses to build on.
        QTest::newRow("TEMP is a drive root")
            << "systemJunkPaths" << Env { { "TEMP", "C:\\" }, { "TMP", "D:/" } }
            << QStringList { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                   "C:\\Windows\\Logs" };
        QTest::newRow("TEMP is the Windows folder, TMP System32")
            << "systemJunkPaths"
            << Env { { "TEMP", "c:\\windows\\" }, { "TMP", "C:/Windows/System32" } }
            << QStringList { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                   "C:\\Windows\\Logs" };
        QTest::newRow("TEMP is the profile, TMP above it")
            << "systemJunkPaths"
            << Env { { "TEMP", "C:\\Users\\a" }, { "TMP", "C:\\Users" },
                   { "USERPROFILE", "C:\\Users\\a" }, { "WINDIR", "C:\\Windows" } }
            << QStringList { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                   "C:\\Windows\\Logs" };
        QTest::newRow("TEMP relative, TMP with ..")
            << "systemJunkPaths"
            << Env { { "TEMP", "Temp" }, { "TMP", "C:\\Users\\a\\Temp\\..\\.." } }
            << QStringList { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                   "C:\\Windows\\Logs" };
        QTest::newRow("TEMP with a wildcard")
            << "systemJunkPaths" << Env { { "TEMP", "C:\\Users\\*" }, { "TMP", "C:\\T?mp" } }
            << QStringList { "C:\\Windows\\Temp", "C:\\Windows\\Prefetch", "C:\\Windows\\Minidump",
                   "C:\\Windows\\Logs" };
        // Each folder in the profiles folder is a profile, which holds no such cache.
        QTest::newRow("LOCALAPPDATA above the profile")
            << "shaderCachePaths"
            << Env { { "LOCALAPPDATA", "C:\\Users" }, { "USERPROFILE", "C:\\Users\\a" } }
            << QStringList {};
    }

    void builders()
    {
        QFETCH(QString, builder);
        QFETCH(Env, env);
        QFETCH(QStringList, expected);
        const QStringList paths = build(locationsFor(env), builder);
        QCOMPARE(paths, expected);
        for (const QString &path : paths)
            QVERIFY2(!path.startsWith(QLatin1Char('\\')), qPrintable(path));
    }

    void environmentNames()
    {
        const JunkEnvironment env({ { QStringLiteral("Path"), QStringLiteral("x") },
            { QStringLiteral("temp"), QString() } });
        QCOMPARE(env.value(u"PATH"), std::optional<QString>(QStringLiteral("x")));
        QCOMPARE(env.value(u"TEMP"), std::optional<QString>(QString()));
        QCOMPARE(env.value(u"TMP"), std::nullopt);
        QCOMPARE(env.base(u"TEMP"), QString());
        QCOMPARE(env.base(u"path"), QStringLiteral("x"));
    }

    void refusedLocations_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        const QList<QPair<const char *, bool>> cases {
            { "C:\\Users\\a\\AppData\\Local\\Temp", false },
            { "c:/users/a/appdata/local/temp/", false },
            { "C:\\Windows\\Temp", false },
            { "D:\\Games\\Cache", false },
            { "", true },
            { "   ", true },
            { "Temp", true },
            { "\\Temp", true },
            { "C:Temp", true },
            { "C:", true },
            { "C:\\", true },
            { "c:/", true },
            { "D:\\\\", true },
            { "\\\\server\\share", true },
            { "\\\\server\\share\\", true },
            { "\\\\server", true },
            { "\\\\?\\C:\\Temp", true },
            { "\\\\.\\C:\\Temp", true },
            { "C:\\Windows", true },
            { "c:\\WINDOWS\\", true },
            { "C:\\Windows\\System32", true },
            { "C:/windows//system32/", true },
            { "D:\\Win", true },
            { "D:\\Win\\System32", true },
            { "D:\\", true },
            { "C:\\Program Files", true },
            { "C:\\Program Files (x86)", true },
            { "E:\\Apps", true },
            { "C:\\Users\\a", true },
            { "C:\\Users", true },
            { "C:\\Users\\a\\..\\b", true },
            { "C:\\Users\\a\\.\\Temp", true },
            // Spellings that Windows opens as a protected folder.
            { "C:\\Windows.", true },
            { "C:\\Windows. .", true },
            { "C:\\Windows .", true },
            { "C:\\Windows.\\System32", true },
            { "C:\\Windows\\System32..", true },
            { "C:\\Users\\a.", true },
            { "C:\\Users.\\a. ", true },
            { "C:.\\Windows", true },
            { "C:\\Windows::$INDEX_ALLOCATION", true },
            { "C:\\Windows\\Temp::$DATA", true },
            { "C:\\Users\\a\\...", true },
            { "C:\\Users\\a\\. .\\Temp", true },
            { "C:\\Windows.\\Temp", false }, // below the Windows folder, as its Temp is
            { "C:\\Users\\a.\\AppData\\Local\\Temp.", false },
            // No junk folder lives on a share, whichever machine it names.
            { "\\\\server\\share\\cache", true },
            { "\\\\localhost\\C$\\Users\\a\\Temp", true },
            { "\\\\LOCALHOST\\c$\\Windows", true },
            { "\\\\127.0.0.1\\c$\\Temp", true },
            { "\\\\127.0.0.1\\cache\\Temp", true },
            { "\\\\[::1]\\share\\Temp", true },
            { "\\\\DESK-1\\share\\Temp", true },
            { "\\\\desk-1.\\share\\Temp", true },
            { "\\\\server\\C$\\Temp", true },
            { "\\\\server\\admin$\\Temp", true },
            { "\\\\server\\ADMIN$.\\Temp", true },
            { "\\\\server\\users$\\a\\AppData", true },
            { "\\\\?\\UNC\\server\\share\\Temp", true },
        };
        for (const auto &[path, refused] : cases)
            QTest::newRow(path[0] ? path : "(empty)") << QString::fromLatin1(path) << refused;
    }

    void refusedLocations()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const LocationGuard guard(
            JunkEnvironment({ { "USERPROFILE", "C:\\Users\\a" }, { "ProgramFiles", "E:\\Apps" },
                                { "COMPUTERNAME", "Desk-1" } },
                kAccount, SystemFolders { "D:\\Win", "C:\\ProgramData", "D:" }));
        QCOMPARE(guard.isRefused(path), refused);
    }

    // Every network path is refused, also as a place that is only listed: the other spellings
    // of this machine (short, decimal and hexadecimal loopback addresses, its full DNS name,
    // the IPv6 literal name), other machines, forward slashes and the device forms that reach
    // a share or a device. A device path to a local drive is refused as well.
    void sharesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : { "\\\\127.1\\share\\Temp", "\\\\127.0.1\\c$\\Temp",
                 "\\\\2130706433\\share\\Temp", "\\\\0x7f000001\\share\\Temp",
                 "\\\\0177.0.0.1\\share\\Temp", "\\\\desk-1.corp.example\\share\\Temp",
                 "\\\\DESK-1.corp.example.\\share\\Temp", "\\\\--1.ipv6-literal.net\\share\\Temp",
                 "\\\\0-0-0-0-0-0-0-1.ipv6-literal.net\\share\\Temp",
                 "\\\\[0:0:0:0:0:0:0:1]\\share\\Temp", "\\\\::ffff:127.0.0.1\\share\\Temp",
                 "\\\\server\\share\\AppData\\Local\\Temp", "\\\\server@SSL\\DavWWWRoot\\Temp",
                 "//server/share/Temp", "/\\server\\share\\Temp", "\\\\?\\UNC\\127.1\\share\\Temp",
                 "\\\\.\\UNC\\server\\share\\Temp",
                 "\\\\?\\GLOBALROOT\\Device\\Mup\\server\\share\\Temp",
                 "\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\Temp", "\\\\.\\pipe\\Temp",
                 "\\\\?\\C:\\Users\\a\\AppData\\Local\\Temp", "\\\\.\\D:\\Games\\Cache" })
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void sharesAreRefused()
    {
        QFETCH(QString, path);
        const LocationGuard guard(JunkEnvironment(
            { { "USERPROFILE", "C:\\Users\\a" }, { "COMPUTERNAME", "Desk-1" } }, kAccount));
        QVERIFY(guard.isRefused(path));
        QVERIFY(guard.isRefusedToRead(path));
    }

    // Inside the Windows folder, Program Files, ProgramData and the user's profile only the
    // junk folders the cleaner names itself may be measured or emptied, however a location
    // from the environment spells its way there. Listing is allowed inside them; nothing is
    // allowed in another user's profile.
    void systemFoldersHoldOnlyTheirJunkFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("readable");
        const QList<std::tuple<const char *, bool, bool>> cases {
            // The Windows folder (WINDIR, SystemRoot and the usual place).
            { "C:\\Windows\\System32\\drivers", true, true },
            { "C:\\Windows\\System32\\config", true, true },
            { "C:\\Windows\\System32\\LogFiles", true, true },
            { "C:\\Windows\\SysWOW64", true, true },
            { "c:/windows/fonts/", true, true },
            { "C:\\Windows.\\System32.\\drivers", true, true },
            { "D:\\Win\\Temp2", true, true },
            { "C:\\Windows\\Temp", false, true },
            { "C:\\Windows\\Temp\\sub", false, true },
            { "C:\\WINDOWS\\PREFETCH", false, true },
            { "C:\\Windows\\Logs", false, true },
            { "C:\\Windows\\Minidump", false, true },
            { "C:\\Windows\\LiveKernelReports", false, true },
            { "C:\\Windows\\Memory.dmp", false, true },
            { "C:\\Windows\\SoftwareDistribution\\Download", false, true },
            { "C:\\Windows\\SoftwareDistribution", true, true },
            { "C:\\Windows\\SoftwareDistribution\\DataStore", true, true },
            { "D:\\Win\\Temp", false, true },
            { "D:\\Win\\System32", true, false },
            { "D:\\Program Files\\Vendor", true, true },
            { "D:\\ProgramData\\Vendor", true, true },
            { "D:\\Users\\b\\AppData\\Local\\Temp", true, false },
            // Program Files, both, wherever the environment puts them.
            { "C:\\Program Files\\Vendor", true, true },
            { "C:\\Program Files (x86)\\Vendor\\Cache", true, true },
            { "E:\\Apps\\Vendor\\Temp", true, true },
            { "C:\\Program Files\\Temp", true, true },
            // ProgramData.
            { "C:\\ProgramData\\Microsoft", true, true },
            { "C:\\ProgramData\\Vendor\\Cache", true, true },
            { "F:\\PD\\Vendor", true, true },
            { "C:\\ProgramData\\Microsoft\\Windows\\WER\\ReportQueue", false, true },
            { "F:\\PD\\Microsoft\\Windows\\WER\\ReportArchive\\x", false, true },
            { "C:\\ProgramData\\Microsoft\\Windows\\WER", true, true },
            // The user's profile and every other profile in the profiles folder.
            { "C:\\Users\\a\\Documents", true, true },
            { "C:\\Users\\a\\AppData", true, true },
            { "C:\\Users\\a\\AppData\\Roaming", true, true },
            { "C:\\Users\\a\\AppData\\Local\\Google\\Chrome\\User Data", true, true },
            { "C:\\Users\\a\\AppData\\Local\\Google\\Chrome\\User Data\\Default", true, true },
            { "C:\\Users\\a\\Desktop", true, true },
            { "C:\\Users\\b", true, false },
            { "C:\\Users\\b\\Documents", true, false },
            { "C:\\Users\\Public\\Documents", true, false },
            { "G:\\Profiles\\c\\Music", true, false },
            { "C:\\Users\\a\\AppData\\Local\\Temp", false, true },
            { "C:\\Users\\a\\AppData\\Local\\Temp\\2", false, true },
            { "C:\\Users\\a\\Temp", false, true },
            { "C:\\Users\\b\\AppData\\Local\\Temp", true, false },
            { "G:\\Profiles\\c\\AppData\\Local\\Temp", true, false },
            { "C:\\Users\\a\\AppData\\Local\\CrashDumps", false, true },
            { "C:\\Users\\a\\AppData\\Roaming\\Microsoft\\Windows\\Recent\\CustomDestinations",
                false, true },
            { "C:\\Users\\a\\AppData\\Local\\Google\\Chrome\\User Data\\Profile 2\\Code Cache",
                false, true },
            { "C:\\Users\\a\\AppData\\Local\\Microsoft\\Edge\\User Data\\Default\\Network\\Cookies",
                false, true },
            { "C:\\Users\\a\\AppData\\Local\\Mozilla\\Firefox\\Profiles\\x.default\\cache2", false,
                true },
            { "C:\\Users\\a\\AppData\\Local\\Mozilla\\Firefox\\Profiles\\x.default", true, true },
            { "C:\\Users\\a\\AppData\\Local\\Microsoft\\Windows\\Explorer\\thumbcache_96.db", false,
                true },
            { "C:\\Users\\a\\AppData\\Local\\Microsoft\\Windows\\Explorer", true, true },
            { "C:\\Users\\a\\AppData\\Roaming\\PrismLauncher\\instances\\1.20\\minecraft\\logs",
                false, true },
            { "C:\\Users\\a\\AppData\\Roaming\\PrismLauncher\\instances", true, true },
            // Elsewhere nothing changes.
            { "D:\\Temp", false, true },
            { "C:\\Temp", false, true },
            { "C:\\Windows.old", false, true },
            // Every user's Recycle Bin.
            { "C:\\$Recycle.Bin", true, false },
        };
        for (const auto &[path, refused, readable] : cases)
            QTest::newRow(path) << QString::fromLatin1(path) << refused << readable;
    }

    void systemFoldersHoldOnlyTheirJunkFolders()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        QFETCH(bool, readable);
        const LocationGuard guard(
            JunkEnvironment({ { "USERPROFILE", "C:\\Users\\a" }, { "ProgramFiles", "E:\\Apps" },
                                { "PUBLIC", "G:\\Profiles\\Public" } },
                kAccount, SystemFolders { "D:\\Win", "F:\\PD", "D:" }));
        QCOMPARE(guard.isRefused(path), refused);
        QCOMPARE(guard.isRefusedToRead(path), !readable);
    }

    // The system's own folders and the home folder, here and wherever they really are.
    void refusedPlacesOffWindows()
    {
        QTemporaryDir dir;
        const QString home = dir.path() + "/real-home";
        QVERIFY(QDir().mkpath(home + "/.cache"));
        QVERIFY(makeLink(home, dir.path() + "/home-link"));
        const LocationGuard guard(JunkEnvironment({ { "HOME", dir.path() + "/home-link" } }));
        const QList<QPair<QString, bool>> cases {
            { "/usr", true },
            { "/usr/", true },
            { "/etc", true },
            { "/bin", true },
            { "/boot", true },
            { "/home", true },
            { "/root", true },
            { "/var", true },
            { "/", true },
            { "//usr", true },
            { "/var/tmp", false },
            { "/usr/share/doc", false },
            { QDir::homePath(), true },
            { dir.path() + "/home-link", true },
            { home, true }, // the home folder where it really is
            { dir.path(), true }, // above it
            { home + "/.cache", false },
            { dir.path() + "/elsewhere", false },
        };
        for (const auto &[path, refused] : cases)
            QVERIFY2(guard.isRefused(path) == refused, qPrintable(path));
    }

    void readyDrives_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("drives");
        QTest::newRow("two and a blank line") << "C:\\\r\nD:\\\r\n\r\n"
                                              << QStringList { "C:\\", "D:\\" };
        QTest::newRow("padded, lone line feeds") << "  C:\\ \nE:\\\n"
                                                 << QStringList { "C:\\", "E:\\" };
        QTest::newRow("nothing") << "" << QStringList {};
        QTest::newRow("only drive roots")
            << "C:\\Windows\\\r\n\\\\server\\share\\\r\nE:\r\nAB:\\\r\n1:\\\r\nF:\\\r\n"
            << QStringList { "F:\\" };
    }

    void readyDrives()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, drives);
        QCOMPARE(JunkLocations::parseReadyDrives(output), drives);
    }

    void cookieFiles()
    {
        QTemporaryDir dir;
        const QString account = dir.path() + "/Users/a";
        const QString local = account + "/AppData/Local";
        const QString chrome = local + "/Google/Chrome/User Data";
        const QString brave = local + "/BraveSoftware/Brave-Browser/User Data";
        for (const char *profile : { "Default", "Profile 1", "Profile 12", "System Profile",
                 "Guest Profile", "default", "Profile", "Profiles 2" }) {
            QVERIFY(QDir().mkpath(chrome + "/" + profile));
        }
        QVERIFY(writeFile(chrome + "/Profile 3", 1)); // a file, not a profile
        QVERIFY(QDir().mkpath(dir.path() + "/outside"));
        QVERIFY(makeLink(dir.path() + "/outside", chrome + "/Profile 9"));
        QVERIFY(QDir().mkpath(brave + "/Crashpad")); // a root without profiles
        const JunkLocations locations { JunkEnvironment({ { "LOCALAPPDATA", local } }, account) };

        QStringList files = locations.browserCookieFiles();
        files.sort();
        QStringList expected;
        const QString root = local + "\\Google\\Chrome\\User Data\\";
        for (const char *profile : { "Default", "Profile 1", "Profile 12" }) {
            for (const char *cookie :
                { "Cookies", "Cookies-journal", "Network\\Cookies", "Network\\Cookies-journal" }) {
                expected.append(root + profile + "\\" + cookie);
            }
        }
        expected.sort();
        QCOMPARE(files, expected);

        const JunkLocations noLocal { JunkEnvironment({ { "APPDATA", local } }, account) };
        QCOMPARE(noLocal.browserCookieFiles(), QStringList {});
        // The same folders outside the account's profile are not the account's.
        const JunkLocations elsewhere { JunkEnvironment(
            { { "LOCALAPPDATA", local } }, dir.path() + "/Users/b") };
        QCOMPARE(elsewhere.browserCookieFiles(), QStringList {});
    }

    void gameLogFoldersWithInstances()
    {
        QTemporaryDir dir;
        const QString account = dir.path() + "/Users/a";
        const QString appData = account + "/AppData/Roaming";
        const QString instances = appData + "/PrismLauncher/instances";
        QVERIFY(QDir().mkpath(instances + "/Vanilla"));
        QVERIFY(QDir().mkpath(instances + "/Modded/minecraft/logs"));
        QVERIFY(writeFile(instances + "/instgroups.json", 10));
        QVERIFY(QDir().mkpath(dir.path() + "/outside"));
        QVERIFY(makeLink(dir.path() + "/outside", instances + "/Linked"));
        const JunkLocations locations { JunkEnvironment({ { "APPDATA", appData } }, account) };

        QStringList folders = locations.gameLogFolders();
        QCOMPARE(folders.mid(0, 2),
            QStringList(
                { appData + "\\.minecraft\\logs", appData + "\\.minecraft\\crash-reports" }));
        QStringList launched = folders.mid(2);
        launched.sort();
        const QString base = appData + "\\PrismLauncher\\instances\\";
        QCOMPARE(launched,
            QStringList({ base + "Modded\\minecraft\\crash-reports",
                base + "Modded\\minecraft\\logs", base + "Vanilla\\minecraft\\crash-reports",
                base + "Vanilla\\minecraft\\logs" }));
    }

    void thumbnailFiles()
    {
        QTemporaryDir dir;
        const QString account = dir.path() + "/Users/a";
        const QString local = account + "/AppData/Local";
        const QString explorer = local + "/Microsoft/Windows/Explorer";
        for (const char *name : { "thumbcache_96.db", "ICONCACHE_16.DB", "thumbcache_.db",
                 "thumbcache.db", "iconcache_16.db.bak", "xthumbcache_1.db" }) {
            QVERIFY(writeFile(explorer + "/" + name, 8));
        }
        QVERIFY(QDir().mkpath(explorer + "/thumbcache_32.db"));
        QVERIFY(writeFile(dir.path() + "/outside.db", 8));
        QVERIFY(makeLink(dir.path() + "/outside.db", explorer + "/iconcache_48.db"));
        const JunkLocations locations { JunkEnvironment({ { "LOCALAPPDATA", local } }, account) };

        QStringList files = locations.thumbnailCacheFiles();
        files.sort();
        const QString base = local + "\\Microsoft\\Windows\\Explorer\\";
        QCOMPARE(files,
            QStringList(
                { base + "ICONCACHE_16.DB", base + "thumbcache_.db", base + "thumbcache_96.db" }));
        QCOMPARE(JunkLocations(JunkEnvironment()).thumbnailCacheFiles(), QStringList {});
    }
};

QTEST_GUILESS_MAIN(TestJunkLocations)
#include "test_junk_locations.moc"
