// The tweaks' setting details: the hand-written table and the record built for other tweaks.
#include "optimizer/tweak_catalogue.h"
#include "optimizer/tweak_details.h"
#include "optimizer/tweak_item.h"

#include <QSet>
#include <QTest>

using namespace kelbrin;
using namespace Qt::StringLiterals;

namespace {

// The four codes the hand-written table serves. The first test compares its caution tally with a
// literal 4, so a new language must change that number as well as this list.
const QStringList kLanguages = { u"ko"_s, u"en"_s, u"ja"_s, u"zh"_s };

// The item carries Korean and English texts only, so a Japanese or Chinese description has to come
// from elsewhere or fall back. The rows for built records repeat these two descriptions literally
// and must change along with them.
TweakItem makeItem(const QString &id, bool isAction = false)
{
    return TweakItem(id, u"제목"_s, u"Title"_s, u"설명입니다."_s, u"A description."_s,
        OptCategory::visual, u"anim"_s, u"애니메이션"_s, u"Animations"_s,
        TweakFlags { .isAction = isAction });
}

// The recommendation a built record is expected to carry is the same sentence for toggles, actions
// and weak machines, and only the language changes it. It is spelled out here, so rewording the
// built text means editing both places.
const QString kRecommendationKo
    = u"시스템 성능과 반응 속도를 높이고 싶은 모든 사용자에게 추천합니다."_s;
const QString kRecommendationEn
    = u"Recommended for all users who want better overall system performance and responsiveness."_s;
const QString kRecommendationJa
    = u"システムのパフォーマンスと応答性を高めたいすべてのユーザーにおすすめです。"_s;
const QString kRecommendationZh = u"推荐给所有希望提升系统整体性能与响应速度的用户。"_s;
// Expected on a built record only when the item is an action. Toggles outside the table get an
// empty caution.
const QString kActionCautionKo
    = u"실행하면 바로 한 번 수행되는 작업입니다. 완료까지 시간이 걸릴 수 있으니 끝날 때까지 프로그램을 종료하지 마세요."_s;
const QString kActionCautionEn = u"This is a one-time action that runs as soon as you start it. It "
                                 u"may take a while; keep the program open until it finishes."_s;
const QString kActionCautionJa
    = u"実行するとすぐに一度だけ処理される操作です。完了まで時間がかかる場合があるため、終わるまでプログラムを閉じないでください。"_s;
const QString kActionCautionZh
    = u"这是一次性操作，点击运行后立即执行。完成可能需要一些时间，请在结束前不要关闭程序。"_s;

// Both ends of the range count. The walk goes over UTF-16 units, so a character above 0xFFFF is
// seen as two surrogates, which fall in none of the ranges used below. Empty text gives false.
bool hasIn(const QString &text, char16_t from, char16_t to)
{
    for (QChar c : text)
        if (c.unicode() >= from && c.unicode() <= to)
            return true;
    return false;
}
// Covers the precomposed Hangul syllables; a text made only of separate jamo would not count.
bool hasHangul(const QString &text)
{
    return hasIn(text, 0xAC00, 0xD7A3);
}
// One range spans the neighbouring Hiragana and Katakana blocks, so either script is enough.
bool hasKana(const QString &text)
{
    return hasIn(text, 0x3040, 0x30FF);
}
// These ideographs are shared by Chinese and Japanese, so a hit alone does not tell the two apart.
bool hasHan(const QString &text)
{
    return hasIn(text, 0x4E00, 0x9FFF);
}

// Each text of a record written in the language's script (catches a copied English cell).
bool inScript(const QString &text, const QString &language)
{
    // One matching character is enough, which lets Latin names and units such as "CPU" or "8GB"
    // stand inside a translated text.
    if (language == u"ko")
        return hasHangul(text);
    if (language == u"ja")
        return hasKana(text);
    // Kana must be absent as well, because a Japanese sentence pasted into the Chinese cell would
    // also contain Han characters.
    if (language == u"zh")
        return hasHan(text) && !hasKana(text);
    // Reached for "en": one character of the three other scripts fails the text. Empty text passes
    // here, so callers check for emptiness separately.
    return !hasHangul(text) && !hasKana(text) && !hasHan(text);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot with the same name before the suffix. Renaming one of a pair without the other
// breaks the link.
class TweakDetailsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyTableIdHasFourCompleteRecords()
    {
        const QStringList ids = tweakDetailsIds();
        // The size is pinned, so adding or removing a table record means updating this number on
        // purpose.
        QCOMPARE(ids.size(), 22);
        // The set drops repeated ids, so the sizes agree only when every id is unique.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        for (const QString &id : ids) {
            const TweakItem item = makeItem(id);
            int withCaution = 0;
            for (const QString &language : kLanguages) {
                const SettingDetails details = tweakDetails(item, language);
                // The label names the failing id and language. It needs a named variable because
                // constData() points into it and is used by several checks below.
                const QByteArray where = (id + u' ' + language).toUtf8();
                QVERIFY2(!details.what.trimmed().isEmpty(), where.constData());
                QVERIFY2(!details.recommendedFor.trimmed().isEmpty(), where.constData());
                // A built record takes its text from the item's description, so equality here
                // would mean the id missed the table.
                QVERIFY2(details.what != item.localizedDescription(language), where.constData());
                QVERIFY2(inScript(details.what, language), where.constData());
                QVERIFY2(inScript(details.recommendedFor, language), where.constData());
                // A caution is optional, so its script is checked only when there is one; an empty
                // Korean, Japanese or Chinese text would fail inScript.
                if (details.hasCaution()) {
                    ++withCaution;
                    QVERIFY2(inScript(details.caution, language), where.constData());
                }
            }
            // A caution exists in all four languages or in none. A tally of 3, for instance, means
            // one translation was left out.
            QVERIFY2(withCaution == 0 || withCaution == 4, qPrintable(id));
        }
    }

    void tableRecordsAreReturnedUnchanged_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("recommendedFor");
        QTest::addColumn<QString>("caution");

        // Adjacent literals are joined before the suffix applies, so where a sentence is split
        // does not matter, but the spaces at the split do.
        QTest::newRow("power_plan en")
            << u"power_plan"_s << u"en"_s
            << u"Activates the hidden Ultimate Performance power scheme, keeping CPU frequencies "
               u"at "
               u"max and disabling core parking."_s
            << u"Recommended for desktop gaming rigs, video editors, and heavy workstations "
               u"requiring peak uninterrupted performance."_s
            << u"On laptops, battery life will drain significantly faster with increased heat; use "
               u"only when plugged into AC power."_s;
        QTest::newRow("power_plan ko")
            << u"power_plan"_s << u"ko"_s
            << u"Windows의 숨겨진 최고 성능 전원 관리 옵션을 활성화하여 CPU 코어 파킹을 방지하고 "
               u"상시 최고 클럭을 유지합니다."_s
            << u"데스크톱 게이밍 PC, 영상 렌더링, 3D 작업 등 최대 연산 능력이 항시 필요한 "
               u"사용자에게 강력 추천합니다."_s
            << u"배터리로 구동되는 노트북의 경우 배터리 소모량이 대폭 증가하고 발열이 높아질 수 "
               u"있으므로 전원 어댑터 연결 시에만 사용을 권장합니다."_s;
        QTest::newRow("mouse_acceleration en keeps its inner quotes")
            << u"mouse_acceleration"_s << u"en"_s
            << u"Disables \"Enhance Pointer Precision\", preventing cursor speed from changing "
               u"based on how fast you physically move the mouse."_s
            << u"Highly recommended for FPS/RTS gamers and users seeking consistent 1:1 "
               u"muscle-memory mouse aim."_s
            << u"Casual users accustomed to pointer acceleration might feel the cursor moves "
               u"slower "
               u"at first."_s;
        // The empty QString in the last column stands for no caution and compares equal to an
        // empty caution.
        QTest::newRow("keyboard_optimization en has no caution")
            << u"keyboard_optimization"_s << u"en"_s
            << u"Tunes KeyboardDelay to 0 and KeyboardSpeed to maximum (31) to minimize key repeat "
               u"latency."_s
            << u"Ideal for rhythm, fighting, and competitive gamers, as well as fast typists "
               u"seeking instant key reaction."_s
            << QString();
    }

    void tableRecordsAreReturnedUnchanged()
    {
        QFETCH(QString, id);
        QFETCH(QString, language);
        QFETCH(QString, what);
        QFETCH(QString, recommendedFor);
        QFETCH(QString, caution);
        // A default toggle is enough, since the record is chosen by id and language. A failed
        // QCOMPARE leaves the slot, so a wrong first field hides the state of the other two.
        const SettingDetails details = tweakDetails(makeItem(id), language);
        QCOMPARE(details.what, what);
        QCOMPARE(details.recommendedFor, recommendedFor);
        QCOMPARE(details.caution, caution);
    }

    // Each caution is compared as a whole string, so changing a memory size or the wording in one
    // language has to be repeated in its row.
    void memoryCautionsNameTheProgramsOwnProtection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caution");
        QTest::newRow("ko") << u"ko"_s
                            << u"RAM이 8GB 이하인 저사양 PC의 경우 메모리 부족 경고가 발생할 수 "
                               u"있습니다 (Kelbrin가 16GB 미만 환경에서는 자동 보호)."_s;
        QTest::newRow("en") << u"en"_s
                            << u"Not recommended for low-spec PCs with 8GB or less RAM as it can "
                               u"exhaust available physical memory."_s;
        QTest::newRow("ja") << u"ja"_s
                            << u"搭載メモリが8GB以下の環境ではメモリ不足になるリスクがあります（"
                               u"Kelbrinが16GB未満の環境では自動制限）。"_s;
        QTest::newRow("zh") << u"zh"_s
                            << u"物理内存低于 8GB 的机器不建议开启，以免物理内存紧张（Kelbrin "
                               u"已自动在小于 16GB 环境下锁定保护）。"_s;
    }

    void memoryCautionsNameTheProgramsOwnProtection()
    {
        QFETCH(QString, language);
        QFETCH(QString, caution);
        QCOMPARE(tweakDetails(makeItem(u"memory_optimization"_s), language).caution, caution);
    }

    // The completeness test accepts a tally of either 0 or 4; this one pins the tally for this id
    // to 0.
    void keyboardOptimizationHasNoCautionInAnyLanguage()
    {
        for (const QString &language : kLanguages)
            QVERIFY(!tweakDetails(makeItem(u"keyboard_optimization"_s), language).hasCaution());
    }

    void tableIgnoresTheItemsOwnState()
    {
        // A table id gets its hand-written record whatever the item says about itself.
        TweakItem item = makeItem(u"power_plan"_s, true);
        // Together with the action flag above, this sets both properties that alter a built
        // record, so a leak of either into a table record would show.
        item.isLowSpecDisabled = true;
        const SettingDetails details = tweakDetails(item, u"ja"_s);
        // Kana proves the table was used: the item has no Japanese text, and a built record would
        // have answered with the English "A description."
        QVERIFY(hasKana(details.what));
        // This is how the low-spec note begins when it is appended to a description.
        QVERIFY(!details.what.contains(u"(※"));
        QVERIFY(details.hasCaution());
        // Having a caution is not proof enough, because an action outside the table gets one too.
        // It must also differ from the general action text.
        QVERIFY(details.caution != kActionCautionJa);
    }

    void otherTweaksGetABuiltRecord_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("isAction");
        QTest::addColumn<bool>("lowSpec");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("recommendedFor");
        QTest::addColumn<QString>("caution");

        // Copies of the descriptions in makeItem, which a built record passes through as its first
        // text.
        const QString ko = u"설명입니다."_s;
        const QString en = u"A description."_s;
        QTest::newRow("toggle ko") << u"fx_taskbar_anim"_s << false << false << u"ko"_s << ko
                                   << kRecommendationKo << QString();
        QTest::newRow("toggle en") << u"fx_taskbar_anim"_s << false << false << u"en"_s << en
                                   << kRecommendationEn << QString();
        // No Japanese or Chinese text for this id: the description falls back to English.
        QTest::newRow("toggle ja") << u"fx_taskbar_anim"_s << false << false << u"ja"_s << en
                                   << kRecommendationJa << QString();
        QTest::newRow("toggle zh") << u"fx_taskbar_anim"_s << false << false << u"zh"_s << en
                                   << kRecommendationZh << QString();
        // Being an action changes only the caution; the description and recommendation match the
        // toggle rows.
        QTest::newRow("action ko") << u"run_sfc"_s << true << false << u"ko"_s << ko
                                   << kRecommendationKo << kActionCautionKo;
        QTest::newRow("action en") << u"run_sfc"_s << true << false << u"en"_s << en
                                   << kRecommendationEn << kActionCautionEn;
        QTest::newRow("action ja") << u"run_dism"_s << true << false << u"ja"_s << en
                                   << kRecommendationJa << kActionCautionJa;
        QTest::newRow("action zh") << u"run_chkdsk"_s << true << false << u"zh"_s << en
                                   << kRecommendationZh << kActionCautionZh;
        // The note goes on a new line after the description. The caution stays empty, so a weak
        // machine alone does not bring a warning.
        QTest::newRow("weak machine ko")
            << u"memory_allotment"_s << false << true << u"ko"_s
            << ko + u"\n(※ 사용자의 사양이 낮아 비활성화된 옵션입니다.)"_s << kRecommendationKo
            << QString();
        QTest::newRow("weak machine en")
            << u"memory_allotment"_s << false << true << u"en"_s
            << en + u"\n(※ Disabled due to low system specs.)"_s << kRecommendationEn << QString();
        // The description and the note choose their language separately: the text falls back to
        // English while the note is in Chinese.
        QTest::newRow("weak machine zh")
            << u"memory_allotment"_s << false << true << u"zh"_s
            << en + u"\n(※ 因系统配置限制已被禁用。)"_s << kRecommendationZh << QString();

        // Codes other than the four never reach the table and read Korean.
        QTest::newRow("table id in fr")
            << u"power_plan"_s << false << false << u"fr"_s << ko << kRecommendationKo << QString();
        // Codes are matched with their case, so "EN" is not "en" and the table record for this id
        // is not used.
        QTest::newRow("table id in EN")
            << u"power_plan"_s << false << false << u"EN"_s << ko << kRecommendationKo << QString();
        QTest::newRow("table id in empty code")
            << u"game_bar"_s << false << false << u""_s << ko << kRecommendationKo << QString();
        QTest::newRow("action in fr") << u"run_sfc"_s << true << false << u"fr"_s << ko
                                      << kRecommendationKo << kActionCautionKo;
        // For an unknown code the description falls back to Korean but the note to English, giving
        // "설명입니다." followed by "(※ Disabled due to low system specs.)" on the next line.
        QTest::newRow("weak machine in fr: Korean text, English note")
            << u"memory_allotment"_s << false << true << u"fr"_s
            << ko + u"\n(※ Disabled due to low system specs.)"_s << kRecommendationKo << QString();
    }

    void otherTweaksGetABuiltRecord()
    {
        QFETCH(QString, id);
        QFETCH(bool, isAction);
        QFETCH(bool, lowSpec);
        QFETCH(QString, language);
        QFETCH(QString, what);
        QFETCH(QString, recommendedFor);
        QFETCH(QString, caution);
        TweakItem item = makeItem(id, isAction);
        // No low-spec reason is set on the item, so the rows expect the default note of each
        // language.
        item.isLowSpecDisabled = lowSpec;
        const SettingDetails details = tweakDetails(item, language);
        QCOMPARE(details.what, what);
        QCOMPARE(details.recommendedFor, recommendedFor);
        QCOMPARE(details.caution, caution);
        // hasCaution() must agree with the text itself, since callers use it to decide whether
        // there is a warning.
        QCOMPARE(details.hasCaution(), !caution.isEmpty());
    }

    // Records are looked up by id, so after a rename in the catalogue the old table id would match
    // no real tweak. This test catches that.
    void everyTableIdIsACatalogueEntry()
    {
        QSet<QString> catalogueIds;
        for (const TweakItemPtr &item : buildTweakCatalogue())
            catalogueIds.insert(item->id);
        for (const QString &id : tweakDetailsIds())
            QVERIFY2(catalogueIds.contains(id), qPrintable(id));
    }

    // Uses the real catalogue items, so an entry with a blank description fails here even though
    // the fixed item of the other tests would pass.
    void everyCatalogueEntryHasDetailsInEveryLanguage()
    {
        for (const TweakItemPtr &item : buildTweakCatalogue()) {
            // Table records follow their own caution rule, as keyboard_optimization without one
            // shows, so the check against isAction is limited to the rest.
            const bool inTable = tweakDetailsIds().contains(item->id);
            for (const QString &language : kLanguages) {
                const SettingDetails details = tweakDetails(*item, language);
                const QByteArray where = (item->id + u' ' + language).toUtf8();
                QVERIFY2(!details.what.trimmed().isEmpty(), where.constData());
                QVERIFY2(!details.recommendedFor.trimmed().isEmpty(), where.constData());
                // Outside the table, exactly the one-shot actions carry a caution.
                if (!inTable)
                    QVERIFY2(details.hasCaution() == item->isAction, where.constData());
            }
        }
    }

    void tableRowsMirrorTheRecords()
    {
        const QList<TextTableRow> rows = tweakDetailsTableRows();
        QHash<QString, TextTableRow> byKey;
        for (const TextTableRow &row : rows) {
            QCOMPARE(row.table, u"tweak_details"_s);
            // Must come before the insert, because QHash would silently replace the earlier row
            // and hide a duplicate key.
            QVERIFY2(!byKey.contains(row.key), qPrintable(row.key));
            byKey.insert(row.key, row);
        }
        // Counts the rows the records call for: three for power_plan, which has a caution, and two
        // for keyboard_optimization, which has none.
        qsizetype expected = 0;
        for (const QString &id : tweakDetailsIds()) {
            const TweakItem item = makeItem(id);
            // The member pointer lets one lambda check all three fields. A failed QCOMPARE returns
            // from the lambda only, so the failure is recorded and the loop goes on.
            const auto field = [&](const QString &name, QString SettingDetails::*member) {
                // Keys have the form "power_plan.what". For a missing key value() returns a
                // default-constructed row, so the gap shows up as a text mismatch.
                const TextTableRow row = byKey.value(id + u'.' + name);
                QCOMPARE(row.ko, tweakDetails(item, u"ko"_s).*member);
                QCOMPARE(row.en, tweakDetails(item, u"en"_s).*member);
                QCOMPARE(row.ja, tweakDetails(item, u"ja"_s).*member);
                QCOMPARE(row.zh, tweakDetails(item, u"zh"_s).*member);
            };
            field(u"what"_s, &SettingDetails::what);
            field(u"recommendedFor"_s, &SettingDetails::recommendedFor);
            expected += 2;
            // Asking in English is enough, because the first test requires a caution in all four
            // languages or none.
            if (tweakDetails(item, u"en"_s).hasCaution()) {
                field(u"caution"_s, &SettingDetails::caution);
                ++expected;
            } else {
                // A record without a caution has no row for it at all, not a row with empty cells.
                QVERIFY(!byKey.contains(id + u".caution"_s));
            }
        }
        // The lookups above find missing rows; the total also finds surplus ones, such as a row
        // for an id that is not in the table.
        QCOMPARE(rows.size(), expected);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below is required because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TweakDetailsTest)
#include "test_tweak_details.moc"
