// Widgets that copy what they painted once: over the colour beneath them they show the very
// pixels they showed when painted there each time, for every size, state and look.
#include "ui/controls/cached_background.h"
#include "ui/controls/icon_circle.h"

#include <QTest>

using namespace kelbrin;

namespace {

const QColor kBeneath(0x0C, 0x0B, 0x12);
const QColor kPanel(0x13, 0x11, 0x1C);
const QColor kDisabledPanel(0x40, 0x10, 0x10);

void fillWithBeneath(QWidget &window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kBeneath);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

// A rounded panel on a window filled with kBeneath, the panel copying its background over
// that colour or as a see-through copy; the window's pixels once the panel has `size` and
// `enabled` (the panel is drawn first as built, so a change has to reach the copy).
QImage windowWithPanel(bool overBeneath, QSize size, bool enabled)
{
    QWidget window;
    fillWithBeneath(window);
    window.resize(320, 200);
    auto *panel = new CachedWidget(&window);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setStyleSheet(QStringLiteral("QWidget#panel { background: #13111C; border: 1px solid "
                                        "#2B263E; border-radius: 16px; }"
                                        "QWidget#panel:disabled { background: #401010; }"));
    if (overBeneath)
        panel->setBackdrop(kBeneath);
    panel->setGeometry(10, 10, 200, 100);
    window.grab();
    panel->resize(size);
    panel->setEnabled(enabled);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A 38 px icon circle on a window filled with kBeneath, told that colour or not; the window's
// pixels once the circle shows `fill` and `glyph` (it is drawn first in another look).
QImage windowWithCircle(bool toldBeneath, const QColor &fill, const QColor &glyph)
{
    QWidget window;
    fillWithBeneath(window);
    window.resize(60, 60);
    auto *circle = new IconCircle(38, QStringLiteral("wifi"), &window);
    circle->move(11, 11);
    if (toldBeneath)
        circle->setBackdrop(kBeneath);
    circle->setColors(QColor(0x2A, 0x1C, 0x40), QColor(0xC0, 0x84, 0xFC));
    window.grab();
    circle->setColors(fill, glyph);
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class CachedBackgroundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coversItsPixelsOnlyOverAKnownColour()
    {
        QWidget window;
        auto *panel = new CachedWidget(&window);
        panel->setStyleSheet(QStringLiteral("background: #13111C; border-radius: 16px;"));
        window.grab(); // polished
        QVERIFY(!panel->testAttribute(Qt::WA_OpaquePaintEvent));
        panel->setBackdrop(kBeneath);
        QVERIFY(panel->testAttribute(Qt::WA_OpaquePaintEvent));
        panel->setStyleSheet(QStringLiteral("background: #13111C; border-radius: 12px;"));
        window.grab(); // polished again
        QVERIFY(panel->testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void showsWhatTheSeeThroughCopyShows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("as built") << QSize(200, 100) << true;
        QTest::newRow("grown") << QSize(280, 170) << true;
        QTest::newRow("shrunk") << QSize(120, 60) << true;
        QTest::newRow("disabled") << QSize(200, 100) << false;
    }
    void showsWhatTheSeeThroughCopyShows()
    {
        QFETCH(QSize, size);
        QFETCH(bool, enabled);
        const QImage seeThrough = windowWithPanel(false, size, enabled);
        const QImage opaque = windowWithPanel(true, size, enabled);
        // The panel as it is now: its fill inside, the colour beneath past its corner.
        const QPoint inside(10 + size.width() / 2, 10 + size.height() / 2);
        QCOMPARE(opaque.pixelColor(inside), enabled ? kPanel : kDisabledPanel);
        QCOMPARE(opaque.pixelColor(10, 10), kBeneath);
        QCOMPARE(opaque.pixelColor(10 + size.width() + 2, 10 + size.height() / 2), kBeneath);
        for (int y = 0; y < opaque.height(); ++y) {
            for (int x = 0; x < opaque.width(); ++x) {
                if (opaque.pixel(x, y) != seeThrough.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void iconCircleCopyShowsWhatPaintingThereShows_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("glyph");
        QTest::newRow("as first drawn") << QColor(0x2A, 0x1C, 0x40) << QColor(0xC0, 0x84, 0xFC);
        QTest::newRow("see-through fill") << QColor(16, 185, 129, 38) << QColor(16, 185, 129);
        QTest::newRow("grey") << QColor(0x24, 0x20, 0x36) << QColor(0x94, 0x90, 0xA5);
    }
    void iconCircleCopyShowsWhatPaintingThereShows()
    {
        QFETCH(QColor, fill);
        QFETCH(QColor, glyph);
        const QImage painted = windowWithCircle(false, fill, glyph);
        const QImage copied = windowWithCircle(true, fill, glyph);
        QCOMPARE(copied, painted);
        // The circle in its new look: its fill left of the glyph, the window past its edge.
        QVERIFY(copied.pixelColor(11 + 5, 30) != kBeneath);
        if (fill.alpha() == 255)
            QCOMPARE(copied.pixelColor(11 + 5, 30), fill);
        QCOMPARE(copied.pixelColor(5, 5), kBeneath);
    }
};

QTEST_MAIN(CachedBackgroundTest)
#include "test_cached_background.moc"
