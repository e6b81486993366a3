// runWithProgress with a clock that never sleeps: minimum, completion and hold times, a second
// tap while busy, a failing action and a card that goes away while its action runs.
#include "ui/cards/card_progress.h"
#include "ui/cards/testing/step_clock.h"

#include <QCoroSignal>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <stdexcept>

using namespace kelbrin;

namespace {

// An action that takes `ms` of fake time, or waits for `gate` to fire when given.
QCoro::Task<> takeTime(std::shared_ptr<StepClock> clock, int ms)
{
    clock->now += ms;
    co_return;
}

QCoro::Task<> waitForGate(QObject *gate)
{
    co_await qCoro(gate, &QObject::objectNameChanged);
}

QCoro::Task<> failAfter(std::shared_ptr<StepClock> clock, int ms)
{
    clock->now += ms;
    throw std::runtime_error("tool failed");
    co_return;
}

} // namespace

class CardProgressTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheStripForAtLeastTheMinimum_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("completion");
        QTest::addColumn<int>("hold");
        QTest::addColumn<int>("actionMs");
        QTest::addColumn<int>("expectedTotal");
        QTest::newRow("tweak card, instant action") << 400 << 100 << 50 << 0 << 550;
        QTest::newRow("tweak card, slow action") << 400 << 100 << 50 << 900 << 1050;
        QTest::newRow("other card, instant action") << 1500 << 250 << 150 << 0 << 1900;
        QTest::newRow("other card, exactly the minimum") << 1500 << 250 << 150 << 1500 << 1900;
    }

    void showsTheStripForAtLeastTheMinimum()
    {
        QFETCH(int, minimum);
        QFETCH(int, completion);
        QFETCH(int, hold);
        QFETCH(int, actionMs);
        QFETCH(int, expectedTotal);
        auto clock = std::make_shared<StepClock>();
        CardProgress progress(CardTimings { minimum, completion, hold }, nullptr, clock);
        const bool ran = QCoro::waitFor(
            progress.runWithProgress([clock, actionMs] { return takeTime(clock, actionMs); }));
        QVERIFY(ran);
        QCOMPARE(clock->now, qint64(expectedTotal));
        QVERIFY(!progress.cardBusy());
        QCOMPARE(progress.progress(), 0.0);
    }

    void secondTapWhileBusyIsIgnored()
    {
        auto clock = std::make_shared<StepClock>();
        CardProgress progress(kTweakCardTimings, nullptr, clock);
        QObject gate;
        int runs = 0;
        auto first = progress.runWithProgress([&gate, &runs] {
            ++runs;
            return waitForGate(&gate);
        });
        QVERIFY(progress.cardBusy());
        const bool second = QCoro::waitFor(progress.runWithProgress([&runs, clock] {
            ++runs;
            return takeTime(clock, 0);
        }));
        QVERIFY(!second);
        QCOMPARE(runs, 1);
        gate.setObjectName(QStringLiteral("open"));
        QVERIFY(QCoro::waitFor(std::move(first)));
        QVERIFY(!progress.cardBusy());
    }

    void failingActionStillClearsTheBusyFlag()
    {
        auto clock = std::make_shared<StepClock>();
        CardProgress progress(kItemCardTimings, nullptr, clock);
        QTest::ignoreMessage(QtWarningMsg, "Card action failed: tool failed");
        QVERIFY(QCoro::waitFor(progress.runWithProgress([clock] { return failAfter(clock, 10); })));
        QVERIFY(!progress.cardBusy());
        QCOMPARE(clock->now, qint64(1900));
    }

    void cardGoneMidActionIsNotTouched()
    {
        auto clock = std::make_shared<StepClock>();
        auto *progress = new CardProgress(kItemCardTimings, nullptr, clock);
        QObject gate;
        auto run = progress->runWithProgress([&gate] { return waitForGate(&gate); });
        delete progress; // the list was rebuilt while the action ran
        gate.setObjectName(QStringLiteral("open"));
        QVERIFY(QCoro::waitFor(std::move(run)));
        QCOMPARE(clock->now, qint64(0)); // no waits after the card went away
    }

    void stripHasRoundEndsAndAGlow()
    {
        // A plain card 200 x 40 on a transparent ground, the strip half done.
        QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainterPath card;
        card.addRect(0, 0, 200, 40);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintProgressStrip(painter, card, 4, 0.5);
        painter.end();

        const QRgb bar = qRgb(0xC0, 0x84, 0xFC);
        QCOMPARE(image.pixel(50, 38), bar); // along the bar
        QCOMPARE(image.pixel(97, 37), bar);
        // The bar's end is rounded: its corner pixel is only partly covered.
        const QColor corner = image.pixelColor(99, 36);
        QVERIFY(corner.rgb() != bar);
        QVERIFY(corner.alpha() > 0);
        // The glow: strong just above the bar, fading out over about 6 px, in the bar's hue.
        const QColor near = image.pixelColor(50, 35);
        const QColor far = image.pixelColor(50, 30);
        QVERIFY(near.alphaF() > 0.3 && near.alphaF() < 0.8);
        QVERIFY(far.alphaF() < near.alphaF() / 3);
        QCOMPARE(image.pixelColor(50, 25).alpha(), 0);
        QVERIFY(qAbs(near.hue() - QColor(bar).hue()) <= 2);
        // Beyond the bar's end only the faint track (and the glow's fringe) is left.
        QVERIFY(image.pixelColor(150, 38).alphaF() < 0.3);
    }

    void progressRisesWhileTheActionRuns()
    {
        CardProgress progress(CardTimings { 200, 50, 20 });
        QObject gate;
        auto run = progress.runWithProgress([&gate] { return waitForGate(&gate); });
        QTRY_VERIFY(progress.progress() > 0.5);
        QVERIFY(progress.progress() <= 0.88);
        gate.setObjectName(QStringLiteral("open"));
        QVERIFY(QCoro::waitFor(std::move(run)));
        QCOMPARE(progress.progress(), 0.0);
    }
};

QTEST_GUILESS_MAIN(CardProgressTest)
#include "test_card_progress.moc"
