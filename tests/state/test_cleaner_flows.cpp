// The cleaner page's flows over a stand-in machine whose junk folders are a real temporary
// tree: scan totals and order, selection totals, the confirmation before upgrade leftovers,
// skipped files, a scan and a clean never running together, the game-log mode, the two tool
// launchers, and a state that goes away in the middle of a scan.
#include "cleaner/clean_texts.h"
#include "cleaner/engine/junk_cleaner.h"
#include "cleaner/engine/registry_junk_scripts.h"
#include "state/main_window_state.h"
#include "state/testing/junk_machine.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "testing/temporary_folder_check.h"
#include "texts/ui_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace kelbrin;

namespace {

QCoro::Task<std::optional<bool>> answerWith(std::optional<bool> answer)
{
    co_return answer;
}

// Sizes of each category's file, all different; registry junk finds five entries.
qint64 sizeOf(QStringView id)
{
    const QStringList ids { QStringLiteral("system_junk"), QStringLiteral("recycle_bin"),
        QStringLiteral("backup_files"), QStringLiteral("browser_junk"),
        QStringLiteral("browser_privacy"), QStringLiteral("minecraft_logs"),
        QStringLiteral("windows_old"), QStringLiteral("thumbnail_cache"),
        QStringLiteral("shader_cache"), QStringLiteral("system_logs"),
        QStringLiteral("app_cache") };
    return 1000 * (ids.indexOf(id) + 1) + 7;
}
constexpr qint64 kRegistryEntries = 5;

struct Cleaner {
    JunkMachine machine;
    FakeProcessRunner runner;
    std::unique_ptr<MainWindowState> state;
    QStringList toasts;
    QList<bool> questions; // the language flag of each confirmation asked
    std::optional<bool> answer;
    QStringList results;
    // What the fake PowerShell does for the Recycle Bin and the upgrade leftovers.
    bool emptiesRecycleBin = true;

    Cleaner()
    {
        const QString root = machine.root();
        runner.setHandler([this, root](const ProcessCall &call) {
            const QString script = engineScript(call);
            if (script == registryJunkScanScript() || script == registryJunkCleanScript())
                return FakeProcessRunner::finished(0, QString::number(kRegistryEntries));
            if (script.startsWith(QLatin1String("Clear-RecycleBin")) && emptiesRecycleBin)
                QDir(root + "/bin").removeRecursively();
            return FakeProcessRunner::finished(0);
        });
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        deps.refreshMonitor = [](const UsageSink &) {};
        deps.makeJunkCleaner = machine.cleanerFactory();
        deps.confirmUpgradeLeftoverDelete = [this](bool korean) {
            questions << korean;
            return answerWith(answer);
        };
        deps.showCleanCompleteDialog = [this](const QString &text) { results << text; };
        state = std::make_unique<MainWindowState>(std::move(deps));
        QObject::connect(state.get(), &MainWindowState::toastRequested,
            [this](const QString &text) { toasts << text; });
    }

    void fillEveryCategory()
    {
        for (const JunkMachine::CategoryFile &file : JunkMachine::categoryFiles()) {
            const QString id = QString::fromLatin1(file.categoryId);
            QVERIFY(machine.addCategoryFile(id, sizeOf(id)));
        }
    }
    std::shared_ptr<CleanCategory> category(QStringView id) const
    {
        for (const auto &entry : state->cleanCategories) {
            if (entry->id == id)
                return entry;
        }
        return {};
    }
    void select(QStringView id, bool selected) const
    {
        state->toggleCleanCategorySelection(category(id), selected);
    }
    void scan() const { QCoro::waitFor(state->scanAllCleanCategories()); }
    void clean() const { QCoro::waitFor(state->cleanSelectedCategories()); }
    bool onDisk(QStringView id) const
    {
        return QFileInfo::exists(machine.root() + JunkMachine::categoryFile(id));
    }
    // [files, bytes] of every category, in list order.
    QList<QPair<qint64, qint64>> counts() const
    {
        QList<QPair<qint64, qint64>> all;
        for (const auto &entry : state->cleanCategories)
            all.append({ entry->fileCount, entry->byteCount });
        return all;
    }
};

} // namespace

class TestCleanerFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        setCurrentLanguage(QStringLiteral("en"));
        JunkCleaner::gameLogAdvancedMode = false;
    }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    // One category after the other in list order, never two at once; each stores what its
    // folders hold, and the totals count the selected categories only.
    void scanMeasuresEachCategoryInTurn()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        QStringList busyOrder;
        QObject::connect(cleaner.state.get(), &MainWindowState::changed, [&] {
            QStringList busy;
            for (const auto &entry : cleaner.state->cleanCategories) {
                if (entry->busy)
                    busy << entry->id;
            }
            QVERIFY(busy.size() <= 1);
            if (!busy.isEmpty() && (busyOrder.isEmpty() || busyOrder.last() != busy.first()))
                busyOrder << busy.first();
        });
        cleaner.scan();

        QStringList ids;
        qint64 selectedFiles = 0;
        qint64 selectedBytes = 0;
        for (const auto &entry : cleaner.state->cleanCategories) {
            ids << entry->id;
            const bool registry = entry->id == u"registry_junk";
            QCOMPARE(entry->fileCount, registry ? kRegistryEntries : 1);
            QCOMPARE(entry->byteCount, registry ? kRegistryEntries * 256 : sizeOf(entry->id));
            QVERIFY(!entry->busy);
            if (entry->selected) {
                selectedFiles += entry->fileCount;
                selectedBytes += entry->byteCount;
            }
        }
        QCOMPARE(busyOrder, ids);
        QVERIFY(!cleaner.category(u"windows_old")->selected);
        QCOMPARE(cleaner.state->selectedFiles, selectedFiles);
        QCOMPARE(cleaner.state->selectedBytes, selectedBytes);
        QCOMPARE(selectedFiles, 10 + kRegistryEntries);
        QVERIFY(cleaner.state->cleanerHasScanned);
        QVERIFY(!cleaner.state->cleanerScanning);
        for (const JunkMachine::CategoryFile &file : JunkMachine::categoryFiles())
            QVERIFY(cleaner.onDisk(QString::fromLatin1(file.categoryId)));
    }

    // A scan starts afresh: results of the previous one go at once, and placeholders with them.
    void rescanStartsFromZero()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        QVERIFY(QFile::remove(cleaner.machine.root() + JunkMachine::categoryFile(u"app_cache")));
        // What the page is first told once the scan starts; the first category's walk may
        // already have ended by the time the call returns.
        qint64 bytesAtStart = -1;
        qint64 filesAtStart = -1;
        QList<qint64> categoryBytesAtStart;
        const QMetaObject::Connection firstChange
            = QObject::connect(cleaner.state.get(), &MainWindowState::changed, [&] {
                  if (bytesAtStart >= 0)
                      return;
                  bytesAtStart = cleaner.state->selectedBytes;
                  filesAtStart = cleaner.state->selectedFiles;
                  for (const auto &entry : cleaner.state->cleanCategories)
                      categoryBytesAtStart << entry->byteCount;
              });
        auto scan = cleaner.state->scanAllCleanCategories();
        QObject::disconnect(firstChange);
        QVERIFY(cleaner.state->cleanerScanning);
        QCOMPARE(bytesAtStart, 0);
        QCOMPARE(filesAtStart, 0);
        for (qint64 bytes : std::as_const(categoryBytesAtStart))
            QCOMPARE(bytes, 0);
        QCoro::waitFor(std::move(scan));
        QCOMPARE(cleaner.category(u"app_cache")->fileCount, 0);
        QCOMPARE(cleaner.category(u"shader_cache")->byteCount, sizeOf(u"shader_cache"));
    }

    void selectionTotalsFollowEveryChange()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        const qint64 bytes = cleaner.state->selectedBytes;
        const qint64 files = cleaner.state->selectedFiles;

        cleaner.select(u"shader_cache", false);
        QCOMPARE(cleaner.state->selectedBytes, bytes - sizeOf(u"shader_cache"));
        QCOMPARE(cleaner.state->selectedFiles, files - 1);
        cleaner.select(u"windows_old", true);
        QCOMPARE(
            cleaner.state->selectedBytes, bytes - sizeOf(u"shader_cache") + sizeOf(u"windows_old"));
        cleaner.state->deselectAllCleanCategories();
        QCOMPARE(cleaner.state->selectedBytes, 0);
        QCOMPARE(cleaner.state->selectedFiles, 0);
        for (const auto &entry : cleaner.state->cleanCategories)
            QVERIFY(!entry->selected);
        cleaner.state->selectAllCleanCategories();
        QCOMPARE(cleaner.state->selectedBytes, bytes + sizeOf(u"windows_old"));
        QCOMPARE(cleaner.state->selectedFiles, files + 1);
    }

    void emptySelectionOnlyTellsSo()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        cleaner.state->deselectAllCleanCategories();
        const auto before = cleaner.counts();
        cleaner.runner.clearCalls();
        cleaner.clean();
        QCOMPARE(cleaner.toasts, QStringList { translate("clean_no_selection") });
        QVERIFY(cleaner.questions.isEmpty());
        QVERIFY(cleaner.results.isEmpty());
        QVERIFY(!cleaner.state->cleanerCleaning);
        QVERIFY(cleaner.runner.calls().empty());
        QCOMPARE(cleaner.counts(), before);
        QVERIFY(cleaner.onDisk(u"system_junk"));
    }

    // Anything but the run answer ends the clean before it starts: no flag, count, file or
    // toast changes.
    void declinedConfirmationChangesNothing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<bool>("korean");
        QTest::newRow("cancel, en") << "en" << std::optional<bool>(false) << false;
        QTest::newRow("closed, ko") << "ko" << std::optional<bool>() << true;
        QTest::newRow("cancel, ja") << "ja" << std::optional<bool>(false) << false;
    }
    void declinedConfirmationChangesNothing()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<bool>, answer);
        QFETCH(bool, korean);
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        cleaner.select(u"windows_old", true);
        const auto before = cleaner.counts();
        const qint64 bytes = cleaner.state->selectedBytes;
        cleaner.runner.clearCalls();
        setCurrentLanguage(language);
        cleaner.answer = answer;
        cleaner.clean();

        QCOMPARE(cleaner.questions, QList<bool> { korean });
        QVERIFY(cleaner.toasts.isEmpty());
        QVERIFY(cleaner.results.isEmpty());
        QVERIFY(!cleaner.state->cleanerCleaning);
        QCOMPARE(cleaner.counts(), before);
        QCOMPARE(cleaner.state->selectedBytes, bytes);
        QVERIFY(cleaner.runner.calls().empty());
        for (const JunkMachine::CategoryFile &file : JunkMachine::categoryFiles())
            QVERIFY(cleaner.onDisk(QString::fromLatin1(file.categoryId)));
    }

    void selectionWithoutLeftoversAsksNothing()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        cleaner.clean();
        QVERIFY(cleaner.questions.isEmpty());
        QCOMPARE(cleaner.results.size(), 1);
        QVERIFY(cleaner.onDisk(u"windows_old"));
    }

    // The run answer cleans every selected category, upgrade leftovers included, one after
    // the other, and reports what went.
    void confirmedCleanRemovesTheSelection()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        cleaner.select(u"windows_old", true);
        cleaner.select(u"app_cache", false);
        cleaner.answer = true;
        qint64 freed = 0;
        for (const JunkMachine::CategoryFile &file : JunkMachine::categoryFiles()) {
            if (QLatin1String(file.categoryId) != QLatin1String("app_cache"))
                freed += sizeOf(QString::fromLatin1(file.categoryId));
        }
        cleaner.clean();

        QCOMPARE(cleaner.questions, QList<bool> { false });
        QCOMPARE(cleaner.toasts, QStringList { translate("clean_in_progress") });
        QVERIFY(!cleaner.state->cleanerCleaning);
        for (const auto &entry : cleaner.state->cleanCategories) {
            const bool kept = entry->id == u"app_cache";
            QCOMPARE(entry->fileCount, kept ? 1 : 0);
            QCOMPARE(entry->byteCount, kept ? sizeOf(u"app_cache") : 0);
            if (entry->id != u"registry_junk")
                QCOMPARE(cleaner.onDisk(entry->id), kept);
        }
        QCOMPARE(cleaner.state->selectedBytes, 0);
        QCOMPARE(cleaner.results,
            QStringList { cleanResultMessageFor(freed + kRegistryEntries * 256, 10 + 5, 0) });
    }

    // Skipped files are those the last scan found and the clean did not remove; categories
    // cleaned again without a new scan add none.
    void skippedIsScannedLessDeleted()
    {
        Cleaner cleaner;
        QVERIFY(cleaner.machine.addFile("/bin/S-1-5-21/$Ra.txt", 100));
        QVERIFY(cleaner.machine.addFile("/bin/S-1-5-21/$Rb.txt", 200));
        for (const char *name : { "a.tmp", "b.tmp", "c.tmp" })
            QVERIFY(cleaner.machine.addFile(QStringLiteral("/temp/") + QLatin1String(name), 10));
        cleaner.emptiesRecycleBin = false; // the Recycle Bin keeps its two files
        cleaner.state->deselectAllCleanCategories();
        cleaner.select(u"system_junk", true);
        cleaner.select(u"recycle_bin", true);
        cleaner.scan();
        QCOMPARE(cleaner.state->selectedFiles, 5);

        cleaner.clean();
        QCOMPARE(cleaner.results.value(0), cleanResultMessageFor(30, 3, 2));
        QCOMPARE(cleaner.category(u"recycle_bin")->fileCount, 0);
        QVERIFY(QFileInfo::exists(cleaner.machine.root() + "/bin/S-1-5-21/$Ra.txt"));

        setCurrentLanguage(QStringLiteral("ko"));
        cleaner.clean();
        QCOMPARE(cleaner.results.value(1),
            QStringLiteral("시스템 정리 완료: 총 0 B 확보됨 (0개 파일 삭제)"));
    }

    // Scanning waits for a clean and cleaning for a scan: neither resets or reads the other's
    // categories half-way.
    void scanAndCleanNeverOverlap()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        auto clean = cleaner.state->cleanSelectedCategories();
        QVERIFY(cleaner.state->cleanerCleaning);
        QCoro::waitFor(cleaner.state->scanAllCleanCategories());
        QVERIFY(!cleaner.state->cleanerScanning);
        QCOMPARE(cleaner.category(u"app_cache")->byteCount, sizeOf(u"app_cache"));
        QCoro::waitFor(std::move(clean));
        QCOMPARE(cleaner.results.size(), 1);

        cleaner.fillEveryCategory();
        auto scan = cleaner.state->scanAllCleanCategories();
        cleaner.toasts.clear();
        QCoro::waitFor(cleaner.state->cleanSelectedCategories());
        QVERIFY(cleaner.toasts.isEmpty());
        QVERIFY(!cleaner.state->cleanerCleaning);
        QCoro::waitFor(std::move(scan));
        QCOMPARE(cleaner.results.size(), 1);
        QVERIFY(cleaner.onDisk(u"system_junk"));
    }

    // The state goes while the second category waits for PowerShell: the flow ends after it
    // without touching the state, the records or the disk again.
    void stateGoneMidScan_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("disposed") << false;
        QTest::newRow("deleted") << true;
    }
    void stateGoneMidScan()
    {
        QFETCH(bool, deleted);
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.runner.holdAnswers();
        const auto registry = cleaner.category(u"registry_junk");
        const auto recycleBin = cleaner.category(u"recycle_bin");
        auto scan = cleaner.state->scanAllCleanCategories();
        QTRY_VERIFY(cleaner.runner.running() > 0);
        QVERIFY(registry->busy);
        if (deleted)
            cleaner.state.reset();
        else
            cleaner.state->dispose();
        cleaner.runner.release();
        QCoro::waitFor(std::move(scan));

        QCOMPARE(registry->fileCount, 0);
        QVERIFY(!recycleBin->busy);
        QCOMPARE(recycleBin->fileCount, 0);
        if (!deleted)
            QVERIFY(cleaner.state->cleanerScanning);
        QVERIFY(cleaner.onDisk(u"recycle_bin"));
    }

    void gameLogModeChips()
    {
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        // Before a scan the chip only switches the mode.
        cleaner.state->setGameLogAdvancedMode();
        QVERIFY(JunkCleaner::gameLogAdvancedMode);
        QVERIFY(!cleaner.state->cleanerScanning);
        QVERIFY(!cleaner.state->cleanerHasScanned);

        cleaner.scan();
        // The mode in force: nothing happens.
        cleaner.state->setGameLogAdvancedMode();
        QVERIFY(!cleaner.state->cleanerScanning);
        // After a scan the other mode scans again.
        cleaner.state->setGameLogNormalMode();
        QVERIFY(!JunkCleaner::gameLogAdvancedMode);
        QVERIFY(cleaner.state->cleanerScanning);
        QTRY_VERIFY_WITH_TIMEOUT(!cleaner.state->cleanerScanning, 20000);
        QCOMPARE(cleaner.category(u"minecraft_logs")->byteCount, sizeOf(u"minecraft_logs"));
    }

    // A switch while a flow runs could not rescan: the count on screen would be the old
    // mode's while the next clean used the new one. It is refused, and the mode stays.
    void gameLogModeStaysWhileAFlowRuns_data()
    {
        QTest::addColumn<bool>("cleaning");
        QTest::newRow("scan past the game logs") << false;
        QTest::newRow("clean waiting for PowerShell") << true;
    }
    void gameLogModeStaysWhileAFlowRuns()
    {
        QFETCH(bool, cleaning);
        Cleaner cleaner;
        cleaner.fillEveryCategory();
        cleaner.scan();
        const auto gameLogs = cleaner.category(u"minecraft_logs");
        const qint64 measured = gameLogs->byteCount;
        QCOMPARE(measured, sizeOf(u"minecraft_logs"));
        QCoro::Task<> flow = [&] {
            if (!cleaning)
                return cleaner.state->scanAllCleanCategories();
            cleaner.state->deselectAllCleanCategories();
            cleaner.select(u"registry_junk", true);
            cleaner.runner.holdAnswers();
            return cleaner.state->cleanSelectedCategories();
        }();
        if (cleaning)
            QTRY_VERIFY(cleaner.runner.running() > 0);
        else // the game logs are measured again, the categories after them not yet
            QTRY_VERIFY(!gameLogs->busy && gameLogs->byteCount == measured
                && cleaner.state->cleanerScanning);
        QVERIFY(cleaner.state->cleanerScanning || cleaner.state->cleanerCleaning);

        cleaner.state->setGameLogAdvancedMode();
        QVERIFY(!JunkCleaner::gameLogAdvancedMode);
        cleaner.runner.release();
        QCoro::waitFor(std::move(flow));
        QVERIFY(!cleaner.state->cleanerScanning && !cleaner.state->cleanerCleaning);
        QCOMPARE(gameLogs->byteCount, measured);
        // Once the flow is over the switch works again, and scans with the new mode.
        cleaner.state->setGameLogAdvancedMode();
        QVERIFY(JunkCleaner::gameLogAdvancedMode);
        QVERIFY(cleaner.state->cleanerScanning);
        QTRY_VERIFY_WITH_TIMEOUT(!cleaner.state->cleanerScanning, 20000);
    }

    // Storage Sense opens through the desktop's own Explorer, which hands the Settings page to
    // the signed-in user's shell; Disk Cleanup starts by its full path. Neither goes through
    // cmd, which would first run the AutoRun command of the user's registry and look the
    // page's handler up in the user's own classes.
    void toolLaunchersStartTheToolsByFullPath()
    {
        Cleaner cleaner;
        cleaner.state->launchStorageSense();
        cleaner.state->launchDiskCleanup();
        QCOMPARE(cleaner.runner.calls().size(), 2u);
        const ProcessCall &storage = cleaner.runner.calls().at(0);
        const ProcessCall &disk = cleaner.runner.calls().at(1);
        QVERIFY(storage.detached && disk.detached);
        QCOMPARE(storage.workingDirectory, systemWorkingDirectory());
        QCOMPARE(disk.workingDirectory, systemWorkingDirectory());
        QCOMPARE(storage.program, QStringLiteral("C:\\Windows\\explorer.exe"));
        QCOMPARE(storage.arguments, QStringList { QStringLiteral("ms-settings:storagesense") });
        QCOMPARE(disk.program, QStringLiteral("C:\\Windows\\System32\\cleanmgr.exe"));
        QCOMPARE(disk.arguments, QStringList());
        // Disk Cleanup copies its servicing host into TEMP and starts it with the app's rights:
        // its TEMP is a folder of its own, which stays after the hand-over.
        QCOMPARE(temporaryFolderFault(disk), QString());
        QCOMPARE(temporaryFolderFault(storage), QString());
        QVERIFY(disk.temporaryFolder != storage.temporaryFolder);
    }

private:
    static QString cleanResultMessageFor(qint64 freed, qint64 deleted, qint64 skipped)
    {
        return kelbrin::cleanResultMessage(currentLanguage(), freed, deleted, skipped);
    }
};

QTEST_MAIN(TestCleanerFlows)
#include "test_cleaner_flows.moc"
