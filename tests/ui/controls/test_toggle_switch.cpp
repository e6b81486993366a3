// The toggle switch on the offscreen platform: taps, cursor, and the knob that follows only the
// value its owner passes back.
#include "ui/controls/toggle_switch.h"

#include <QMouseEvent>
#include <QTest>

using namespace kelbrin;

namespace {

// Clicks real ToggleSwitch widgets with simulated mouse events and compares their value, knob
// position, colour blend and grabbed pixels. A tap only hands the opposite value to the handler;
// the test then plays the owner and calls setValue, which sends knobPosition and onBlend on their
// way to 0 or 1. Colours are checked by taking one pixel from a grabbed picture and comparing it,
// with some tolerance, to the two constants here.
const QColor kAccent(0xC0, 0x84, 0xFC);
const QColor kOffTrack(0x14, 0x12, 0x1F);

// Counts the presses that reach it.
class Surface : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// A pixel of the track beside the knob's far end.
QColor trackPixel(ToggleSwitch &toggle, bool knobOnRight)
{
    const QImage image = toggle.grab().toImage();
    const QRectF track = toggle.trackRect();
    // The sample lies 8 pixels in from the end the knob is not at, so the knob does not cover the
    // track colour. The caller must say where the knob rests.
    const qreal x = knobOnRight ? track.left() + 8 : track.right() - 8;
    return image.pixelColor(QPoint(int(x), int(track.center().y())));
}

bool near(const QColor &a, const QColor &b)
{
    // Each channel may be off by up to 5, which leaves room for rounding in painting: a red of 20
    // (0x14) matches 15 to 25. Alpha is not compared.
    return std::abs(a.red() - b.red()) < 6 && std::abs(a.green() - b.green()) < 6
        && std::abs(a.blue() - b.blue()) < 6;
}

} // namespace

class TestToggleSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutHandlerIgnoresTaps()
    {
        Surface surface;
        // The switch is a child of the surface, so a press it ignores travels on to the surface
        // and is counted there.
        auto *toggle = new ToggleSwitch(true, {}, &surface);
        surface.resize(100, 60);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QCOMPARE(toggle->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        QCOMPARE(toggle->value(), true);
        QCOMPARE(surface.presses, 1); // the tap goes on to what lies beneath
    }

    void tapReportsTheOppositeAndWaitsForTheOwner()
    {
        QList<bool> reported;
        ToggleSwitch toggle(true, [&reported](bool v) { reported << v; });
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QCOMPARE(toggle.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(toggle.sizeHint(), QSize(56, 36));

        QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
        QCOMPARE(reported, QList<bool> { false });
        // Longer than the knob's 200 ms run, so a knob that had set off without the owner would
        // have arrived by now.
        QTest::qWait(260);
        QCOMPARE(toggle.value(), true);
        QCOMPARE(toggle.knobPosition(), 1.0);

        toggle.setValue(false);
        QTRY_COMPARE_WITH_TIMEOUT(toggle.knobPosition(), 0.0, 1000);
        QCOMPARE(toggle.onBlend(), 0.0);
        // The value is now false, so the same tap reports true: the opposite is taken from the
        // value at the time of the tap.
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
        QCOMPARE(reported, (QList<bool> { false, true }));
    }

    void pressOutsideOrOtherButtonIsNoTap()
    {
        int calls = 0;
        ToggleSwitch toggle(false, [&calls](bool) { ++calls; });
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QTest::mouseClick(&toggle, Qt::RightButton, {}, toggle.rect().center());
        QTest::mousePress(&toggle, Qt::LeftButton, {}, toggle.rect().center());
        QTest::mouseRelease(&toggle, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(calls, 0);
    }

    void knobEasesOutOverTwoHundredMilliseconds()
    {
        ToggleSwitch toggle(false, [](bool) {});
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        toggle.setValue(true);
        // At 60 of 200 ms the linear blend is at 0.3, while ease-out-cubic is at 1 - 0.7³, about
        // 0.66.
        QTest::qWait(60);
        const qreal early = toggle.knobPosition();
        const qreal blend = toggle.onBlend();
        // Ease-out-cubic is well ahead of the linear colour blend early on.
        QVERIFY2(early > blend, qPrintable(QStringLiteral("%1 %2").arg(early).arg(blend)));
        QVERIFY(early > 0.0 && early < 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(toggle.knobPosition(), 1.0, 1000);
    }

    // A switch at rest is drawn once and then copied: each value and size keeps its own drawing.
    void restingSwitchesShowTheirOwnValueAtEverySize()
    {
        for (const QSize size : { QSize(56, 36), QSize(120, 90) }) {
            // True comes round again after false, so a drawing kept for one value and handed out
            // for the other would show.
            for (const bool value : { true, false, true }) {
                ToggleSwitch toggle(value, {});
                toggle.resize(size);
                QVERIFY2(near(trackPixel(toggle, value), value ? kAccent : kOffTrack),
                    qPrintable(QStringLiteral("%1x%2 %3")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(value)));
            }
        }
    }

    void colours()
    {
        ToggleSwitch toggle(true, [](bool) {});
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QVERIFY(near(trackPixel(toggle, true), kAccent));
        toggle.setValue(false);
        // Waits for the blend rather than the knob, since the blend decides the track colour.
        QTRY_COMPARE_WITH_TIMEOUT(toggle.onBlend(), 0.0, 1000);
        QVERIFY(near(trackPixel(toggle, false), kOffTrack));
    }
};

QTEST_MAIN(TestToggleSwitch)
#include "test_toggle_switch.moc"
