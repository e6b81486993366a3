// The app in the runner's host window, started as the runner starts it: the theme reaches the
// dialogs on the overlay beside the root view (a thin scrollbar whose thumb shows while used), the
// services, network and cleaner lists keep their thumb in sight, one UI font follows the language
// without moving anything, and the window buttons stay in place when the main window takes over.
#include "main_window_host.h"
#include "network/network_catalogue.h"
#include "optimizer/tweak_catalogue.h"
#include "services/service_catalogue.h"
#include "shell/app_main.h"
#include "shell/app_root.h"
#include "shell/frame/side_nav.h"
#include "shell/main_window.h"
#include "shell/startup_screen.h"
#include "state/main_window_state.h"
#include "testing/fake_process_runner.h"
#include "texts/ui_texts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/icons/material_icon.h"
#include "ui/scrollbar_reveal.h"
#include "ui/theme.h"

#include <QCoroSignal>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace kelbrin;

namespace {

// Holds the start-up screen's update check until the test lets it finish.
class CheckGate : public QObject
{
    Q_OBJECT
public:
    bool held = false;
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

CheckGate *g_gate = nullptr;

QCoro::Task<UpdateOutcome> gatedCheck(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    if (g_gate && g_gate->held)
        co_await qCoro(g_gate, &CheckGate::opened);
    co_return UpdateOutcome::LatestConfirmed;
}

struct HostedApp {
    FakeProcessRunner runner;
    MainWindowHost host { QStringList() };

    HostedApp()
    {
        AppServices services;
        services.processRunner = &runner;
        services.refreshMonitor = [](const UsageSink &) {};
        services.updateCheck = gatedCheck;
        host.open([services](const EngineProject *project) -> QWidget * {
            return startApp(project, services);
        });
    }
    AppRoot *root() const { return qobject_cast<AppRoot *>(host.root()); }
    MainWindow *mainWindow() const { return root() ? root()->mainWindow() : nullptr; }
    QRect placeOf(const QWidget *widget) const
    {
        return QRect(widget->mapTo(&host, QPoint()), widget->size());
    }
};

bool isThumbColour(QColor c)
{
    // Light purple at half opacity over the dark dialog surface.
    return c.red() > 90 && c.red() < 130 && c.green() > 60 && c.green() < 100 && c.blue() > 125
        && c.blue() < 170;
}

} // namespace

class HostedAppTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { setCurrentLanguage(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void aDialogOnTheOverlayHasTheThinThemedScrollbar()
    {
        HostedApp app;
        QTRY_VERIFY(app.host.isVisible());
        QTRY_VERIFY(app.mainWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&app.host));

        auto *help = app.mainWindow()->findChild<QToolButton *>(QStringLiteral("helpButton"));
        QVERIFY(help);
        QTest::mouseClick(help, Qt::LeftButton);
        ModalOverlay *guide = ModalOverlay::topmost(&app.host);
        QVERIFY(guide);
        // The overlay covers the whole host window, beside the root view, not inside it.
        QCOMPARE(guide->parentWidget(), &app.host);
        QVERIFY(!app.host.root()->isAncestorOf(guide));

        auto *list = guide->findChild<QScrollArea *>();
        QVERIFY(list);
        QScrollBar *bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0); // the five steps do not fit: the list scrolls
        QCOMPARE(bar->width(), 6);

        const QPoint top = bar->mapTo(&app.host, QPoint(bar->width() / 2, 4));
        const QPoint first = bar->mapTo(&app.host, QPoint(bar->width() / 2, 0));
        auto colourAt
            = [&app](QPoint point) { return app.host.grab().toImage().pixelColor(point); };
        // Neither thumb nor track while the list is not used.
        QVERIFY2(!isThumbColour(colourAt(top)), qPrintable(colourAt(top).name()));

        // Scrolling shows the thumb; it starts at the very top of the bar: no arrow buttons.
        bar->setValue(1);
        bar->setValue(0);
        QVERIFY2(isThumbColour(colourAt(top)), qPrintable(colourAt(top).name()));
        QVERIFY2(isThumbColour(colourAt(first)), qPrintable(colourAt(first).name()));
        // A moment later it has gone again.
        QTRY_VERIFY_WITH_TIMEOUT(!isThumbColour(colourAt(top)), 3000);

        // The pointer on the bar shows it for as long as it stays there.
        QTest::mouseMove(bar, QPoint(bar->width() / 2, 10));
        QTRY_VERIFY(isThumbColour(colourAt(top)));
        QTest::qWait(ScrollBarReveal::kLingerMs + 300);
        QVERIFY(isThumbColour(colourAt(top)));
        QTest::mouseMove(guide->panel(), QPoint(20, 20));
        QTRY_VERIFY_WITH_TIMEOUT(!isThumbColour(colourAt(top)), 3000);
    }

    void listsThatKeepTheirThumbInSight_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("thumbAtRest");
        QTest::newRow("services") << 4 << "svcListArea" << true;
        QTest::newRow("network") << 3 << "netListArea" << true;
        QTest::newRow("cleaner") << 2 << "cleanCategoryScroll" << true;
        // The other lists show it only while used.
        QTest::newRow("optimizer") << 1 << "optListArea" << false;
    }

    void listsThatKeepTheirThumbInSight()
    {
        QFETCH(int, page);
        QFETCH(QString, list);
        QFETCH(bool, thumbAtRest);
        HostedApp app;
        QTRY_VERIFY(app.mainWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&app.host));
        MainWindowState *state = app.mainWindow()->state();
        // The catalogues as the start-up scan stores them.
        state->storeTweaks(buildTweakCatalogue(), false);
        state->storeServices(buildServiceCatalogue());
        state->storeNetworkItems(buildNetworkTweakCatalogue(), buildAdapterPropertyCatalogue());
        state->setPageIndex(page);
        auto *area = app.mainWindow()->findChild<QAbstractScrollArea *>(list);
        QVERIFY(area);
        QScrollBar *bar = area->verticalScrollBar();
        QTRY_VERIFY(area->isVisible() && bar->isVisible());
        QTRY_VERIFY(bar->maximum() > 0); // more than fits: the list scrolls
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->width(), 6);
        // Untouched for longer than a used bar lingers.
        QTest::qWait(ScrollBarReveal::kLingerMs + 300);
        const QPoint top = bar->mapTo(&app.host, QPoint(bar->width() / 2, 4));
        const QColor shown = app.host.grab().toImage().pixelColor(top);
        QVERIFY2(isThumbColour(shown) == thumbAtRest, qPrintable(shown.name()));
    }

    void oneFontFollowsTheLanguageAndNothingMoves()
    {
        HostedApp app;
        QTRY_VERIFY(app.mainWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&app.host));
        MainWindow *main = app.mainWindow();
        QTRY_VERIFY(main->isVisible());
        QCoreApplication::processEvents();
        const QList<QWidget *> watched { main->findChild<QWidget *>(QStringLiteral("navItem0")),
            main->findChild<QWidget *>(QStringLiteral("navItem4")),
            main->findChild<QWidget *>(QStringLiteral("scoreStatusLabel")),
            main->findChild<QWidget *>(QStringLiteral("overallScoreNumber")),
            main->findChild<QWidget *>(QStringLiteral("languageChip")),
            main->findChild<QWidget *>(QStringLiteral("rescanButton")) };
        for (QWidget *widget : watched)
            QVERIFY(widget);
        auto *status = main->findChild<QLabel *>(QStringLiteral("scoreStatusLabel"));
        auto *anIcon = main->findChild<QToolButton *>(QStringLiteral("minimizeButton"));
        QVERIFY(anIcon->property(kIconFontProperty).toBool());

        QList<QRect> before;
        for (QWidget *widget : watched)
            before << app.placeOf(widget);
        const QList<std::pair<QString, QString>> variants { { "ko", "Noto Sans CJK KR" },
            { "ja", "Noto Sans CJK JP" }, { "zh", "Noto Sans CJK SC" },
            { "en", "Noto Sans CJK KR" } };
        for (const auto &[language, family] : variants) {
            setCurrentLanguage(language);
            QCoreApplication::processEvents();
            QCOMPARE(uiFontFamilies(language).first(), family);
            QCOMPARE(QFontInfo(status->font()).family(), family);
            QCOMPARE(QFontInfo(anIcon->font()).family(), materialIconFont(16).family());
            for (qsizetype i = 0; i < watched.size(); ++i) {
                QCoreApplication::processEvents();
                const QRect now = app.placeOf(watched.at(i));
                // Texts of other widths may change a width, never a height or a line.
                QCOMPARE(now.top(), before.at(i).top());
                QCOMPARE(now.height(), before.at(i).height());
            }
        }
    }

    void windowButtonsStayInPlaceAtTheHandOver()
    {
        CheckGate gate;
        gate.held = true;
        g_gate = &gate;
        HostedApp app;
        QTRY_VERIFY(app.host.isVisible());
        StartupScreen *startup = app.root()->startupScreen();
        QVERIFY(startup);
        auto *title = startup->findChild<QLabel *>(QStringLiteral("titleDragAreaTitle"));
        QCOMPARE(title->font().weight(), QFont::Normal); // the default text style
        QTRY_VERIFY(startup->findChild<QToolButton *>(QStringLiteral("closeButton"))->isVisible());
        const QRect minimize
            = app.placeOf(startup->findChild<QToolButton *>(QStringLiteral("minimizeButton")));
        const QRect close
            = app.placeOf(startup->findChild<QToolButton *>(QStringLiteral("closeButton")));

        gate.open();
        QTRY_VERIFY(app.mainWindow() != nullptr);
        QTRY_VERIFY(app.mainWindow()->isVisible());
        g_gate = nullptr;
        QCOMPARE(app.placeOf(
                     app.mainWindow()->findChild<QToolButton *>(QStringLiteral("minimizeButton"))),
            minimize);
        QCOMPARE(
            app.placeOf(app.mainWindow()->findChild<QToolButton *>(QStringLiteral("closeButton"))),
            close);
        QCOMPARE(close.right(), app.host.width() - 1 - 6);
    }
};

QTEST_MAIN(HostedAppTest)
#include "test_hosted_app.moc"
