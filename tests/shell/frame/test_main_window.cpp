// The main window frame: score bands, the page switch, language changes, toasts, the
// settings dialog's language choice, the rescan button and the latest-version mark.
#include "shell/app_root.h"
#include "shell/frame/score_band.h"
#include "shell/frame/settings_dialog.h"
#include "shell/frame/side_nav.h"
#include "shell/frame/toast.h"
#include "shell/main_window.h"
#include "state/main_window_state.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_window_manager.h"
#include "texts/ui_texts.h"
#include "ui/controls/dropdown_select.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace kelbrin;

namespace {

struct Frame {
    FakeProcessRunner runner;
    FakeWindowManager windowManager;
    std::unique_ptr<MainWindow> window;

    explicit Frame(bool latestConfirmed = true)
    {
        AppServices services;
        services.processRunner = &runner;
        services.windowManager = &windowManager;
        services.refreshMonitor = [](const UsageSink &) {};
        services.updateOutcome
            = latestConfirmed ? UpdateOutcome::LatestConfirmed : UpdateOutcome::Unconfirmed;
        window = std::make_unique<MainWindow>(
            services, [] { setCurrentLanguage(AppRoot::nextLanguage(currentLanguage())); });
        window->resize(1180, 780);
        window->show();
    }
    MainWindowState *state() const { return window->state(); }
    QString labelText(const QString &name) const
    {
        return window->findChild<QLabel *>(name)->text();
    }
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { setCurrentLanguage(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void scoreBands_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("label");
        QTest::newRow("100") << 100 << "Optimal";
        QTest::newRow("90") << 90 << "Great";
        QTest::newRow("89") << 89 << "Good";
        QTest::newRow("70") << 70 << "Good";
        QTest::newRow("69") << 69 << "Suboptimal";
        QTest::newRow("40") << 40 << "Suboptimal";
        QTest::newRow("39") << 39 << "Critical";
        QTest::newRow("0") << 0 << "Critical";
    }
    void scoreBands()
    {
        QFETCH(int, score);
        QFETCH(QString, label);
        QCOMPARE(scoreStatusLabel(score), label);
        Frame frame;
        frame.state()->storedOverallScore = score;
        frame.state()->notifyChanged();
        QCOMPARE(frame.labelText(QStringLiteral("scoreStatusLabel")), label);
        QCOMPARE(frame.labelText(QStringLiteral("overallScoreNumber")), QString::number(score));
    }

    void pageIndexShowsItsPage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("selectedItem");
        QTest::newRow("0") << 0 << "page-home" << 0;
        QTest::newRow("1") << 1 << "page-optimizer" << 1;
        QTest::newRow("2") << 2 << "page-cleaner" << 2;
        QTest::newRow("3") << 3 << "page-network" << 3;
        QTest::newRow("4") << 4 << "page-services" << 4;
        QTest::newRow("5") << 5 << "page-home" << -1;
        QTest::newRow("-1") << -1 << "page-home" << -1;
    }
    void pageIndexShowsItsPage()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        QFETCH(int, selectedItem);
        Frame frame;
        frame.state()->setPageIndex(index);
        QCOMPARE(frame.window->currentPage()->objectName(), page);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(frame.window->findChild<NavItem *>(QStringLiteral("navItem%1").arg(i))
                         ->isSelected(),
                i == selectedItem);
    }

    void navItemSwitchesThePage()
    {
        Frame frame;
        QTest::mouseClick(
            frame.window->findChild<NavItem *>(QStringLiteral("navItem3")), Qt::LeftButton);
        QCOMPARE(frame.state()->pageIndex, 3);
        QCOMPARE(frame.window->currentPage()->objectName(), QStringLiteral("page-network"));
    }

    void onlyTheSelectedNavItemShowsItsBackground()
    {
        Frame frame;
        auto *sideNav = frame.window->findChild<SideNav *>();
        const auto background = [sideNav](int index) {
            auto *item = sideNav->findChild<NavItem *>(QStringLiteral("navItem%1").arg(index));
            // Left of the icon, inside the rounded background.
            const QPoint point = item->mapTo(sideNav, QPoint(8, item->height() / 2));
            return sideNav->grab().toImage().pixelColor(point);
        };
        QTRY_COMPARE(background(0), colors::selectedChipFill);
        QCOMPARE(background(3), colors::surface);
        QTest::mouseClick(
            sideNav->findChild<NavItem *>(QStringLiteral("navItem3")), Qt::LeftButton);
        QTRY_COMPARE(background(3), colors::selectedChipFill);
        QTRY_COMPARE(background(0), colors::surface);
    }

    void languageChipRedrawsEveryVisibleText()
    {
        Frame frame;
        auto *chip = frame.window->findChild<QPushButton *>(QStringLiteral("languageChip"));
        auto *home = frame.window->findChild<NavItem *>(QStringLiteral("navItem0"));
        auto *rescan = frame.window->findChild<QPushButton *>(QStringLiteral("rescanButton"));
        QCOMPARE(chip->text(), QStringLiteral("EN"));
        QCOMPARE(home->text(), QStringLiteral("Home"));
        QCOMPARE(rescan->text(), QStringLiteral("Re-scan"));

        QTest::mouseClick(chip, Qt::LeftButton); // en -> ko
        QCOMPARE(currentLanguage(), QStringLiteral("ko"));
        QCOMPARE(chip->text(), QStringLiteral("KO"));
        QCOMPARE(home->text(), QStringLiteral("홈"));
        QCOMPARE(rescan->text(), translate("status_rescan"));
        QCOMPARE(frame.labelText(QStringLiteral("versionLabel")), QStringLiteral("버전 1.1.3"));
        QCOMPARE(frame.labelText(QStringLiteral("lastCheckLabel")),
            QStringLiteral("마지막 확인: ") + translate("home_live_monitoring")); // no sample yet

        setCurrentLanguage(QStringLiteral("zh"));
        QTest::mouseClick(chip, Qt::LeftButton); // zh -> en
        QCOMPARE(chip->text(), QStringLiteral("EN"));
        QCOMPARE(home->text(), QStringLiteral("Home"));
    }

    void oneToastAtATimeForThreeSeconds()
    {
        Frame frame;
        ToastHost *toast = frame.window->toastHost();
        frame.state()->showToast(QStringLiteral("first"));
        QTest::qWait(1500);
        frame.state()->showToast(QStringLiteral("second"));
        QCOMPARE(frame.window->findChildren<ToastHost *>().size(), 1);
        QVERIFY(toast->isShowing());
        QCOMPARE(toast->message(), QStringLiteral("second"));
        QTest::qWait(2000); // the first toast's 3 s are over; the second stays its own 3 s
        QVERIFY(toast->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!toast->isShowing(), 2000);
    }

    void aFailureToastShowsNoCheckMark()
    {
        Frame frame;
        ToastHost *toast = frame.window->toastHost();
        auto *icon = toast->findChild<QLabel *>(QStringLiteral("toastIcon"));
        const QString check = materialIcon(u"check_circle");
        QCOMPARE(icon->text(), check);
        frame.state()->showToast(QStringLiteral("Failed to apply."), ToastKind::failure);
        QCOMPARE(toast->message(), QStringLiteral("Failed to apply."));
        QCOMPARE(icon->text(), materialIcon(u"error_outline"));
        QVERIFY(icon->styleSheet().contains(u"#f43f5e"));
        // The next message that reports no failure has its check mark again.
        frame.state()->showToast(QStringLiteral("Applied."));
        QCOMPARE(icon->text(), check);
        QVERIFY(icon->styleSheet().contains(u"#c084fc"));
    }

    void toastCentresItsIconOnOneAndTwoLines_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << "Saved." << 1;
        QTest::newRow("two lines")
            << "System status and settings synchronized with every list on this machine." << 2;
    }
    void toastCentresItsIconOnOneAndTwoLines()
    {
        QFETCH(QString, message);
        QFETCH(int, lines);
        Frame frame;
        ToastHost *toast = frame.window->toastHost();
        frame.state()->showToast(message);
        auto *icon = toast->findChild<QLabel *>(QStringLiteral("toastIcon"));
        auto *text = toast->findChild<QLabel *>(QStringLiteral("toastText"));
        QTRY_VERIFY(text->isVisible());
        QCOMPARE(toast->width(), 360);
        // As tall as its wrapped text, with no line kept free.
        QCOMPARE(text->height(), text->heightForWidth(text->width()));
        const int lineHeight = text->fontMetrics().lineSpacing();
        QCOMPARE(text->height() >= 2 * lineHeight, lines == 2);
        QVERIFY(qAbs(icon->geometry().center().y() - text->geometry().center().y()) <= 1);
        // Equal space above and below the content.
        const int above = qMin(icon->y(), text->y());
        const int below
            = toast->height() - qMax(icon->geometry().bottom(), text->geometry().bottom()) - 1;
        QVERIFY(qAbs(above - below) <= 1);
    }

    void settingsDialogCurrentLanguageChangesNothing()
    {
        Frame frame;
        QSignalSpy changes(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged);
        QSignalSpy rebuilds(frame.state(), &MainWindowState::changed);
        ModalOverlay *overlay = showSettingsDialog(frame.window.get());
        auto *dialog = overlay->findChild<SettingsDialog *>();
        QCOMPARE(dialog->languageSelect()->width(), 150); // the shared control's own width
        applyLanguageChoice(QStringLiteral("en"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rebuilds.count(), 0);

        applyLanguageChoice(QStringLiteral("ja")); // the dialog and the window switch at once
        QCOMPARE(changes.count(), 1);
        QCOMPARE(dialog->languageSelect()->value(), QStringLiteral("ja"));
        QCOMPARE(frame.window->findChild<QPushButton *>(QStringLiteral("languageChip"))->text(),
            QStringLiteral("JA"));
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("settingsConfirm"))->text(),
            translate("btn_confirm"));
        QCOMPARE(frame.window->findChild<NavItem *>(QStringLiteral("navItem0"))->text(),
            QStringLiteral("ホーム"));
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(QStringLiteral("settingsConfirm")), Qt::LeftButton);
        QVERIFY(!ModalOverlay::topmost(frame.window.get()));
    }

    void rescanButtonShowsScanningAndIgnoresTaps()
    {
        Frame frame;
        auto *rescan = frame.window->findChild<QPushButton *>(QStringLiteral("rescanButton"));
        frame.state()->markRescanRunning();
        QCOMPARE(rescan->text(), QStringLiteral("Scanning..."));
        QSignalSpy toasts(frame.state(), &MainWindowState::toastRequested);
        QTest::mouseClick(rescan, Qt::LeftButton);
        QCOMPARE(toasts.count(), 0);
        frame.state()->finishRescan();
        QCOMPARE(rescan->text(), QStringLiteral("Re-scan"));
        QTest::mouseClick(rescan, Qt::LeftButton);
        QTRY_COMPARE(toasts.count(), 2); // started and finished
    }

    void latestVersionMarkNeedsAConfirmedCheck()
    {
        Frame confirmed(true);
        QVERIFY(confirmed.window->findChild<QWidget *>(QStringLiteral("latestVersionMark"))
                    ->isVisible());
        Frame failed(false);
        QVERIFY(
            !failed.window->findChild<QWidget *>(QStringLiteral("latestVersionMark"))->isVisible());
    }

    void titleBarDragsButHasNoDoubleClick()
    {
        Frame frame;
        auto *bar = frame.window->findChild<QWidget *>(QStringLiteral("titleBar"));
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(400, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(430, 22), bar->mapToGlobal(QPointF(430, 22)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(430, 22));
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(400, 20));
        QCOMPARE(frame.windowManager.calls, QStringList { QStringLiteral("startDragging") });
    }

    void windowButtonsReachTheWindowManager()
    {
        Frame frame;
        QTest::mouseClick(frame.window->findChild<QToolButton *>(QStringLiteral("minimizeButton")),
            Qt::LeftButton);
        QTest::mouseClick(
            frame.window->findChild<QToolButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
        QCOMPARE(frame.windowManager.calls,
            (QStringList { QStringLiteral("minimize"), QStringLiteral("close") }));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
