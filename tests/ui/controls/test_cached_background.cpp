// A widget that copies the background its style sheet gives it: over the colour beneath it,
// it shows the very pixels the see-through copy shows there, for every size and state.
#include "ui/controls/cached_background.h"

#include <QTest>

using namespace kelbrin;

namespace {

const QColor kBeneath(0x0C, 0x0B, 0x12);
const QColor kPanel(0x13, 0x11, 0x1C);
const QColor kDisabledPanel(0x40, 0x10, 0x10);

// A rounded panel on a window filled with kBeneath, the panel copying its background over
// that colour or as a see-through copy; the window's pixels once the panel has `size` and
// `enabled` (the panel is drawn first as built, so a change has to reach the copy).
QImage windowWithPanel(bool overBeneath, QSize size, bool enabled)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kBeneath);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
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
};

QTEST_MAIN(CachedBackgroundTest)
#include "test_cached_background.moc"
