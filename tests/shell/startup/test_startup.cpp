// The root and the start-up screen: the language cycle, the window's preparation, the title's
// drag and double click, and the hand-over to the main window whatever the update check does.
#include "shell/app_main.h"
#include "shell/app_root.h"
#include "shell/frame/title_drag_area.h"
#include "shell/frame/toast.h"
#include "shell/main_window.h"
#include "shell/startup_screen.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_window_manager.h"
#include "texts/ui_texts.h"

#include <QCoroSignal>
#include <QLabel>
#include <QTest>
#include <stdexcept>

using namespace kelbrin;

namespace {

// Controls what the start-up screen's update check does, from the test.
class CheckControl : public QObject
{
    Q_OBJECT
public:
    QString mode; // "confirmed", "nothing", "refused", "throws", "held"
    // A copy of the callback the screen handed to the check, so a test can report progress itself,
    // even after that screen has been destroyed.
    ProgressCallback progress;
    // Wakes a check held on the signal. The check reads mode again once awake, so set the mode
    // wanted for its ending before calling this.
    void finish() { Q_EMIT finished(); }
Q_SIGNALS:
    void finished();
};

// Lets the free function below reach the control of the running test. It owns nothing: init()
// points it at the new control before each test.
CheckControl *g_check = nullptr;

// Stands in for the update check. It reports one progress text in every mode, then waits, throws
// or returns as the mode says. A mode it doesn't know, the empty one included, ends as
// Unconfirmed.
QCoro::Task<UpdateOutcome> controlledCheck(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    g_check->progress = onProgress;
    // Only this first test can suspend. The tests below run after the wake-up and see the mode as
    // it is then: "held" changed to "nothing" before finish() returns Unconfirmed.
    if (g_check->mode == u"held")
        co_await qCoro(g_check, &CheckControl::finished);
    if (g_check->mode == u"throws")
        throw std::runtime_error("escaped");
    if (g_check->mode == u"refused")
        co_return UpdateOutcome::InstallerRefused;
    co_return g_check->mode == u"confirmed" ? UpdateOutcome::LatestConfirmed
                                            : UpdateOutcome::Unconfirmed;
}

// The fakes are declared before root so that they are destroyed after it: the services carry plain
// pointers to them.
struct Root {
    FakeProcessRunner runner;
    FakeWindowManager windowManager;
    std::unique_ptr<AppRoot> root;

    Root()
    {
        AppServices services;
        services.processRunner = &runner;
        services.windowManager = &windowManager;
        services.refreshMonitor = [](const UsageSink &) {};
        services.updateCheck = controlledCheck;
        root = std::make_unique<AppRoot>(services);
        root->resize(1180, 780);
        // Shown because a child's isVisible() is true only while its ancestors are visible too,
        // and the latest-version mark is checked that way.
        root->show();
    }
};

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A fresh control per test: a signal awaited by a screen of an earlier test must not
        // wake it again.
        m_check = std::make_unique<CheckControl>();
        // Must follow the replacement above at once, since that has just deleted the control this
        // pointer named.
        g_check = m_check.get();
        // The expected texts are Korean, and the language is global: a language cycle test leaves
        // it on whatever it ended with.
        setCurrentLanguage(QStringLiteral("ko"));
    }

    void cycleLanguage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("en") << "en"
                            << "ko";
        QTest::newRow("ko") << "ko"
                            << "ja";
        QTest::newRow("ja") << "ja"
                            << "zh";
        QTest::newRow("zh") << "zh"
                            << "en";
        // A code outside the cycle goes to "en". The next row shows that case counts: "en" would
        // go to "ko", but "EN" is unknown and so gives "en".
        QTest::newRow("de") << "de"
                            << "en";
        QTest::newRow("EN") << "EN"
                            << "en";
        QTest::newRow("empty") << ""
                               << "en";
    }
    void cycleLanguage()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(AppRoot::nextLanguage(from), to);
        // Set before Root is built, because the check may read the mode as soon as the start-up
        // screen exists.
        m_check->mode = QStringLiteral("nothing");
        Root r;
        setCurrentLanguage(from);
        // The static function only maps one code to the next; this call must move the app's
        // current language by the same step.
        r.root->cycleLanguage();
        QCOMPARE(currentLanguage(), to);
    }

    void handsOverWhateverTheCheckDoes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("latestMark");
        QTest::addColumn<QString>("toast"); // the failure the main window opens with
        const QString refused = QStringLiteral(
            "업데이트를 설치하지 않았습니다. 받은 설치 프로그램이 검사를 통과하지 못했습니다.");
        // Only a confirmed latest version shows the mark. An exception from the check ends just
        // like a check that confirmed nothing.
        QTest::newRow("confirmed latest") << "confirmed" << true << QString();
        QTest::newRow("nothing confirmed") << "nothing" << false << QString();
        QTest::newRow("installer refused") << "refused" << false << refused;
        QTest::newRow("check throws") << "throws" << false << QString();
    }
    void handsOverWhateverTheCheckDoes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, latestMark);
        QFETCH(QString, toast);
        m_check->mode = mode;
        Root r;
        // The hand-over needs the event loop, so both conditions are polled: the main window must
        // exist and the start-up screen must be gone before anything else is read.
        QTRY_VERIFY(r.root->mainWindow());
        QTRY_VERIFY(!r.root->startupScreen());
        // The mark is looked up and used in every row, so it has to exist even when it isn't
        // shown: hidden, not left out.
        QCOMPARE(r.root->mainWindow()
                     ->findChild<QWidget *>(QStringLiteral("latestVersionMark"))
                     ->isVisible(),
            latestMark);
        // A refused installer is told as a failure when the main window opens, in the UI
        // language; every other end says nothing.
        const ToastHost *toastHost = r.root->mainWindow()->toastHost();
        QCOMPARE(toastHost->isShowing(), !toast.isEmpty());
        if (!toast.isEmpty()) {
            QCOMPARE(toastHost->message(), toast);
            QCOMPARE(toastHost->kind(), ToastKind::failure);
        }
    }

    void showsProgressThenDropsItOnceGone()
    {
        m_check->mode = QStringLiteral("held");
        Root r;
        // A QPointer turns null when its object is deleted, which is how the test sees the screen
        // go with the root.
        QPointer<StartupScreen> screen = r.root->startupScreen();
        QTRY_COMPARE(screen->statusText(), QStringLiteral("최신 버전 확인 중..."));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("startupStatus"))->text(),
            QStringLiteral("최신 버전 확인 중..."));
        m_check->progress(QStringLiteral("새로운 버전(v1.2.0) 다운로드 중... 40%"));
        // Compared without waiting: a progress call has to change the text before it returns.
        QCOMPARE(screen->statusText(), QStringLiteral("새로운 버전(v1.2.0) 다운로드 중... 40%"));
        r.root.reset(); // the window closed while the check ran
        QVERIFY(!screen);
        m_check->progress(QStringLiteral("late")); // dropped, nothing touched
        m_check->mode = QStringLiteral("nothing");
        m_check->finish();
        QTest::qWait(20); // the check completes into a screen that is gone
    }

    // The fake starts both maximized and minimized so that the two undo steps appear in the log.
    // The whole list is compared, so an extra, missing or reordered call fails.
    void windowIsPreparedOnce()
    {
        FakeWindowManager wm;
        wm.maximized = true;
        wm.minimized = true;
        QCoro::waitFor(prepareWindow(&wm));
        QCOMPARE(wm.calls,
            (QStringList { QStringLiteral("titleBarHidden=1"), QStringLiteral("unmaximize"),
                QStringLiteral("restore"), QStringLiteral("size"), QStringLiteral("center"),
                QStringLiteral("minimumSize"), QStringLiteral("maximumSize"),
                QStringLiteral("background"), QStringLiteral("skipTaskbar=0"),
                QStringLiteral("resizable=0"), QStringLiteral("show"), QStringLiteral("focus") }));
        QCOMPARE(wm.windowSize, QSize(1180, 780));
        // Minimum and maximum equal the size itself, which pins the window to 1180 by 780.
        QCOMPARE(wm.minimumSize, QSize(1180, 780));
        QCOMPARE(wm.maximumSize, QSize(1180, 780));
        QCOMPARE(wm.background.alpha(), 0);
    }

    void titleDragsAndToggles()
    {
        FakeWindowManager wm;
        TitleDragArea area(&wm);
        area.resize(400, 36);
        area.show();
        QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(50, 10));
        // A move 30 pixels right and 2 down from the press with the left button held. A move event
        // names no button of its own, hence NoButton beside LeftButton.
        QMouseEvent move(QEvent::MouseMove, QPointF(80, 12), area.mapToGlobal(QPointF(80, 12)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&area, &move);
        QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(80, 12));
        QCOMPARE(wm.calls, QStringList { QStringLiteral("startDragging") });

        // Empties the log so that the checks below see only the calls made from here on.
        wm.calls.clear();
        wm.fullScreen = true;
        QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(50, 10));
        QCoreApplication::sendEvent(&area, &move);
        QVERIFY(wm.calls.isEmpty()); // no drag while full screen

        // Full screen is still set here, and it stops the drag but not the double click. The first
        // one maximizes and the second undoes it.
        QTest::mouseDClick(&area, Qt::LeftButton, {}, QPoint(50, 10));
        QTest::mouseDClick(&area, Qt::LeftButton, {}, QPoint(50, 10));
        QCOMPARE(
            wm.calls, (QStringList { QStringLiteral("maximize"), QStringLiteral("unmaximize") }));
    }

private:
    // Owns the control until the next init(), so it outlives the Root local to each test and any
    // check still waiting on its signal.
    std::unique_ptr<CheckControl> m_check;
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
