// The per-area scores and their mean as case tables, with the unknown-state rule.
#include "state/scores.h"

#include <QTest>

using namespace kelbrin;

namespace {

// With just the first argument this builds an item that counts towards the score. The flags or
// lowSpec take it out of the count, which the rows for excluded items rely on.
TweakItemPtr tweak(bool applied, TweakFlags flags = {}, bool lowSpec = false)
{
    auto item = std::make_shared<TweakItem>(QStringLiteral("t"), QString(), QString(), QString(),
        QString(), OptCategory::power, QString(), QString(), QString(), flags);
    item->isApplied = applied;
    item->isLowSpecDisabled = lowSpec;
    return item;
}

// Every item is a fresh object with the same id "t", so the expected scores depend on entries
// being counted one by one and not merged by id. tweaks(8, 12) gives 20 entries, the first 8
// applied.
TweakList tweaks(int applied, int notApplied)
{
    TweakList list;
    for (int i = 0; i < applied; ++i)
        list.append(tweak(true));
    for (int i = 0; i < notApplied; ++i)
        list.append(tweak(false));
    return list;
}

// Passing known = false keeps the given start type but marks it as not read, so a test can show
// that the type alone earns nothing.
ServiceItemPtr service(ServiceCategory category, ServiceStartType startType, bool known = true)
{
    auto item = std::make_shared<ServiceItem>(QStringLiteral("Svc"), QString(), QString(),
        QString(), QString(), QString(), QString(), category);
    item->startType = startType;
    item->stateKnown = known;
    return item;
}

ServiceList services(int disabledGeneral, int demand, int automatic = 0)
{
    ServiceList list;
    for (int i = 0; i < disabledGeneral; ++i)
        list.push_back(service(ServiceCategory::general, ServiceStartType::disabled));
    for (int i = 0; i < demand; ++i)
        list.push_back(service(ServiceCategory::general, ServiceStartType::demand));
    for (int i = 0; i < automatic; ++i)
        list.push_back(service(ServiceCategory::general, ServiceStartType::automatic));
    return list;
}

// One loop covers both groups: the first items up to applied are set, the rest are not.
// networkTweaks(1, 3) sets item 0 and leaves items 1 to 3 open.
NetworkTweakList networkTweaks(int applied, int notApplied)
{
    NetworkTweakList list;
    for (int i = 0; i < applied + notApplied; ++i) {
        auto item = std::make_shared<NetworkTweakItem>(QStringLiteral("n"), QString(), QString(),
            QString(), QString(), QStringLiteral("General"));
        item->applied = i < applied;
        list.push_back(item);
    }
    return list;
}

// isToggle decides which of the two states matters: toggle for switches, value for the rest. Both
// are passed every time, so rows fill the irrelevant one with {} or false.
AdapterPropertyItemPtr adapterProperty(
    const QString &id, bool isToggle, const QString &value, bool toggle, bool known = true)
{
    auto item = std::make_shared<AdapterPropertyItem>(
        id, QString(), QString(), QString(), QString(), std::nullopt, std::nullopt, isToggle);
    item->currentValue = value;
    item->toggleState = toggle;
    item->stateKnown = known;
    return item;
}

} // namespace

// addColumn and QFETCH carry these values as Qt meta-types. The macro has to stand at global
// scope, hence its place after the unnamed namespace is closed.
Q_DECLARE_METATYPE(TweakList)
Q_DECLARE_METATYPE(ServiceList)
Q_DECLARE_METATYPE(AdapterPropertyItemPtr)

class ScoresTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs a slot with the one of the same name plus _data and runs it once per row.
    // Renaming one of the two without the other breaks the pair.
    void roundsHalfAwayFromZeroAndClamps_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("score");
        QTest::newRow("half up") << 49.5 << 50;
        QTest::newRow("below half") << 49.49 << 49;
        QTest::newRow("above 100") << 101.3 << 100;
        QTest::newRow("negative") << -3.0 << 0;
        // 25 / 3 is the raw value behind the services row with three disabled and one on demand,
        // so both tables must agree on 8.
        QTest::newRow("8.33") << 25.0 / 3.0 << 8;
    }
    void roundsHalfAwayFromZeroAndClamps()
    {
        QFETCH(double, value);
        QFETCH(int, score);
        QCOMPARE(roundScore(value), score);
    }

    void tweakScore_data()
    {
        QTest::addColumn<TweakList>("list");
        QTest::addColumn<int>("score");
        QTest::newRow("empty") << TweakList {} << 100;
        // None of the three items is eligible, so the result is the 100 of an empty list. If they
        // were counted as open tweaks, the score would be 0.
        QTest::newRow("only actions, excluded, disabled on weak machines")
            << TweakList { tweak(false, { .isAction = true }),
                   tweak(false, { .excludeFromScore = true }), tweak(false, {}, true) }
            << 100;
        QTest::newRow("small list, plain percentage is not used: divisor 1") << tweaks(1, 4) << 100;
        QTest::newRow("small list, nothing applied") << tweaks(0, 5) << 0;
        // From the threshold + 2 upwards four items are forgiven: 8 / (20 - 4) = 50 %, where a
        // plain share would give 40.
        QTest::newRow("20 eligible, 8 applied") << tweaks(8, 12) << 50;
        QTest::newRow("100 with four still open") << tweaks(16, 4) << 100;
        QTest::newRow("at the threshold + 1: divisor 1")
            << tweaks(0, kTweakScoreThreshold + 1) << 0;
        // The expected 13 is 12.5 rounded up, which needs a divisor of 8 and so 12 items. Changing
        // the threshold constant therefore changes this expected score too.
        QTest::newRow("threshold + 2 uses n - 4")
            << tweaks(1, kTweakScoreThreshold + 1) << 13; // 1/8
        // The parentheses append the two items to the list first; without them they would be
        // streamed into the row as further columns. Counting both would give 8 / 18, or 44,
        // instead of 50.
        QTest::newRow("one-shot items do not count")
            << (tweaks(8, 12) << tweak(false, { .isAction = true }) << tweak(false, {}, true))
            << 50;
    }
    void tweakScore()
    {
        QFETCH(TweakList, list);
        QFETCH(int, score);
        // The namespace is spelled out because inside this class the plain name finds the test
        // slot, which hides the function under test.
        QCOMPARE(kelbrin::tweakScore(list), score);
    }

    void servicesScore_data()
    {
        QTest::addColumn<ServiceList>("list");
        QTest::addColumn<int>("score");
        QTest::newRow("empty") << ServiceList {} << 100;
        QTest::newRow("nothing disabled or on demand") << services(0, 0, 5) << 0;
        // A disabled general service weighs 8 and the sum is divided by 3, whatever the length of
        // the list: 38 * 8 / 3 = 101.33, cut to 100.
        QTest::newRow("38 disabled general: 101.3 clamps") << services(38, 0) << 100;
        // A service on demand weighs 1, so the sum is 3 * 8 + 1 = 25, and 25 / 3 = 8.33.
        QTest::newRow("3 disabled general + 1 demand: 8.33") << services(3, 1) << 8;
        QTest::newRow("weights by category")
            << ServiceList { service(ServiceCategory::caution, ServiceStartType::disabled),
                   service(ServiceCategory::enterprise, ServiceStartType::disabled),
                   service(ServiceCategory::security, ServiceStartType::disabled),
                   service(ServiceCategory::general, ServiceStartType::boot),
                   service(ServiceCategory::general, ServiceStartType::system) }
            << 2; // 7 / 3
        // With a known state the same two services would score 16 / 3, rounded to 5. The list is
        // not empty, so it does not get the 100 of an empty one either.
        QTest::newRow("unknown state counts for nothing")
            << ServiceList { service(ServiceCategory::general, ServiceStartType::disabled, false),
                   service(ServiceCategory::general, ServiceStartType::disabled, false) }
            << 0;
    }
    void servicesScore()
    {
        QFETCH(ServiceList, list);
        QFETCH(int, score);
        QCOMPARE(kelbrin::servicesScore(list), score);
    }

    void adapterPropertyOptimal_data()
    {
        QTest::addColumn<AdapterPropertyItemPtr>("item");
        QTest::addColumn<bool>("optimal");
        // A toggle is judged by its switch, and the empty value does not count against it.
        QTest::newRow("toggle on")
            << adapterProperty(QStringLiteral("disable_eee"), true, {}, true) << true;
        QTest::newRow("toggle off")
            << adapterProperty(QStringLiteral("disable_eee"), true, {}, false) << false;
        // For this id and the wol speed any non-empty text is optimal; the other value items need
        // a word that means disabled.
        QTest::newRow("max_speed any value") << adapterProperty(QStringLiteral("max_speed"), false,
            QStringLiteral("1 Gbps"), false) << true;
        QTest::newRow("max_speed empty")
            << adapterProperty(QStringLiteral("max_speed"), false, {}, false) << false;
        QTest::newRow("wol speed any text") << adapterProperty(
            QStringLiteral("wol_shutdown_speed"), false, QStringLiteral("x"), false)
                                            << true;
        QTest::newRow("wol speed empty")
            << adapterProperty(QStringLiteral("wol_shutdown_speed"), false, {}, false) << false;
        QTest::newRow("사용 안 함") << adapterProperty(
            QStringLiteral("interrupt_moderation"), false, QStringLiteral("사용 안 함"), false)
                                    << true;
        QTest::newRow("Disabled inside") << adapterProperty(
            QStringLiteral("flow_control"), false, QStringLiteral("Rx Disabled"), false)
                                         << true;
        QTest::newRow("비활성 inside") << adapterProperty(
            QStringLiteral("flow_control"), false, QStringLiteral("비활성화"), false)
                                       << true;
        // This text is also the beginning of the Korean "disabled" value above, so the match must
        // need the whole phrase and not just its first word.
        QTest::newRow("enabled value")
            << adapterProperty(QStringLiteral("flow_control"), false, QStringLiteral("사용"), false)
            << false;
        // The switch is on, yet the unknown state wins. The next row shows the same for a value
        // that would otherwise pass.
        QTest::newRow("unknown toggle")
            << adapterProperty(QStringLiteral("disable_eee"), true, {}, true, false) << false;
        QTest::newRow("unknown value") << adapterProperty(
            QStringLiteral("max_speed"), false, QStringLiteral("1 Gbps"), false, false)
                                       << false;
    }
    void adapterPropertyOptimal()
    {
        QFETCH(AdapterPropertyItemPtr, item);
        QFETCH(bool, optimal);
        QCOMPARE(isAdapterPropertyOptimal(*item), optimal);
    }

    void networkScore()
    {
        QCOMPARE(kelbrin::networkScore({}, {}), 100);
        // Four items: below the threshold, so the divisor is 1.
        QCOMPARE(kelbrin::networkScore(networkTweaks(0, 4), {}), 0);
        // One optimal item against a divisor of 1 already gives the full 100, although three are
        // still open.
        QCOMPARE(kelbrin::networkScore(networkTweaks(1, 3), {}), 100);
        // Twelve items: divisor 12 - 3 = 9; 6 optimal -> 66.67 -> 67.
        AdapterPropertyList properties { adapterProperty(
                                             QStringLiteral("disable_eee"), true, {}, true),
            adapterProperty(QStringLiteral("max_speed"), false, {}, false, false) };
        // Five applied tweaks and the one toggle make 6 optimal. The second property is unknown,
        // so it adds to the twelve items but not to the optimal ones.
        QCOMPARE(kelbrin::networkScore(networkTweaks(5, 5), properties), 67);
        // A machine whose adapter query failed does not read as optimised.
        AdapterPropertyList unknown { adapterProperty(
            QStringLiteral("wol_shutdown_speed"), false, QStringLiteral("x"), false, false) };
        // The unknown property still counts as an item, which keeps the list from scoring 100 as
        // an empty one does. Its text "x" would be optimal if the state were known.
        QCOMPARE(kelbrin::networkScore({}, unknown), 0);
    }

    void overallIsTheRoundedMean()
    {
        // 208 / 3 = 69.33, which rounds down to 69. The last two cases bracket the rounding point:
        // 1 / 3 gives 0 and 2 / 3 gives 1.
        QCOMPARE(kelbrin::overallScore(100, 100, 8), 69);
        QCOMPARE(kelbrin::overallScore(100, 100, 100), 100);
        QCOMPARE(kelbrin::overallScore(0, 0, 1), 0);
        QCOMPARE(kelbrin::overallScore(0, 0, 2), 1); // 0.67
    }
};

// The tests need no display, so a core application is enough. The class with Q_OBJECT lives in
// this source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(ScoresTest)
#include "test_scores.moc"
