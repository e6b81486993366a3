// runWithProgress with a clock that never sleeps: minimum, completion and hold times, a second
// tap while busy, a failing action and a card that goes away while its action runs.
#include "ui/cards/card_progress.h"
#include "ui/cards/testing/step_clock.h"

#include <QCoroSignal>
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
