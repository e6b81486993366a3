// The window manager over a real host window on the offscreen platform.
#include "host_window_manager.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace kelbrin;

namespace {

// Drives a HostWindowManager over a plain QWidget, then checks the manager's answers against the
// widget's own state. Each test makes the screen, the host and the manager in that order, so the
// locals go in reverse and the manager never outlives the screen it was given. The screen gives
// the same 1600 by 1000 area for any point, which makes the centred position predictable, and an
// event filter counts hides where a flag change must not cause one.
class FixedScreen final : public ScreenInfo
{
public:
    QRect availableGeometryAt(QPoint) const override { return QRect(0, 0, 1600, 1000); }
};

class HideCounter final : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++count;
        // False passes the event on, so counting does not change what the widget does.
        return false;
    }
};

} // namespace

class HostWindowManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void preparesTheFixedWindow()
    {
        FixedScreen screen;
        QWidget host;
        HostWindowManager wm(&host, screen);
        QCoro::waitFor(wm.waitUntilReadyToShow());
        wm.setTitleBarHidden(true);
        wm.setSize(QSize(1180, 780));
        // Centring comes after sizing because the position depends on the size.
        wm.center();
        wm.setMinimumSize(QSize(1180, 780));
        wm.setMaximumSize(QSize(1180, 780));
        wm.setSkipTaskbar(false);
        wm.setResizable(false);
        wm.show();
        wm.focus();

        QVERIFY(host.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!host.windowFlags().testFlag(Qt::Tool)); // in the taskbar
        QCOMPARE(host.size(), QSize(1180, 780));
        // (1600 - 1180) / 2 = 210 and (1000 - 780) / 2 = 110.
        QCOMPARE(host.pos(), QPoint(210, 110)); // centred on the screen's free area
        QCOMPARE(host.minimumSize(), QSize(1180, 780));
        QCOMPARE(host.maximumSize(), QSize(1180, 780));
        QVERIFY(!wm.isResizable());
        QVERIFY(wm.isVisible());
    }

    void windowStatesFollowTheRequests()
    {
        FixedScreen screen;
        QWidget host;
        HostWindowManager wm(&host, screen);
        wm.show();
        wm.maximize();
        QVERIFY(wm.isMaximized());
        wm.unmaximize();
        QVERIFY(!wm.isMaximized());
        wm.minimize();
        QVERIFY(wm.isMinimized());
        wm.restore();
        QVERIFY(!wm.isMinimized());
        wm.setFullScreen(true);
        QVERIFY(wm.isFullScreen());
        wm.setFullScreen(false);
        QVERIFY(!wm.isFullScreen());
        wm.setSkipTaskbar(true);
        QVERIFY(host.windowFlags().testFlag(Qt::Tool));
        QVERIFY(host.isVisible()); // a flag change keeps a shown window shown
        wm.close();
        QVERIFY(!host.isVisible());
    }

    // A shown window keeps its native window mapped while its flags change: hidden and shown
    // again at once, it can stay unmapped under a reparenting window manager.
    void flagsChangeInPlaceOnAShownWindow()
    {
        FixedScreen screen;
        QWidget host;
        HostWindowManager wm(&host, screen);
        wm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        HideCounter hides;
        // Installed once the window is exposed, so the count covers the flag changes alone.
        host.installEventFilter(&hides);

        wm.setTitleBarHidden(true);
        wm.setSkipTaskbar(false); // already a normal window: nothing to change
        wm.setSkipTaskbar(true);
        wm.setSkipTaskbar(false);

        // QWidget::setWindowFlags() hides a shown widget, so a count of zero rules out a change
        // made that way.
        QCOMPARE(hides.count, 0);
        QVERIFY(host.isVisible());
        QVERIFY(host.windowHandle()->isVisible());
        QVERIFY(host.windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(host.windowType(), Qt::Window);
        // Qt::Tool contains the Qt::Window bit, so testing that one flag would pass for a tool
        // window too; the masked type has to be compared whole.
        QCOMPARE(host.windowHandle()->flags() & Qt::WindowType_Mask, Qt::Window);
    }

    void aWaitingPreparationShowsTheWindowItself()
    {
        FixedScreen screen;
        QWidget host;
        HostWindowManager wm(&host, screen);
        QVERIFY(!wm.isShowPending());
        QCoro::waitFor(wm.waitUntilReadyToShow());
        // The preparation sets the pending mark and show() clears it; the host stays hidden in
        // between.
        QVERIFY(wm.isShowPending());
        wm.setTitleBarHidden(true);
        QVERIFY(!host.isVisible());
        wm.show();
        QVERIFY(!wm.isShowPending());
        QVERIFY(host.isVisible());
    }

    void aHostThatIsGoneIsIgnored()
    {
        FixedScreen screen;
        auto *host = new QWidget;
        HostWindowManager wm(host, screen);
        // The manager outlives its host here, so the calls below must do nothing, and size()
        // answers an invalid QSize.
        delete host;
        wm.show();
        wm.setSize(QSize(10, 10));
        wm.close();
        QVERIFY(!wm.isVisible());
        QCOMPARE(wm.size(), QSize());
    }
};

// QTEST_MAIN makes the QApplication that widgets need.
QTEST_MAIN(HostWindowManagerTest)
#include "test_host_window_manager.moc"
