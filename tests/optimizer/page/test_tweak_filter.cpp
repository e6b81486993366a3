// What the optimizer page lists: the filter and pending predicates, the group headers and the
// rows of headers and cards.
#include "optimizer/page/tweak_filter.h"

#include <QTest>

using namespace kelbrin;
using namespace Qt::StringLiterals;

namespace {

TweakItemPtr makeItem(const QString &id, OptCategory category, const QString &group,
    bool isAction = false, bool applied = false)
{
    auto item = std::make_shared<TweakItem>(id, u"한글 제목 "_s + id, u"Title "_s + id,
        u"한글 설명"_s, u"Describes "_s + id, category, group, u"그룹 "_s + group,
        u"Group "_s + group, TweakFlags { .isAction = isAction });
    item->isApplied = applied;
    return item;
}

} // namespace

Q_DECLARE_METATYPE(OptCategory)

class TweakFilterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pendingTweaks_data()
    {
        QTest::addColumn<bool>("isAction");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("pending");
        QTest::newRow("toggle not applied") << false << false << true;
        QTest::newRow("toggle applied") << false << true << false;
        QTest::newRow("one-shot") << true << false << false;
        QTest::newRow("one-shot marked applied") << true << true << false;
    }

    void pendingTweaks()
    {
        QFETCH(bool, isAction);
        QFETCH(bool, applied);
        QFETCH(bool, pending);
        const TweakItemPtr item
            = makeItem(u"x"_s, OptCategory::power, u"power"_s, isAction, applied);
        QCOMPARE(isPendingTweak(*item), pending);
    }

    void filter_data()
    {
        QTest::addColumn<OptCategory>("category");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("isAction");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("passes");

        const auto all = OptCategory::all;
        const auto power = OptCategory::power;
        const auto memory = OptCategory::memory;
        // The item under test is a power tweak "Title fast" / "Describes fast".
        QTest::newRow("everything open")
            << all << u"all"_s << QString() << u"en"_s << false << false << true;
        QTest::newRow("its category")
            << power << u"all"_s << QString() << u"en"_s << false << false << true;
        QTest::newRow("another category")
            << memory << u"all"_s << QString() << u"en"_s << false << true << false;
        QTest::newRow("another category, one-shot too")
            << memory << u"all"_s << QString() << u"en"_s << true << false << false;
        QTest::newRow("enabled, applied")
            << all << u"enabled"_s << QString() << u"en"_s << false << true << true;
        QTest::newRow("enabled, not applied")
            << all << u"enabled"_s << QString() << u"en"_s << false << false << false;
        QTest::newRow("disabled, applied")
            << all << u"disabled"_s << QString() << u"en"_s << false << true << false;
        QTest::newRow("disabled, not applied")
            << all << u"disabled"_s << QString() << u"en"_s << false << false << true;
        QTest::newRow("one-shot under enabled")
            << all << u"enabled"_s << QString() << u"en"_s << true << false << true;
        QTest::newRow("one-shot under disabled")
            << all << u"disabled"_s << QString() << u"en"_s << true << false << true;
        QTest::newRow("title, any case")
            << all << u"all"_s << u"TITLE F"_s << u"en"_s << false << false << true;
        QTest::newRow("description")
            << all << u"all"_s << u"describes"_s << u"en"_s << false << false << true;
        QTest::newRow("not in either")
            << all << u"all"_s << u"memory"_s << u"en"_s << false << false << false;
        QTest::newRow("only spaces, not trimmed")
            << all << u"all"_s << u"  "_s << u"en"_s << false << false << false;
        QTest::newRow("one space, as in the title")
            << all << u"all"_s << u" "_s << u"en"_s << false << false << true;
        QTest::newRow("Korean text in ko")
            << all << u"all"_s << u"한글 제목"_s << u"ko"_s << false << false << true;
        QTest::newRow("Korean text in en")
            << all << u"all"_s << u"한글 제목"_s << u"en"_s << false << false << false;
        QTest::newRow("English text in ja without a translation")
            << all << u"all"_s << u"title fast"_s << u"ja"_s << false << false << true;
        QTest::newRow("category before search")
            << memory << u"all"_s << u"title"_s << u"en"_s << false << false << false;
    }

    void filter()
    {
        QFETCH(OptCategory, category);
        QFETCH(QString, status);
        QFETCH(QString, search);
        QFETCH(QString, language);
        QFETCH(bool, isAction);
        QFETCH(bool, applied);
        QFETCH(bool, passes);
        const TweakItemPtr item
            = makeItem(u"fast"_s, OptCategory::power, u"power"_s, isAction, applied);
        QCOMPARE(matchesTweakFilter(*item, { category, status, search, language }), passes);
    }

    void searchIncludesTheNoteOnATooWeakMachine()
    {
        const TweakItemPtr item = makeItem(u"fast"_s, OptCategory::memory, u"memory"_s);
        item->isLowSpecDisabled = true;
        item->lowSpecReasonOther = u"Needs 16 GB of RAM."_s;
        QVERIFY(matchesTweakFilter(*item, { OptCategory::all, u"all"_s, u"16 gb"_s, u"en"_s }));
    }

    void groupTitles_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("ja map") << u"power"_s << u"ja"_s << u"電源 & パフォーマンス"_s;
        QTest::newRow("zh map") << u"bloatware"_s << u"zh"_s << u"预装软件 (Bloatware)"_s;
        QTest::newRow("ja without entry") << u"mouse"_s << u"ja"_s << u"Group mouse"_s;
        QTest::newRow("zh without entry") << u"sys_tools"_s << u"zh"_s << u"Group sys_tools"_s;
        QTest::newRow("en") << u"explorer_ui"_s << u"en"_s << u"Group explorer_ui"_s;
        QTest::newRow("ko") << u"power"_s << u"ko"_s << u"그룹 power"_s;
        QTest::newRow("other code is Korean") << u"power"_s << u"de"_s << u"그룹 power"_s;
        QTest::newRow("upper case is not Japanese") << u"power"_s << u"JA"_s << u"그룹 power"_s;
    }

    void groupTitles()
    {
        QFETCH(QString, group);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QCOMPARE(tweakGroupTitle(*makeItem(u"x"_s, OptCategory::power, group), language), title);
    }

    void headerRepeatsWhenItsGroupComesBack()
    {
        const TweakList items { makeItem(u"a1"_s, OptCategory::power, u"a"_s),
            makeItem(u"a2"_s, OptCategory::power, u"a"_s),
            makeItem(u"b1"_s, OptCategory::memory, u"b"_s),
            makeItem(u"a3"_s, OptCategory::power, u"a"_s) };
        const QList<TweakListRow> rows = buildTweakRows(items);
        QStringList shape;
        for (const TweakListRow &row : rows)
            shape << (row.isHeader ? (row.gapBefore ? u"gap+"_s : QString()) + row.key : row.key);
        QCOMPARE(shape,
            QStringList(
                { u"a#0"_s, u"a1"_s, u"a2"_s, u"gap+b#0"_s, u"b1"_s, u"gap+a#1"_s, u"a3"_s }));
        // A header stands over the first card of its run.
        QCOMPARE(rows[5].item, items[3]);
    }

    void filteredOutGroupGetsNoHeader()
    {
        const TweakList items { makeItem(u"a1"_s, OptCategory::power, u"a"_s),
            makeItem(u"b1"_s, OptCategory::memory, u"b"_s),
            makeItem(u"a2"_s, OptCategory::power, u"a"_s) };
        const TweakList filtered
            = filterTweaks(items, { OptCategory::power, u"all"_s, QString(), u"en"_s });
        QStringList keys;
        for (const TweakListRow &row : buildTweakRows(filtered))
            keys << row.key;
        QCOMPARE(keys, QStringList({ u"a#0"_s, u"a1"_s, u"a2"_s }));
    }
};

QTEST_GUILESS_MAIN(TweakFilterTest)
#include "test_tweak_filter.moc"
