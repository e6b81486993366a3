// The per-category engine: dispatch by id, the PowerShell steps with their exact scripts, the
// measured-after cleans, the game-log modes and stopping.
#include "cleaner/engine/junk_cleaner.h"
#include "cleaner/engine/registry_junk_scripts.h"
#include "machine_fixture.h"
#include "powershell_script.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "tree_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

Q_DECLARE_METATYPE(kelbrin::ProcessResult)

namespace {

const QStringList kStaleKeys {
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
        "BackgroundTasks\\PackageId\\46928bounde.EclipseManager_2.2.4.51_neutral__a5h4egax66k6y"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "BackgroundTasks\\PackageId\\ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral_"
                   "_24pqs290vpjk0"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "BackgroundTasks\\PackageId\\Microsoft.MicrosoftOfficeHub_17.7909.7600.0_x64__"
                   "8wekyb3d8bbwe"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "BackgroundTasks\\PackageId\\Microsoft.PPIProjection_10.0.15063.0_neutral_"
                   "neutral_cw5n1h2txyewy"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "BackgroundTasks\\PackageId\\Microsoft.XboxGameCallableUI_1000.15063.0.0_"
                   "neutral_neutral_cw5n1h2txyewy"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "BackgroundTasks\\PackageId\\Microsoft.XboxGameCallableUI_1000.16299.15.0_"
                   "neutral_neutral_cw5n1h2txyewy"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
        "File\\PackageId\\ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "Launch\\PackageId\\46928bounde.EclipseManager_2.2.4.51_neutral__a5h4egax66k6y"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
        "Launch\\PackageId\\ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.Launch\\PackageId\\Microsoft."
        "PPIProjection_10.0.15063.0_neutral_neutral_cw5n1h2txyewy"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.Launch\\PackageId\\Microsoft."
        "XboxGameCallableUI_1000.15063.0.0_neutral_neutral_cw5n1h2txyewy"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.Launch\\PackageId\\Microsoft."
        "XboxGameCallableUI_1000.16299.15.0_neutral_neutral_cw5n1h2txyewy"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "PreInstalledConfigTask\\PackageId\\Microsoft.MicrosoftOfficeHub_17.7909.7600.0_"
                   "x64__8wekyb3d8bbwe"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
        "Protocol\\PackageId\\ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0"),
    QStringLiteral(
        "Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
        "Protocol\\PackageId\\Microsoft.PPIProjection_10.0.15063.0_neutral_neutral_cw5n1h2txyewy"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "Protocol\\PackageId\\Microsoft.XboxGameCallableUI_1000.15063.0.0_neutral_"
                   "neutral_cw5n1h2txyewy"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "Protocol\\PackageId\\Microsoft.XboxGameCallableUI_1000.16299.15.0_neutral_"
                   "neutral_cw5n1h2txyewy"),
    QStringLiteral("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows."
                   "ShareTarget\\PackageId\\ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__"
                   "24pqs290vpjk0"),
};

QString keyList()
{
    QStringList quoted;
    for (const QString &key : kStaleKeys)
        quoted.append('"' + key + '"');
    return quoted.join(',');
}

const QString kRecentDocs = QStringLiteral(
    "$path = \"HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs\"");

QStringList powershell(const QString &script)
{
    return { QStringLiteral("-NoProfile"), QStringLiteral("-Command"),
        withSystemModulePath(script) };
}

// One file in the locations of each category (registry junk has none), each of its own size.
struct CategoryFile {
    const char *id;
    const char *file;
    qint64 size;
};
const CategoryFile kCategoryFiles[] = {
    { "system_junk", "/temp/t.tmp", 11 },
    { "recycle_bin", "/bin/S-1-5-21/$Rabc.txt", 12 },
    { "backup_files", "/windows/SoftwareDistribution/Download/u.cab", 13 },
    { "browser_junk", "/Users/a/AppData/Local/Google/Chrome/User Data/Profile 2/Cache/c", 14 },
    { "browser_privacy", "/Users/a/AppData/Local/Microsoft/Edge/User Data/Default/Network/Cookies",
        15 },
    { "minecraft_logs", "/Users/a/AppData/Roaming/.minecraft/logs/latest.log", 16 },
    { "windows_old", "/sysdrive/$WinREAgent/x", 17 },
    { "thumbnail_cache", "/Users/a/AppData/Local/Microsoft/Windows/Explorer/thumbcache_256.db",
        18 },
    { "shader_cache", "/Users/a/AppData/Local/NVIDIA/DXCache/s", 19 },
    { "system_logs", "/windows/Memory.dmp", 20 },
    { "app_cache", "/Users/a/AppData/Roaming/Code/CachedData/d", 21 },
};

} // namespace

class TestJunkCleaner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { JunkCleaner::gameLogAdvancedMode = false; }

    void unknownIdsAnswerNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "downloads";
        QTest::newRow("other case") << "System_Junk";
        QTest::newRow("padded") << " registry_junk";
    }

    void unknownIdsAnswerNothing()
    {
        QFETCH(QString, id);
        Machine machine;
        QVERIFY(writeFile(machine.root + "/temp/a", 10));
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(id)), CleanResult {});
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(id)), CleanResult {});
        QVERIFY(machine.runner.calls().empty());
        QVERIFY(QFileInfo::exists(machine.root + "/temp/a"));
    }

    // Each id reaches its own locations: one file per category, of its own size.
    void dispatchEveryCategory_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("size");
        for (const CategoryFile &entry : kCategoryFiles) {
            QTest::newRow(entry.id)
                << QString::fromLatin1(entry.id) << QString::fromUtf8(entry.file) << entry.size;
        }
    }

    void dispatchEveryCategory()
    {
        QFETCH(QString, id);
        QFETCH(QString, file);
        QFETCH(qint64, size);
        Machine machine;
        // Every category's file is present; only the category's own one may count.
        for (const CategoryFile &entry : kCategoryFiles)
            QVERIFY(writeFile(machine.root + entry.file, entry.size));
        // The PowerShell steps do what they would on Windows.
        const QString root = machine.root;
        machine.runner.setHandler([root](const ProcessCall &call) {
            const QString script = engineScript(call);
            if (script.startsWith(QLatin1String("Clear-RecycleBin")))
                QDir(root + "/bin/S-1-5-21").removeRecursively();
            if (isLeftoverCommand(script))
                QDir(root + "/sysdrive/$WinREAgent").removeRecursively();
            return FakeProcessRunner::finished(0);
        });
        JunkCleaner cleaner(machine.runner, machine.environment());
        cleaner.setRecycleBinFolder(machine.root + "/bin");

        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(id)), (CleanResult { 1, size, 0 }));
        QVERIFY(machine.runner.calls().empty());
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(id)), (CleanResult { 1, size, 0 }));
        QVERIFY(!QFileInfo::exists(machine.root + file));
        for (const CategoryFile &entry : kCategoryFiles) {
            if (entry.file != file)
                QVERIFY2(QFileInfo(machine.root + entry.file).size() == entry.size, entry.file);
        }
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(id)), CleanResult {});
    }

    // A hostile user puts a link at one component of a category's location: the junk folder's
    // own, one above it, or the machine's folder itself; what stood there is moved behind the
    // link, so following it would reach the same files. Nothing behind it is counted or
    // deleted, no command runs on it, and the clean says it skipped something.
    void linkAtEveryComponentOfEveryCategory_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("component");
        for (const CategoryFile &entry : kCategoryFiles) {
            QString component;
            QTest::addRow("%s: machine", entry.id) << QString::fromLatin1(entry.id) << component;
            const QStringList parts = QString::fromUtf8(entry.file).split('/', Qt::SkipEmptyParts);
            for (const QString &part : parts) {
                component += '/' + part;
                QTest::addRow("%s: %s", entry.id, qPrintable(component))
                    << QString::fromLatin1(entry.id) << component;
            }
        }
    }

    void linkAtEveryComponentOfEveryCategory()
    {
        QFETCH(QString, id);
        QFETCH(QString, component);
        Machine machine;
        for (const CategoryFile &entry : kCategoryFiles)
            QVERIFY(writeFile(machine.root + entry.file, entry.size));
        // Like PowerShell, the leftover command would follow a link it was handed. (The Recycle
        // Bin is emptied by Windows itself, not through a path.)
        const QString root = machine.root;
        machine.runner.setHandler([root](const ProcessCall &call) {
            if (isLeftoverCommand(engineScript(call)))
                QDir(root + "/sysdrive/$WinREAgent").removeRecursively();
            return FakeProcessRunner::finished(0);
        });
        JunkCleaner cleaner(machine.runner, machine.environment());
        cleaner.setRecycleBinFolder(machine.root + "/bin");
        const QString victim = machine.dir.path() + "/victim";
        QVERIFY(replaceByLink(machine.root + component, victim));
        const CleanResult behind = findResult(victim);

        const CleanResult found = QCoro::waitFor(cleaner.scanCategoryById(id));
        const CleanResult removed = QCoro::waitFor(cleaner.cleanCategoryById(id));
        QCOMPARE(findResult(victim), behind);
        QCOMPARE(found.files, 0);
        QCOMPARE(found.bytes, 0);
        QVERIFY2(found.skipped > 0, describe(found).constData());
        QCOMPARE(removed.files, 0);
        QCOMPARE(removed.bytes, 0);
        // No command is handed a place behind the link. (A link inside a real leftover folder
        // goes with the folder: the command removes links, never what they lead to.)
        const QString linked = machine.root + component;
        bool commandRan = false;
        for (const ProcessCall &call : machine.runner.calls()) {
            const QString script = engineScript(call);
            const QString slashed = QString(script).replace('\\', '/');
            QVERIFY2(!slashed.contains(linked + '/') && !slashed.contains(linked + '\''),
                qPrintable(script));
            commandRan = commandRan || isLeftoverCommand(script);
        }
        if (!commandRan)
            QVERIFY2(removed.skipped > 0, describe(removed).constData());
    }

    void registryScripts()
    {
        QCOMPARE(staleExtensionKeys(), kStaleKeys);
        const QString scan = "\t\t\t\t$ErrorActionPreference = 'SilentlyContinue'\n"
                             "\t\t\t\t$c = 0\n"
                             "\t\t\t\t"
            + kRecentDocs
            + "\n"
              "\t\t\t\tif (Test-Path $path) {\n"
              "\t\t\t\t\t$props = (Get-ItemProperty -Path $path).PSObject.Properties\n"
              "\t\t\t\t\tforeach ($p in $props) {\n"
              "\t\t\t\t\t\tif ($p.Name -ne \"MRUListEx\") { $c++ }\n"
              "\t\t\t\t\t}\n"
              "\t\t\t\t}\n"
              "\t\t\t\t$bloatKeys = @("
            + keyList()
            + ")\n"
              "\t\t\t\tforeach ($k in $bloatKeys) {\n"
              "\t\t\t\t\tif (Test-Path $k) { $c++ }\n"
              "\t\t\t\t}\n"
              "\t\t\t\tWrite-Output $c\n"
              "\t\t\t";
        const QString clean = "\t\t\t\t$ErrorActionPreference = 'SilentlyContinue'\n"
                              "\t\t\t\t$c = 0\n"
                              "\t\t\t\t"
            + kRecentDocs
            + "\n"
              "\t\t\t\tif (Test-Path $path) {\n"
              "\t\t\t\t\t$props = (Get-ItemProperty -Path $path).PSObject.Properties\n"
              "\t\t\t\t\tforeach ($p in $props) {\n"
              "\t\t\t\t\t\tif ($p.Name -ne \"MRUListEx\") {\n"
              "\t\t\t\t\t\t\tRemove-ItemProperty -Path $path -Name $p.Name -ErrorAction "
              "SilentlyContinue\n"
              "\t\t\t\t\t\t\t$c++\n"
              "\t\t\t\t\t\t}\n"
              "\t\t\t\t\t}\n"
              "\t\t\t\t}\n"
              "\t\t\t\t$bloatKeys = @("
            + keyList()
            + ")\n"
              "\t\t\t\tforeach ($k in $bloatKeys) {\n"
              "\t\t\t\t\tif (Test-Path $k) {\n"
              "\t\t\t\t\t\tRemove-Item -Path $k -Recurse -Force -ErrorAction SilentlyContinue\n"
              "\t\t\t\t\t\t$c++\n"
              "\t\t\t\t\t}\n"
              "\t\t\t\t}\n"
              "\t\t\t\tWrite-Output $c\n"
              "\t\t\t";
        QCOMPARE(registryJunkScanScript(), scan);
        QCOMPARE(registryJunkCleanScript(), clean);

        FakeProcessRunner runner;
        JunkCleaner cleaner(runner, JunkEnvironment());
        QCoro::waitFor(cleaner.scanCategoryById(QStringLiteral("registry_junk")));
        QCoro::waitFor(cleaner.cleanCategoryById(QStringLiteral("registry_junk")));
        QCOMPARE(runner.calls().size(), size_t(2));
        QCOMPARE(runner.calls()[0].program, powershellPath());
        QCOMPARE(runner.calls()[0].arguments, powershell(scan));
        QCOMPARE(runner.calls()[1].program, powershellPath());
        QCOMPARE(runner.calls()[1].arguments, powershell(clean));
    }

    void registryCounts_data()
    {
        QTest::addColumn<bool>("cleaning");
        QTest::addColumn<ProcessResult>("answer");
        QTest::addColumn<CleanResult>("expected");
        // MRUListEx and three documents: PowerShell's own five properties count too.
        QTest::newRow("scan") << false << FakeProcessRunner::finished(0, "8\r\n")
                              << CleanResult { 8, 2048, 0 };
        QTest::newRow("clean") << true << FakeProcessRunner::finished(0, "7")
                               << CleanResult { 7, 1792, 0 };
        QTest::newRow("padded") << false << FakeProcessRunner::finished(0, " 12 \n")
                                << CleanResult { 12, 3072, 0 };
        QTest::newRow("zero") << true << FakeProcessRunner::finished(0, "0") << CleanResult {};
        QTest::newRow("nothing printed")
            << false << FakeProcessRunner::finished(0, "") << CleanResult {};
        QTest::newRow("text") << true << FakeProcessRunner::finished(0, "Access denied")
                              << CleanResult {};
        QTest::newRow("fraction") << false << FakeProcessRunner::finished(0, "3.5")
                                  << CleanResult {};
        QTest::newRow("negative") << false << FakeProcessRunner::finished(0, "-3")
                                  << CleanResult {};
        QTest::newRow("exit 1") << true << FakeProcessRunner::finished(1, "5") << CleanResult {};
        QTest::newRow("not started")
            << false << FakeProcessRunner::failedToStart() << CleanResult {};
    }

    void registryCounts()
    {
        QFETCH(bool, cleaning);
        QFETCH(ProcessResult, answer);
        QFETCH(CleanResult, expected);
        FakeProcessRunner runner;
        runner.setHandler([answer](const ProcessCall &) { return answer; });
        JunkCleaner cleaner(runner, JunkEnvironment());
        QCOMPARE(
            QCoro::waitFor(cleaning ? cleaner.cleanRegistryJunk() : cleaner.measureRegistryJunk()),
            expected);
    }

    void recycleBinWithoutFolder()
    {
        Machine machine;
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanRecycleBin()), CleanResult {});
        cleaner.setRecycleBinFolder(machine.root + "/missing");
        QCOMPARE(QCoro::waitFor(cleaner.scanRecycleBin()), CleanResult {});
        QCOMPARE(QCoro::waitFor(cleaner.cleanRecycleBin()), CleanResult {});
        QCOMPARE(machine.runner.calls().size(), size_t(1));
        QCOMPARE(machine.runner.calls()[0].program, powershellPath());
        QCOMPARE(machine.runner.calls()[0].arguments,
            powershell("Clear-RecycleBin -Force -ErrorAction SilentlyContinue"));
    }

    // What the command really removed, not what the scan found before it.
    void recycleBinReportsWhatWent()
    {
        Machine machine;
        const QString bin = machine.root + "/bin/S-1-5-21";
        QVERIFY(writeFile(bin + "/$R1.txt", 100));
        QVERIFY(writeFile(bin + "/$R2/inner.bin", 200));
        QVERIFY(writeFile(bin + "/$I3.txt", 50));
        machine.runner.setHandler([bin](const ProcessCall &) {
            QFile::remove(bin + "/$R1.txt");
            QDir(bin + "/$R2").removeRecursively(); // $I3.txt is in use
            return FakeProcessRunner::finished(1);
        });
        JunkCleaner cleaner(machine.runner, machine.environment());
        cleaner.setRecycleBinFolder(machine.root + "/bin");
        QCOMPARE(QCoro::waitFor(cleaner.scanRecycleBin()), (CleanResult { 3, 350, 0 }));
        QCOMPARE(QCoro::waitFor(cleaner.cleanRecycleBin()), (CleanResult { 2, 300, 1 }));

        machine.runner.setHandler(
            [](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        QCOMPARE(QCoro::waitFor(cleaner.cleanRecycleBin()), (CleanResult { 0, 0, 1 }));
    }

    void upgradeLeftoversWithoutFolders()
    {
        Machine machine;
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanUpgradeLeftovers()), CleanResult {});
        QCOMPARE(QCoro::waitFor(cleaner.cleanUpgradeLeftovers()), CleanResult {});
        QVERIFY(machine.runner.calls().empty());
    }

    // The command gives each leftover folder itself to the Administrators group; the app then
    // removes it with all it holds. A link in a leftover's place is left alone; a link inside
    // one is removed itself, never what it leads to.
    void upgradeLeftoverCommands()
    {
        Machine machine;
        const QString drive = machine.root + "/it's";
        QVERIFY(writeFile(drive + "/Windows.old/Windows/a.dll", 100));
        QVERIFY(writeFile(drive + "/$Windows.~BT/b.esd", 200));
        QVERIFY(writeFile(machine.root + "/outside/c.txt", 300));
        QVERIFY(makeLink(machine.root + "/outside", drive + "/$WinREAgent"));
        QVERIFY(makeLink(machine.root + "/outside", drive + "/Windows.old/Users/bob/planted"));
        SystemFolders system = machine.system();
        system.systemDrive = drive;
        JunkCleaner cleaner(machine.runner, JunkEnvironment({}, machine.profile(), system));
        // The links are not walked and count as skipped.
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(QStringLiteral("windows_old"))),
            (CleanResult { 2, 300, 2 }));
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(QStringLiteral("windows_old"))),
            (CleanResult { 2, 300, 1 }));
        QVERIFY(!QFileInfo::exists(drive + "/Windows.old"));
        QVERIFY(!QFileInfo::exists(drive + "/$Windows.~BT"));
        QVERIFY(QFileInfo(drive + "/$WinREAgent").isSymLink());
        QCOMPARE(QFileInfo(machine.root + "/outside/c.txt").size(), 300);

        // One command per real folder, the link left alone; the tool by its full path, the path
        // quoted each time. No recursion: takeown /r would follow links.
        const QString quotedRoot = QString(machine.root + "/it''s");
        QCOMPARE(machine.runner.calls().size(), size_t(2));
        const QStringList folders { "Windows.old", "$Windows.~BT" };
        for (int i = 0; i < 2; ++i) {
            const QString path = "'" + quotedRoot + "\\" + folders[i] + "'";
            QCOMPARE(machine.runner.calls()[size_t(i)].program, powershellPath());
            QCOMPARE(machine.runner.calls()[size_t(i)].arguments,
                powershell("& '" + systemTool("takeown.exe") + "' /f " + path + " /a | Out-Null"));
        }
    }

    // Anyone may make these folders where they are missing: one that an account other than the
    // system's owns is no upgrade leftover. It is neither counted nor handed to a command nor
    // removed. Below a leftover of the system, folders of accounts (an old profile) go with it.
    void userOwnedLeftoverIsLeftAlone()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another account");
        Machine machine;
        const QString drive = machine.root + "/sysdrive";
        QVERIFY(writeFile(drive + "/Windows.old/Windows/a.dll", 100));
        QVERIFY(writeFile(drive + "/$Windows.~BT/Users/bob/b.esd", 200));
        constexpr uid_t kUser = 4242;
        for (const QString &folder : { drive + "/Windows.old", drive + "/$Windows.~BT/Users/bob",
                 drive + "/$Windows.~BT/Users/bob/b.esd" }) {
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kUser, kUser) == 0);
        }
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanUpgradeLeftovers()), (CleanResult { 1, 200, 1 }));
        QCOMPARE(QCoro::waitFor(cleaner.cleanUpgradeLeftovers()), (CleanResult { 1, 200, 1 }));
        QCOMPARE(machine.runner.calls().size(), size_t(1));
        QVERIFY(machine.runner.calls()[0].arguments.last().contains("$Windows.~BT'"));
        QCOMPARE(QFileInfo(drive + "/Windows.old/Windows/a.dll").size(), 100);
        QVERIFY(!QFileInfo::exists(drive + "/$Windows.~BT"));
    }

    // The folder is swapped for a link while its command runs: what is removed is the folder
    // that was checked, through its own descriptor, never what the link leads to.
    void leftoverSwappedDuringItsCommand()
    {
        Machine machine;
        const QString drive = machine.root + "/sysdrive";
        QVERIFY(writeFile(drive + "/$WinREAgent/w.bin", 50));
        QVERIFY(writeFile(machine.root + "/victim/keep.txt", 70));
        const QString root = machine.root;
        machine.runner.setHandler([root, drive](const ProcessCall &) {
            QFile::rename(drive + "/$WinREAgent", root + "/moved");
            QFile::link(root + "/victim", drive + "/$WinREAgent");
            return FakeProcessRunner::finished(0);
        });
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCoro::waitFor(cleaner.cleanUpgradeLeftovers());
        QCOMPARE(machine.runner.calls().size(), size_t(1));
        QCOMPARE(QFileInfo(machine.root + "/victim/keep.txt").size(), 70);
        QVERIFY(QFileInfo(drive + "/$WinREAgent").isSymLink());
        QVERIFY(!QFileInfo::exists(machine.root + "/moved/w.bin"));
    }

    void browserPrivacy()
    {
        Machine machine;
        const QString chrome = machine.root + "/Users/a/AppData/Local/Google/Chrome/User Data";
        QVERIFY(writeFile(chrome + "/Crashpad/reports/r.dmp", 10));
        QVERIFY(writeFile(chrome + "/Default/Cookies", 100));
        QVERIFY(writeFile(chrome + "/Default/Network/Cookies-journal", 0));
        QVERIFY(writeFile(chrome + "/Profile 1/Network/Cookies", 50));
        QVERIFY(writeFile(chrome + "/Profile 1/Service Worker/CacheStorage/s", 7));
        QVERIFY(writeFile(chrome + "/Guest Profile/Cookies", 1000));
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanBrowserPrivacy()), (CleanResult { 5, 167, 0 }));

        CleanResult removed;
        {
            UndeletableFile held(chrome + "/Profile 1/Network/Cookies");
            if (!held.active())
                QSKIP("no way to make a file undeletable here");
            removed = QCoro::waitFor(cleaner.cleanBrowserPrivacy());
        }
        QCOMPARE(removed, (CleanResult { 4, 117, 1 }));
        QCOMPARE(QFileInfo(chrome + "/Profile 1/Network/Cookies").size(), 50);
        QCOMPARE(QFileInfo(chrome + "/Guest Profile/Cookies").size(), 1000);
        QVERIFY(QFileInfo(chrome + "/Crashpad").isDir());
    }

    void systemLogsWithMemoryDump()
    {
        Machine machine;
        QVERIFY(writeFile(machine.root + "/windows/Memory.dmp", 4096));
        QVERIFY(writeFile(machine.root + "/windows/LiveKernelReports/WATCHDOG/w.dmp", 10));
        QVERIFY(
            writeFile(machine.root + "/programdata/Microsoft/Windows/WER/ReportArchive/r/x", 5));
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanSystemLogs()), (CleanResult { 3, 4111, 0 }));
        QCOMPARE(QCoro::waitFor(cleaner.cleanSystemLogs()), (CleanResult { 3, 4111, 0 }));
        QVERIFY(!QFileInfo::exists(machine.root + "/windows/Memory.dmp"));
        QVERIFY(QFileInfo(machine.root + "/windows/LiveKernelReports").isDir());
        QCOMPARE(QCoro::waitFor(cleaner.scanSystemLogs()), CleanResult {});
    }

    void thumbnailCache()
    {
        Machine machine;
        const QString explorer = machine.root + "/Users/a/AppData/Local/Microsoft/Windows/Explorer";
        QVERIFY(writeFile(explorer + "/thumbcache_96.db", 96));
        QVERIFY(writeFile(explorer + "/IconCache_32.DB", 32));
        QVERIFY(writeFile(explorer + "/thumbcache.db", 1));
        JunkCleaner cleaner(machine.runner, machine.environment());
        QStringList files = QCoro::waitFor(cleaner.thumbnailCacheFiles());
        files.sort();
        const QString base = machine.profile() + "/AppData/Local\\Microsoft\\Windows\\Explorer\\";
        QCOMPARE(files, QStringList({ base + "IconCache_32.DB", base + "thumbcache_96.db" }));
        QCOMPARE(QCoro::waitFor(cleaner.scanThumbnailCache()), (CleanResult { 2, 128, 0 }));
        QCOMPARE(QCoro::waitFor(cleaner.cleanThumbnailCache()), (CleanResult { 2, 128, 0 }));
        QVERIFY(QFileInfo::exists(explorer + "/thumbcache.db"));
    }

    void readyDrives()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) {
            return FakeProcessRunner::finished(0, "C:\\\r\nD:\\\r\n\r\n\\\\nas\\share\\\r\n");
        });
        JunkCleaner cleaner(runner, JunkEnvironment());
        QCOMPARE(QCoro::waitFor(cleaner.listReadyDrives()), QStringList({ "C:\\", "D:\\" }));
        QCOMPARE(runner.calls().size(), size_t(1));
        QCOMPARE(runner.calls()[0].program, powershellPath());
        QCOMPARE(runner.calls()[0].arguments,
            powershell("[System.IO.DriveInfo]::GetDrives() | Where-Object { $_.IsReady } | "
                       "Select-Object -ExpandProperty Name"));

        // A failed query falls back to the drives C: to H: that exist (none off Windows).
        runner.setHandler(
            [](const ProcessCall &) { return FakeProcessRunner::finished(1, "D:\\"); });
        QCOMPARE(QCoro::waitFor(cleaner.listReadyDrives()), QStringList {});
    }

    void gameLogModes()
    {
        Machine machine;
        QVERIFY(
            writeFile(machine.root + "/Users/a/AppData/Roaming/.minecraft/logs/latest.log", 100));
        QVERIFY(writeFile(
            machine.root + "/Users/a/AppData/Roaming/.minecraft/crash-reports/c.txt", 15));
        QVERIFY(writeFile(machine.root + "/Users/a/Desktop/old.log.gz", 20));
        QVERIFY(writeFile(machine.root + "/Users/a/Desktop/keep.txt", 3));
        machine.runner.setHandler(
            [](const ProcessCall &) { return FakeProcessRunner::finished(0, "C:\\\r\nD:\\\r\n"); });
        JunkCleaner cleaner(machine.runner, machine.environment());
        QCOMPARE(QCoro::waitFor(cleaner.scanGameLogs()), (CleanResult { 2, 115, 0 }));
        QVERIFY(machine.runner.calls().empty());

        JunkCleaner::gameLogAdvancedMode = true;
        QCOMPARE(QCoro::waitFor(cleaner.scanGameLogs()), (CleanResult { 3, 135, 0 }));
        QCOMPARE(machine.runner.calls().size(), size_t(1)); // the ready drives

        // The mode is read once, when the operation starts.
        machine.runner.holdAnswers();
        auto scan = cleaner.scanCategoryById(QStringLiteral("minecraft_logs"));
        JunkCleaner::gameLogAdvancedMode = false;
        machine.runner.release();
        QCOMPARE(QCoro::waitFor(std::move(scan)), (CleanResult { 3, 135, 0 }));

        JunkCleaner::gameLogAdvancedMode = true;
        QCOMPARE(QCoro::waitFor(cleaner.cleanGameLogs()), (CleanResult { 3, 135, 0 }));
        QCOMPARE(QFileInfo(machine.root + "/Users/a/Desktop/keep.txt").size(), 3);
        QCOMPARE(QCoro::waitFor(cleaner.scanGameLogs()), CleanResult {});
    }

    // While one scan or clean runs, a second one is refused at once and touches nothing;
    // once the first has ended, the next one runs.
    void secondOperationIsRefused()
    {
        Machine machine;
        QVERIFY(writeFile(machine.root + "/temp/a", 10));
        JunkCleaner cleaner(machine.runner, machine.environment());
        CleanResult refused;
        refused.refused = true;

        machine.runner.holdAnswers();
        auto registry = cleaner.cleanCategoryById(QStringLiteral("registry_junk"));
        QVERIFY(cleaner.isBusy());
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(QStringLiteral("system_junk"))), refused);
        QCOMPARE(QCoro::waitFor(cleaner.cleanSystemJunk()), refused);
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(QString())), refused);
        QVERIFY(QFileInfo::exists(machine.root + "/temp/a"));
        machine.runner.release();
        QCOMPARE(QCoro::waitFor(std::move(registry)), CleanResult {});
        QVERIFY(!cleaner.isBusy());

        // A clean that walks and then runs its commands holds the engine throughout.
        QVERIFY(writeFile(machine.root + "/sysdrive/Windows.old/w", 5));
        machine.runner.holdAnswers();
        auto cleaning = cleaner.cleanCategoryById(QStringLiteral("windows_old"));
        QCOMPARE(QCoro::waitFor(cleaner.scanSystemJunk()), refused);
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(QStringLiteral("system_junk"))), refused);
        machine.runner.release();
        QCoro::waitFor(std::move(cleaning));
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(QStringLiteral("system_junk"))),
            (CleanResult { 1, 10, 0 }));
    }

    void stopEndsTheWork()
    {
        Machine machine;
        QVERIFY(writeFile(machine.root + "/temp/a", 10));
        QVERIFY(
            writeFile(machine.root + "/Users/a/AppData/Roaming/.minecraft/logs/latest.log", 100));
        JunkCleaner cleaner(machine.runner, machine.environment());
        cleaner.stop();
        QCOMPARE(QCoro::waitFor(cleaner.scanCategoryById(QStringLiteral("system_junk"))),
            CleanResult {});
        QCOMPARE(QCoro::waitFor(cleaner.cleanCategoryById(QStringLiteral("system_junk"))),
            CleanResult {});
        QVERIFY(QFileInfo::exists(machine.root + "/temp/a"));
    }

    // The window closes while the advanced search waits for its drives: the search that starts
    // afterwards on its worker stops at once, and its task still ends with a pair.
    void closingWindowStopsTheAdvancedSearch()
    {
        Machine machine;
        QVERIFY(
            writeFile(machine.root + "/Users/a/AppData/Roaming/.minecraft/logs/latest.log", 100));
        auto cleaner = std::make_unique<JunkCleaner>(machine.runner, machine.environment());
        JunkCleaner::gameLogAdvancedMode = true;
        machine.runner.holdAnswers();
        auto scan = cleaner->scanCategoryById(QStringLiteral("minecraft_logs"));
        cleaner.reset();
        machine.runner.release();
        QCOMPARE(QCoro::waitFor(std::move(scan)), CleanResult {});
        QVERIFY(QFileInfo::exists(
            machine.root + "/Users/a/AppData/Roaming/.minecraft/logs/latest.log"));
    }
};

QTEST_GUILESS_MAIN(TestJunkCleaner)
#include "test_junk_cleaner.moc"
