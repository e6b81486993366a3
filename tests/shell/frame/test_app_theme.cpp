// The theme reaches what lies outside the root view: a dialog opened through the side
// navigation sits on the overlay of the runner's host window and still has the thin themed
// scrollbar.
#include "app_main.h"
#include "app_root.h"
#include "dialogs/modal_overlay.h"
#include "fake_process_runner.h"
#include "main_window.h"
#include "main_window_host.h"
#include "texts/ui_texts.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace kelbrin;

namespace {

QCoro::Task<bool> upToDate(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    co_return true;
}

// The app started in the runner's host window as the runner starts it.
struct HostedApp {
    FakeProcessRunner runner;
    MainWindowHost host { QStringList() };

    HostedApp()
    {
        AppServices services;
        services.processRunner = &runner;
        services.refreshMonitor = [](const UsageSink &) {};
        services.updateCheck = upToDate;
        host.open([services](const EngineProject *project) -> QWidget * {
            return startApp(project, services);
        });
    }
    MainWindow *mainWindow() const
    {
        auto *root = qobject_cast<AppRoot *>(host.root());
        return root ? root->mainWindow() : nullptr;
    }
};

bool isThumbColour(QColor c)
{
    // Light purple at half opacity over the dark dialog surface.
    return c.red() > 90 && c.red() < 130 && c.green() > 60 && c.green() < 100 && c.blue() > 125
        && c.blue() < 170;
}

} // namespace

class AppThemeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setCurrentLanguage(QStringLiteral("en")); }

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

        const QImage window = app.host.grab().toImage();
        const QPoint top = bar->mapTo(&app.host, QPoint(bar->width() / 2, 4));
        QVERIFY2(isThumbColour(window.pixelColor(top)), qPrintable(window.pixelColor(top).name()));
        // No arrow buttons: the thumb starts at the very top of the bar.
        const QPoint first = bar->mapTo(&app.host, QPoint(bar->width() / 2, 0));
        QVERIFY2(
            isThumbColour(window.pixelColor(first)), qPrintable(window.pixelColor(first).name()));
    }
};

QTEST_MAIN(AppThemeTest)
#include "test_app_theme.moc"
