/*
 * Checks how a tweak record starts out, how its title and description are chosen for a language
 * code, and how categories are labelled and exported as table rows. Most tests are pairs in which
 * a data slot lists inputs with the expected text and the matching slot builds a fresh item and
 * compares, so no state passes between rows. The items hold Korean and English texts only, so
 * Japanese and Chinese results come from translations keyed by id or fall back to English. Unknown
 * codes, including "EN" in capitals, give Korean item texts but English low-spec notes and English
 * category labels.
 */
#include "optimizer/tweak_item.h"
#include "optimizer/tweak_table_rows.h"

#include <QTest>

using namespace kelbrin;
using namespace Qt::StringLiterals;

namespace {

// Leaves out the flags argument, so the defaults test can use it to see what an item is without
// flags. The id is the only input because it alone decides whether a translation is found.
TweakItem makeItem(const QString &id)
{
    return TweakItem(id, QStringLiteral(u"제목"), QStringLiteral("Title"), QStringLiteral(u"설명"),
        QStringLiteral("Description"), OptCategory::apps, QStringLiteral("apps"),
        QStringLiteral(u"앱"), QStringLiteral("Apps"));
}

// The default notes, expected when the machine is too weak and the item has no reason that applies
// to the language. They are held without the brackets, which withNote adds.
const QString jaLowSpec = QStringLiteral(u"システムの仕様が低いため無効化されたオプションです。");
const QString zhLowSpec = QStringLiteral(u"因系统配置限制已被禁用。");
const QString koLowSpec = QStringLiteral(u"사용자의 사양이 낮아 비활성화된 옵션입니다.");
const QString enLowSpec = QStringLiteral("Disabled due to low system specs.");

// Builds the expected low-spec text, with the note in brackets on its own line. For example,
// "Description" and "Less than 16 GB" give "Description", a line break, then "(※ Less than 16
// GB)".
QString withNote(const QString &base, const QString &reason)
{
    return base + QStringLiteral(u"\n(※ ") + reason + QLatin1Char(')');
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data, and runs it once for each row
// added there.
class TweakItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void constructionDefaults()
    {
        const TweakItem item = makeItem(QStringLiteral("power_plan"));
        QVERIFY(!item.isAction);
        QVERIFY(!item.excludeFromScore);
        QVERIFY(!item.isApplied);
        QVERIFY(!item.isBusy);
        QVERIFY(!item.isLowSpecDisabled);
        // The reasons start absent, not as empty strings; an absent reason is what selects the
        // default note.
        QVERIFY(!item.lowSpecReasonKo.has_value());
        QVERIFY(!item.lowSpecReasonOther.has_value());
        QCOMPARE(item.category, OptCategory::apps);
        QCOMPARE(item.groupKey, QStringLiteral("apps"));

        // The empty braces leave the texts blank, as only the two flags are checked here.
        const TweakItem action(QStringLiteral("run_sfc"), {}, {}, {}, {}, OptCategory::fix,
            QStringLiteral("sys_tools"), {}, {},
            TweakFlags { .isAction = true, .excludeFromScore = true });
        QVERIFY(action.isAction);
        QVERIFY(action.excludeFromScore);
    }

    // Both pointers refer to one object, so a change made through either is seen through the
    // other. If the second name held a copy of the item, its flag would stay false.
    void sharedRecordsSeeOneChange()
    {
        TweakItemPtr item = std::make_shared<TweakItem>(makeItem(QStringLiteral("game_mode")));
        const TweakItemPtr card = item;
        item->isApplied = true;
        QVERIFY(card->isApplied);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // This id has a translated title in both Japanese and Chinese.
        const QString bloat = QStringLiteral("delete_bloatware");
        // This id has neither, so its "ja" and "zh" rows expect the English title.
        const QString other = QStringLiteral("power_plan");
        // Keys of the translation maps that no catalogue entry carries still only match
        // their own id.
        const QString mapOnly = QStringLiteral("keyboard_response_opt");
        QTest::newRow("bloat ko") << bloat << "ko" << QStringLiteral(u"제목");
        // A plain C string streamed into a row is stored as a QString, so it matches the column
        // type without a conversion here.
        QTest::newRow("bloat en") << bloat << "en"
                                  << "Title";
        QTest::newRow("bloat ja") << bloat << "ja"
                                  << QStringLiteral(u"Windows 10 ブロートウェア削除（デフォルト）");
        QTest::newRow("bloat zh") << bloat << "zh"
                                  << QStringLiteral(u"删除 Windows 10 预装垃圾应用（默认）");
        // The code is compared with its case, so "EN" gets the Korean title although an English
        // one exists.
        QTest::newRow("bloat EN") << bloat << "EN" << QStringLiteral(u"제목");
        QTest::newRow("bloat empty") << bloat << "" << QStringLiteral(u"제목");
        QTest::newRow("other ko") << other << "ko" << QStringLiteral(u"제목");
        QTest::newRow("other en") << other << "en"
                                  << "Title";
        QTest::newRow("other ja") << other << "ja"
                                  << "Title";
        QTest::newRow("other zh") << other << "zh"
                                  << "Title";
        QTest::newRow("other EN") << other << "EN" << QStringLiteral(u"제목");
        QTest::newRow("other empty") << other << "" << QStringLiteral(u"제목");
        QTest::newRow("other fr") << other << "fr" << QStringLiteral(u"제목");
        QTest::newRow("ja-only key ja")
            << mapOnly << "ja" << QStringLiteral(u"キーボード応答速度の最適化");
        // The Japanese and Chinese translations are looked up separately: an id found for one
        // language can be missing for the other and then falls back to English.
        QTest::newRow("ja-only key zh") << mapOnly << "zh"
                                        << "Title";
    }
    void titles()
    {
        QFETCH(QString, id);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(makeItem(id).localizedTitle(language), expected);
    }

    void descriptions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("lowSpec");
        QTest::addColumn<QString>("reasonKo"); // empty: absent
        QTest::addColumn<QString>("reasonOther"); // empty: absent
        QTest::addColumn<QString>("expected");
        // As with the titles, one id has translated descriptions and the other does not. The
        // second also serves for the low-spec rows, where fallback text and note can differ in
        // language.
        const QString bloat = QStringLiteral("delete_bloatware");
        const QString other = QStringLiteral("memory_allotment");
        const QString ko = QStringLiteral(u"설명");
        const QString en = QStringLiteral("Description");
        const QString bloatJa = QStringLiteral(u"Windows10Debloaterの標準ブラックリストに基づき不要"
                                               u"なUWPアプリを一括アンインストールします。");
        const QString bloatZh
            = QStringLiteral(u"基于 Windows10Debloater 默认黑名单批量卸载冗余预装应用及赞助应用。");
        const QString rKo = QStringLiteral(u"메모리 16GB 미만");
        const QString rOther = QStringLiteral("Less than 16 GB");

        // Without the low-end flag the reasons never show.
        for (const char *code : { "ko", "en", "ja", "zh", "EN", "" }) {
            const QString language = QString::fromLatin1(code);
            // Repeats the fallback rule for an id without translations: "zh" gives "Description",
            // while "EN" and the empty code give "설명".
            const QString base = language == u"en"         ? en
                : (language == u"ja" || language == u"zh") ? en
                                                           : ko;
            // The reasons are filled in while the flag is false, so one leaking into the text
            // would fail the row. The quotes keep the name readable when the code is empty.
            QTest::addRow("plain other '%s'", code)
                << other << language << false << rKo << rOther << base;
        }
        QTest::newRow("plain bloat ja") << bloat << "ja" << false << ""
                                        << "" << bloatJa;
        QTest::newRow("plain bloat zh") << bloat << "zh" << false << ""
                                        << "" << bloatZh;
        // Having translations does not change the fallback: an unknown code still reads the Korean
        // text of the item, not a translated one.
        QTest::newRow("plain bloat EN") << bloat << "EN" << false << ""
                                        << "" << ko;

        // Low-end machine, no reasons: each language's default note.
        QTest::newRow("low ko default") << other << "ko" << true << ""
                                        << "" << withNote(ko, koLowSpec);
        QTest::newRow("low en default") << other << "en" << true << ""
                                        << "" << withNote(en, enLowSpec);
        QTest::newRow("low ja default") << other << "ja" << true << ""
                                        << "" << withNote(en, jaLowSpec);
        QTest::newRow("low zh default") << other << "zh" << true << ""
                                        << "" << withNote(en, zhLowSpec);
        // The two halves fall back differently here. The description becomes Korean and the note
        // English, so the result is "설명" followed by the English default note.
        QTest::newRow("low EN default") << other << "EN" << true << ""
                                        << "" << withNote(ko, enLowSpec);
        QTest::newRow("low empty default") << other << "" << true << ""
                                           << "" << withNote(ko, enLowSpec);
        QTest::newRow("low fr default") << other << "fr" << true << ""
                                        << "" << withNote(ko, enLowSpec);
        // Here both halves are Chinese, as the description has a translation and the note is the
        // Chinese default.
        QTest::newRow("low bloat zh default") << bloat << "zh" << true << ""
                                              << "" << withNote(bloatZh, zhLowSpec);

        // Low-end machine with both reasons.
        QTest::newRow("low ko reasons")
            << other << "ko" << true << rKo << rOther << withNote(ko, rKo);
        // A reason that applies replaces the default note; the two are never shown together.
        QTest::newRow("low en reasons")
            << other << "en" << true << rKo << rOther << withNote(en, rOther);
        // There is no separate Japanese or Chinese reason, so the general one is used as it stands
        // and the translated default note is dropped.
        QTest::newRow("low ja reasons")
            << other << "ja" << true << rKo << rOther << withNote(en, rOther);
        QTest::newRow("low zh reasons")
            << other << "zh" << true << rKo << rOther << withNote(en, rOther);
        // Only the exact code "ko" takes the Korean reason. "EN" reads the Korean description but
        // still gets the general reason.
        QTest::newRow("low EN reasons")
            << other << "EN" << true << rKo << rOther << withNote(ko, rOther);
        QTest::newRow("low empty reasons")
            << other << "" << true << rKo << rOther << withNote(ko, rOther);

        // Korean takes only its own reason; the others only the other reason.
        QTest::newRow("low ko other only")
            << other << "ko" << true << "" << rOther << withNote(ko, koLowSpec);
        // A Korean reason is not borrowed for English, which returns to its default note.
        QTest::newRow("low en ko only")
            << other << "en" << true << rKo << "" << withNote(en, enLowSpec);
    }
    void descriptions()
    {
        QFETCH(QString, id);
        QFETCH(QString, language);
        QFETCH(bool, lowSpec);
        QFETCH(QString, reasonKo);
        QFETCH(QString, reasonOther);
        QFETCH(QString, expected);
        TweakItem item = makeItem(id);
        item.isLowSpecDisabled = lowSpec;
        // An empty cell must leave the optional unset. Assigning it anyway would create a reason
        // that is present but blank, which is not the case these rows describe.
        if (!reasonKo.isEmpty())
            item.lowSpecReasonKo = reasonKo;
        if (!reasonOther.isEmpty())
            item.lowSpecReasonOther = reasonOther;
        QCOMPARE(item.localizedDescription(language), expected);
    }

    void categoryLabels_data()
    {
        QTest::addColumn<OptCategory>("category");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // The texts are ordered Korean, Japanese, Chinese, English, unlike the order in which the
        // rows are added below. All four are QStrings, so swapped initialisers would still compile
        // and only fail at run time.
        struct Row {
            OptCategory category;
            // Used only to name the test rows; the label under test depends on the category value.
            const char *name;
            QString ko, ja, zh, en;
        };
        // Lists the labels in full. A new category needs an entry here and another in the key list
        // of the last test.
        const Row rows[] = {
            { OptCategory::all, "all", u"전체"_s, u"すべて"_s, u"全部"_s, u"All"_s },
            { OptCategory::power, "power", u"전원 & 성능"_s, u"電源 & パフォーマンス"_s,
                u"电源 & 性能"_s, u"Power & Perf"_s },
            { OptCategory::memory, "memory", u"시스템 & 메모리"_s, u"システム & メモリ"_s,
                u"系统 & 内存"_s, u"System & Memory"_s },
            { OptCategory::input, "input", u"마우스 & 키보드"_s, u"マウス & キーボード"_s,
                u"鼠标 & 键盘"_s, u"Mouse & Keyboard"_s },
            { OptCategory::apps, "apps", u"백그라운드 & 앱"_s, u"バックグラウンド & アプリ"_s,
                u"后台 & 应用"_s, u"Apps & Bloat"_s },
            { OptCategory::privacy, "privacy", u"개인정보 & 기능"_s, u"プライバシー & 機能"_s,
                u"隐私 & 功能"_s, u"Privacy & Features"_s },
            { OptCategory::visual, "visual", u"시각 효과"_s, u"視覚効果"_s, u"视觉效果"_s,
                u"Visual FX"_s },
            { OptCategory::fix, "fix", u"오류 복구 & 설정"_s, u"エラー修復 & 設定"_s,
                u"故障修复 & 设置"_s, u"Repair & Settings"_s },
        };
        // Eight categories with seven codes each make 56 rows, and three of the seven codes expect
        // the English label.
        for (const Row &row : rows) {
            QTest::addRow("%s ko", row.name) << row.category << "ko" << row.ko;
            QTest::addRow("%s en", row.name) << row.category << "en" << row.en;
            QTest::addRow("%s ja", row.name) << row.category << "ja" << row.ja;
            QTest::addRow("%s zh", row.name) << row.category << "zh" << row.zh;
            // Unlike the item getters, categories fall back to English.
            QTest::addRow("%s EN", row.name) << row.category << "EN" << row.en;
            QTest::addRow("%s empty", row.name) << row.category << "" << row.en;
            QTest::addRow("%s fr", row.name) << row.category << "fr" << row.en;
        }
    }
    void categoryLabels()
    {
        QFETCH(OptCategory, category);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The label comes from a free function that needs no item, so there is nothing to set up
        // first.
        QCOMPARE(optCategoryLabel(category, language), expected);
    }

    // The text form is the type name, a dot and the enumerator name. Three values are sampled,
    // including the first and the last of the category order.
    void categoryTextForm()
    {
        QCOMPARE(optCategoryText(OptCategory::all), QStringLiteral("OptCategory.all"));
        QCOMPARE(optCategoryText(OptCategory::visual), QStringLiteral("OptCategory.visual"));
        QCOMPARE(optCategoryText(OptCategory::fix), QStringLiteral("OptCategory.fix"));
    }

    void categoryRowsCoverEveryValueInOrder()
    {
        const QList<TextTableRow> rows = optCategoryTableRows();
        // Keys are gathered in the order the rows arrive, so the comparison at the end checks
        // order as well as content.
        QStringList keys;
        for (const TextTableRow &row : rows) {
            QCOMPARE(row.table, QStringLiteral("opt_categories"));
            // A category without a label in one of the languages would give a blank cell, so all
            // four must be filled.
            QVERIFY(
                !row.ko.isEmpty() && !row.en.isEmpty() && !row.ja.isEmpty() && !row.zh.isEmpty());
            keys << row.key;
        }
        // List equality covers length, content and order at once, so a missing, repeated or moved
        // category fails. The extra parentheses keep the preprocessor from reading the commas
        // inside the braces as macro arguments.
        QCOMPARE(keys,
            (QStringList {
                "all", "power", "memory", "input", "apps", "privacy", "visual", "fix" }));
    }
};

// The label checks need no window, so a core application is enough. The generated moc code must be
// included after the class it describes.
QTEST_GUILESS_MAIN(TweakItemTest)
#include "test_tweak_item.moc"
