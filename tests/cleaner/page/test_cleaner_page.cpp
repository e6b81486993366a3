// The cleaner page as a user sees it in the main window: what each state shows (before a
// scan, while one runs, after it, while a clean runs), the selection from the cards and the
// summary buttons, the confirmation and result dialogs, the mode chips, the two tool buttons
// and the texts of each language.
#include "cleaner/clean_texts.h"
#include "cleaner/engine/junk_cleaner.h"
#include "cleaner/engine/registry_junk_scripts.h"
#include "cleaner/page/clean_category_card.h"
#include "cleaner/page/clean_summary_panel.h"
#include "cleaner/page/cleaner_page.h"
#include "shell/app_root.h"
#include "shell/main_window.h"
#include "state/main_window_state.h"
#include "state/testing/junk_machine.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_window_manager.h"
#include "texts/ui_texts.h"
#include "ui/controls/elided_label.h"
#include "ui/controls/icon_text_button.h"
#include "ui/controls/selection_box.h"
#include "ui/dialogs/modal_overlay.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace kelbrin;

namespace {

// How bright the brightest part of a widget is (its text or border, on a dark card).
int brightestGrey(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            brightest = qMax(brightest, qGray(image.pixel(x, y)));
    return brightest;
}

constexpr qint64 kJunkBytes = 3 * 1024 * 1024; // each category's file
constexpr qint64 kRegistryEntries = 4;

struct Window {
    JunkMachine machine;
    FakeProcessRunner runner;
    FakeWindowManager windowManager;
    std::unique_ptr<MainWindow> window;

    Window()
    {
        for (const JunkMachine::CategoryFile &file : JunkMachine::categoryFiles())
            machine.addCategoryFile(QString::fromLatin1(file.categoryId), kJunkBytes);
        const QString root = machine.root();
        runner.setHandler([root](const ProcessCall &call) {
            const QString script = engineScript(call);
            if (script == registryJunkScanScript() || script == registryJunkCleanScript())
                return FakeProcessRunner::finished(0, QString::number(kRegistryEntries));
            if (script.startsWith(QLatin1String("Clear-RecycleBin")))
                QDir(root + "/bin").removeRecursively();
            return FakeProcessRunner::finished(0);
        });
        AppServices services;
        services.processRunner = &runner;
        services.windowManager = &windowManager;
        services.refreshMonitor = [](const UsageSink &) {};
        services.makeJunkCleaner = machine.cleanerFactory();
        window = std::make_unique<MainWindow>(services, [] {});
        window->resize(1180, 780);
        window->show();
        state()->setPageIndex(2);
    }

    MainWindowState *state() const { return window->state(); }
    CleanerPage *page() const { return window->findChild<CleanerPage *>(); }
    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        if (!widget)
            qWarning() << "no widget named" << name;
        return widget;
    }
    QString text(const QString &name) const { return find<QLabel>(name)->text(); }
    IconTextButton *button(const QString &name) const { return find<IconTextButton>(name); }
    CleanCategoryCard *card(const QString &id) const { return page()->card(id); }
    template <typename T = QWidget> T *inCard(const QString &id, const QString &name) const
    {
        return card(id)->findChild<T *>(name);
    }
    QString cardText(const QString &id, const QString &name) const
    {
        return inCard<QLabel>(id, name)->text();
    }
    void click(QWidget *widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    void scan() const
    {
        click(button(QStringLiteral("cleanerScanButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!state()->cleanerScanning, 20000);
    }
    ModalOverlay *dialog() const { return ModalOverlay::topmost(window.get()); }
    // A widget of the dialog on top (a closed one may linger until its deletion).
    template <typename T = QWidget> T *inDialog(const QString &name) const
    {
        return dialog() ? dialog()->findChild<T *>(name) : nullptr;
    }
};

const QString kScanButton = QStringLiteral("cleanerScanButton");
const QString kCleanButton = QStringLiteral("cleanButton");

} // namespace

class TestCleanerPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        setCurrentLanguage(QStringLiteral("en"));
        JunkCleaner::gameLogAdvancedMode = false;
    }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void beforeTheFirstScanEverythingIsAPlaceholder()
    {
        Window w;
        QCOMPARE(w.page()->isVisible(), true);
        QCOMPARE(w.page()->summary()->ringValue(), 0.0);
        QCOMPARE(w.text("ringSizeText"), QStringLiteral("0 B"));
        QCOMPARE(w.text("ringCaption"), QStringLiteral("Not Scanned"));
        QCOMPARE(w.text("selectedFilesValue"), QStringLiteral("-"));
        for (const auto &category : w.state()->cleanCategories) {
            QCOMPARE(w.cardText(category->id, "cardSize"), QStringLiteral("- B"));
            QCOMPARE(w.cardText(category->id, "cardFiles"), QStringLiteral("-"));
            QCOMPARE(w.inCard<SelectionBox>(category->id, "cardCheck")->isChecked(),
                category->id != u"windows_old");
        }
        QCOMPARE(w.button(kCleanButton)->label(), QStringLiteral("Scan Required"));
        QVERIFY(!w.button(kCleanButton)->isEnabled());
        QCOMPARE(w.button(kScanButton)->label(), QStringLiteral("Start Scan"));
        QVERIFY(w.button(kScanButton)->isEnabled());
        QVERIFY(!w.find("categoryScanningMark")->isVisible());
    }

    // Held at the registry category: the one before shows its result, the busy one its mark,
    // the rest "0 B" over "0"; nothing that would start a second flow can be used.
    void whileAScanRuns()
    {
        Window w;
        const QList<QWidget *> modeChips { w.inCard("minecraft_logs", "modeNormalChip"),
            w.inCard("minecraft_logs", "modeAdvancedChip") };
        QList<int> idleBrightness;
        for (QWidget *chip : modeChips)
            idleBrightness << brightestGrey(chip);
        w.runner.holdAnswers();
        w.click(w.button(kScanButton));
        QTRY_VERIFY(w.runner.running() > 0);

        QVERIFY(!w.button(kScanButton)->isEnabled());
        QVERIFY(w.button(kScanButton)->isBusy());
        QCOMPARE(w.button(kScanButton)->label(), QStringLiteral("Scanning..."));
        QVERIFY(w.find("categoryScanningMark")->isVisible());
        QVERIFY(!w.button(kCleanButton)->isEnabled());
        QCOMPARE(w.cardText("system_junk", "cardSize"), formatByteSize(kJunkBytes));
        QCOMPARE(w.cardText("system_junk", "cardFiles"), QStringLiteral("1"));
        QVERIFY(w.inCard("registry_junk", "cardBusyText")->isVisible());
        QCOMPARE(w.cardText("registry_junk", "cardBusyText"), QStringLiteral("Scanning..."));
        QVERIFY(w.inCard("registry_junk", "cardProgress")->isVisible());
        QTRY_COMPARE(w.card("registry_junk")->busyBlend(), 1.0);
        QCOMPARE(w.cardText("app_cache", "cardSize"), QStringLiteral("0 B"));
        QCOMPARE(w.cardText("app_cache", "cardFiles"), QStringLiteral("0"));
        QVERIFY(!w.inCard("app_cache", "cardProgress")->isVisible());
        for (const auto &category : w.state()->cleanCategories)
            QVERIFY(!w.inCard(category->id, "cardCheck")->isEnabled());
        // Both mode chips take no taps and look it: their text and border fade.
        for (int i = 0; i < modeChips.size(); ++i) {
            QVERIFY(!modeChips.at(i)->isEnabled());
            QVERIFY(brightestGrey(modeChips.at(i)) < idleBrightness.at(i) * 3 / 4);
        }
        // Select all and deselect all stay available.
        QVERIFY(w.button("deselectAllButton")->isEnabled());

        w.runner.release();
        QTRY_VERIFY_WITH_TIMEOUT(!w.state()->cleanerScanning, 20000);
        QTRY_COMPARE(w.card("registry_junk")->busyBlend(), 0.0);
        QCOMPARE(w.button(kScanButton)->label(), QStringLiteral("Rescan"));
        QVERIFY(w.button(kScanButton)->isEnabled());
    }

    void afterAScanTheTotalsFollowTheTicks()
    {
        Window w;
        w.scan();
        const qint64 selected = 10 * kJunkBytes + kRegistryEntries * 256; // all but windows_old
        QCOMPARE(w.page()->summary()->ringValue(), 0.9);
        QCOMPARE(w.text("ringSizeText"), formatByteSize(selected));
        QCOMPARE(w.text("ringCaption"), QStringLiteral("Selected"));
        QCOMPARE(w.text("selectedFilesValue"), QString::number(10 + kRegistryEntries));
        QCOMPARE(w.button(kCleanButton)->label(), formatByteSize(selected) + " Clean");
        QVERIFY(w.button(kCleanButton)->isEnabled());
        QCOMPARE(w.cardText("windows_old", "cardSize"), formatByteSize(kJunkBytes));

        w.click(w.inCard("windows_old", "cardCheck"));
        QVERIFY(w.state()->cleanCategories.at(7)->selected);
        QVERIFY(w.inCard<SelectionBox>("windows_old", "cardCheck")->isChecked());
        QCOMPARE(w.text("ringSizeText"), formatByteSize(selected + kJunkBytes));
        QCOMPARE(w.text("selectedFilesValue"), QString::number(11 + kRegistryEntries));
        QCOMPARE(w.button(kCleanButton)->label(), formatByteSize(selected + kJunkBytes) + " Clean");
        QTRY_COMPARE(w.card("windows_old")->selectedBlend(), 1.0);

        w.click(w.button("deselectAllButton"));
        QCOMPARE(w.text("ringSizeText"), QStringLiteral("0 B"));
        QCOMPARE(w.page()->summary()->ringValue(), 0.0);
        QCOMPARE(w.button(kCleanButton)->label(), QStringLiteral("0 B Clean"));
        QVERIFY(w.button(kCleanButton)->isEnabled());
        for (const auto &category : w.state()->cleanCategories)
            QVERIFY(!w.inCard<SelectionBox>(category->id, "cardCheck")->isChecked());
        w.click(w.button("selectAllButton"));
        QCOMPARE(w.text("selectedFilesValue"), QString::number(11 + kRegistryEntries));
    }

    // Clean with the upgrade leftovers ticked: the question opens first; cancel leaves all as
    // it was; run cleans, shows the result dialog, and its button closes it.
    void cleanAsksBeforeUpgradeLeftovers()
    {
        Window w;
        w.scan();
        w.click(w.inCard("windows_old", "cardCheck"));
        const qint64 selectedBytes = w.state()->selectedBytes;

        w.click(w.button(kCleanButton));
        QTRY_VERIFY(w.dialog());
        QCOMPARE(w.inDialog<QLabel>("upgradeLeftoverTitle")->text(),
            QStringLiteral("Delete Windows Upgrade Leftovers"));
        QCOMPARE(w.inDialog<QPushButton>("upgradeCancel")->text(), QStringLiteral("Cancel"));
        QCOMPARE(w.inDialog<QPushButton>("upgradeRun")->text(), QStringLiteral("Run"));
        QVERIFY(!w.state()->cleanerCleaning);
        w.click(w.inDialog("upgradeCancel"));
        QTRY_VERIFY(!w.dialog());
        QVERIFY(!w.state()->cleanerCleaning);
        QCOMPARE(w.state()->selectedBytes, selectedBytes);
        QCOMPARE(w.runner.calls().size(), 1u); // the registry scan only
        QVERIFY(QFileInfo::exists(w.machine.root() + JunkMachine::categoryFile(u"windows_old")));

        w.click(w.button(kCleanButton));
        QTRY_VERIFY(w.dialog());
        w.click(w.inDialog("upgradeRun"));
        QTRY_VERIFY(w.state()->cleanerCleaning);
        QVERIFY(w.button(kCleanButton)->isBusy());
        QCOMPARE(w.button(kCleanButton)->label(), QStringLiteral("Cleaning..."));
        // No scan while the clean runs.
        QVERIFY(!w.button(kScanButton)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w.state()->cleanerCleaning, 20000);
        QTRY_VERIFY(w.dialog());
        QCOMPARE(w.inDialog<QLabel>("cleanCompleteTitle")->text(),
            QStringLiteral("System Cleanup Completed"));
        QCOMPARE(w.inDialog<QLabel>("cleanCompleteMessage")->text(),
            cleanResultMessage(u"en", selectedBytes, 11 + kRegistryEntries, 0));
        QCOMPARE(w.inDialog<QPushButton>("cleanCompleteOk")->text(), QStringLiteral("확인"));
        QVERIFY(!QFileInfo::exists(w.machine.root() + JunkMachine::categoryFile(u"windows_old")));
        QCOMPARE(w.cardText("windows_old", "cardSize"), QStringLiteral("0 B"));
        QCOMPARE(w.text("ringSizeText"), QStringLiteral("0 B"));
        QVERIFY(w.button(kScanButton)->isEnabled());
        w.click(w.inDialog("cleanCompleteOk"));
        QTRY_VERIFY(!w.dialog());
    }

    void theQuestionIsKoreanOnlyInKorean_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("run");
        QTest::newRow("ko") << "ko"
                            << "Windows 업그레이드 잔여 파일 삭제"
                            << "실행";
        QTest::newRow("ja") << "ja"
                            << "Delete Windows Upgrade Leftovers"
                            << "実行";
        QTest::newRow("zh") << "zh"
                            << "Delete Windows Upgrade Leftovers"
                            << "运行";
    }
    void theQuestionIsKoreanOnlyInKorean()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, run);
        Window w;
        w.scan();
        w.click(w.inCard("windows_old", "cardCheck"));
        setCurrentLanguage(language);
        w.click(w.button(kCleanButton));
        QTRY_VERIFY(w.dialog());
        QCOMPARE(w.inDialog<QLabel>("upgradeLeftoverTitle")->text(), title);
        QCOMPARE(w.inDialog<QPushButton>("upgradeRun")->text(), run);
        // A click outside the dialog closes it without an answer: no clean.
        QTest::mouseClick(w.dialog(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!w.dialog());
        QVERIFY(!w.state()->cleanerCleaning);
        QVERIFY(QFileInfo::exists(w.machine.root() + JunkMachine::categoryFile(u"system_junk")));
    }

    void modeChipsShowTheModeInForce()
    {
        Window w;
        auto *normal = w.inCard<QPushButton>("minecraft_logs", "modeNormalChip");
        auto *advanced = w.inCard<QPushButton>("minecraft_logs", "modeAdvancedChip");
        QCOMPARE(normal->text(), QStringLiteral("Normal"));
        QVERIFY(normal->styleSheet().contains("font-weight: 700"));
        QVERIFY(!advanced->styleSheet().contains("font-weight: 700"));
        w.click(advanced);
        QVERIFY(JunkCleaner::gameLogAdvancedMode);
        QVERIFY(advanced->styleSheet().contains("font-weight: 700"));
        QVERIFY(!normal->styleSheet().contains("font-weight: 700"));
        QVERIFY(!w.state()->cleanerScanning);
        // Only this card has the chips.
        QVERIFY(!w.inCard("app_cache", "modeAdvancedChip"));
    }

    // A chip rescans every category, and the chips and checkboxes take no clicks while it
    // runs: the list stays where the user left it all the same, at no moment moving.
    void aModeChipKeepsTheListInPlace_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("place");
        for (const char *language : { "en", "ko", "ja", "zh" }) {
            QTest::addRow("%s, list at its top", language) << language << "top";
            QTest::addRow("%s, card in full sight", language) << language << "card in sight";
        }
        QTest::newRow("en, a card ticked first") << "en"
                                                 << "ticked";
    }
    void aModeChipKeepsTheListInPlace()
    {
        QFETCH(QString, language);
        QFETCH(QString, place);
        setCurrentLanguage(language);
        Window w;
        w.scan();
        auto *list = w.find<QScrollArea>("cleanCategoryScroll");
        QScrollBar *bar = list->verticalScrollBar();
        if (place == u"card in sight") {
            // The card in the middle of the view, the list away from both its ends.
            const QWidget *card = w.card("minecraft_logs");
            const int viewHeight = list->viewport()->height();
            bar->setValue(card->y() - (viewHeight - card->height()) / 2);
            QVERIFY(bar->value() > 0 && bar->value() < bar->maximum());
            QVERIFY(card->y() >= bar->value());
            QVERIFY(card->y() + card->height() <= bar->value() + viewHeight);
        } else {
            bar->setValue(0);
        }
        if (place == u"ticked") {
            w.click(w.inCard("system_junk", "cardCheck"));
            w.click(w.inCard("system_junk", "cardCheck"));
        }
        const int kept = bar->value();
        QList<int> moves;
        connect(bar, &QScrollBar::valueChanged, bar, [&moves](int value) { moves << value; });

        for (const char *chip : { "modeAdvancedChip", "modeNormalChip" }) {
            w.click(w.inCard("minecraft_logs", chip));
            QVERIFY(w.state()->cleanerScanning);
            QTRY_VERIFY_WITH_TIMEOUT(!w.state()->cleanerScanning, 20000);
            QCOMPARE(bar->value(), kept);
            QCOMPARE(moves, QList<int>());
            QCOMPARE(w.state()->cleanerScroll, kept);
        }
    }

    void toolButtonsStartTheirTools()
    {
        Window w;
        w.click(w.button("storageSenseButton"));
        w.click(w.button("diskCleanupButton"));
        QCOMPARE(w.runner.calls().size(), 2u);
        QCOMPARE(w.runner.calls().at(0).arguments,
            QStringList { QStringLiteral("ms-settings:storagesense") });
        QCOMPARE(w.runner.calls().at(1).program, systemTool(QStringLiteral("cleanmgr.exe")));
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("recycleBin");
        QTest::addColumn<QString>("backupFiles");
        QTest::addColumn<QString>("scan");
        QTest::newRow("ko") << "ko"
                            << "휴지통"
                            << "백업 및 이전 파일"
                            << "검사 시작";
        QTest::newRow("ja") << "ja"
                            << "ごみ箱"
                            << "Backup Files"
                            << "スキャン開始";
        QTest::newRow("zh") << "zh"
                            << "回收站"
                            << "Backup Files"
                            << "开始扫描";
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, recycleBin);
        QFETCH(QString, backupFiles);
        QFETCH(QString, scan);
        Window w;
        setCurrentLanguage(language);
        QCOMPARE(w.inCard<ElidedLabel>("recycle_bin", "cardTitle")->text(), recycleBin);
        QCOMPARE(w.inCard<ElidedLabel>("backup_files", "cardTitle")->text(), backupFiles);
        QCOMPARE(w.button(kScanButton)->label(), scan);
        QCOMPARE(w.find<ElidedLabel>("cleanerTitle")->text(), translate("clean_title"));
    }

    // The page keeps its selection, results and scroll position across page switches.
    void leavingThePageKeepsWhatItShows()
    {
        Window w;
        w.scan();
        w.click(w.inCard("shader_cache", "cardCheck"));
        auto *scroll = w.find<QScrollArea>("cleanCategoryScroll")->verticalScrollBar();
        QVERIFY(scroll->maximum() > 40);
        scroll->setValue(40);
        w.state()->setPageIndex(0);
        w.state()->setPageIndex(2);
        QCOMPARE(w.state()->cleanerScroll, 40);
        QCOMPARE(scroll->value(), 40);
        QVERIFY(!w.inCard<SelectionBox>("shader_cache", "cardCheck")->isChecked());
        QCOMPARE(w.cardText("shader_cache", "cardSize"), formatByteSize(kJunkBytes));
        QCOMPARE(w.page()->card("shader_cache"), w.card("shader_cache"));
    }
};

QTEST_MAIN(TestCleanerPage)
#include "test_cleaner_page.moc"
