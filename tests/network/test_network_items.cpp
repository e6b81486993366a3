// The network records: their defaults, the language getters, the option labels and their
// text rows.
#include "network/network_catalogue.h"
#include "network/network_items.h"
#include "network/network_table_rows.h"

#include <QTest>

using namespace kelbrin;

namespace {

// Builds single records by hand and checks what they give back: their unread state, their texts
// and option labels for a language code, and the table rows made from them. The helpers give the
// records short made-up texts, so a result shows whether it came from the record itself or from a
// fixed translation found by its id. Texts and labels are tested from tables, where a _data
// function fills the rows for the test of the same name. Language codes are matched exactly, and
// the fallback differs: a missing Japanese or Chinese title gives English, a missing label gives
// Korean. The last test goes back to the real catalogues.
NetworkTweakItem makeTweak(const QString &id)
{
    return NetworkTweakItem(id, id + QStringLiteral(" 제목"), id + QStringLiteral(" title"),
        id + QStringLiteral(" 설명"), id + QStringLiteral(" desc"), QStringLiteral("Gaming"));
}

// Makes a choice record with two fixed Korean options. The English list is left to the caller,
// because optionLabels depends on whether it is there and whether it is as long as the Korean one.
AdapterPropertyItem makeChoice(std::optional<QStringList> optionsEn)
{
    return AdapterPropertyItem(QStringLiteral("flow_control"), QStringLiteral("흐름 제어"),
        QStringLiteral("Flow Control"), QStringLiteral("흐름 제어 설명"),
        QStringLiteral("Flow control desc"),
        QStringList { QStringLiteral("사용 안 함"), QStringLiteral("Rx/Tx 사용") },
        std::move(optionsEn), false, QStringLiteral("Rx/Tx 사용"));
}

// Makes a toggle, with both option lists absent. No current value is passed, so
// newRecordsAreUnread sees the default of that argument.
AdapterPropertyItem makeToggle()
{
    return AdapterPropertyItem(QStringLiteral("disable_eee"), QStringLiteral("EEE 끄기"),
        QStringLiteral("Disable EEE"), QStringLiteral("EEE 설명"), QStringLiteral("EEE desc"),
        std::nullopt, std::nullopt, true);
}

} // namespace

class NetworkItemsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // stateKnown stands beside applied and toggleState so that the false of a record nobody has
    // read yet can be told from a false that was read.
    void newRecordsAreUnread()
    {
        const NetworkTweakItem tweak = makeTweak(QStringLiteral("valorant_qos"));
        QCOMPARE(tweak.id, QStringLiteral("valorant_qos"));
        QCOMPARE(tweak.group, QStringLiteral("Gaming"));
        QCOMPARE(tweak.applied, false);
        QCOMPARE(tweak.stateKnown, false);

        const AdapterPropertyItem toggle = makeToggle();
        QVERIFY(toggle.isToggle);
        QVERIFY(!toggle.optionsKo && !toggle.optionsEn);
        QCOMPARE(toggle.currentValue, QString());
        QCOMPARE(toggle.toggleState, false);
        QCOMPARE(toggle.stateKnown, false);

        // A choice shows the value it was built with and still counts as unread: that value is a
        // starting label, not one read from an adapter.
        const AdapterPropertyItem choice = makeChoice(QStringList { "Disabled", "Rx/Tx Enabled" });
        QVERIFY(!choice.isToggle);
        QCOMPARE(choice.currentValue, QStringLiteral("Rx/Tx 사용"));
        QCOMPARE(choice.stateKnown, false);
    }

    void tweakTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");

        // The record in this row has "valorant_qos title" as its English title, so the expected
        // text can come only from the fixed entry for the id and the language.
        QTest::newRow("ja valorant")
            << "valorant_qos"
            << "ja" << QStringLiteral("VALORANT パケット優先転送 (QoS DSCP 46)")
            << QStringLiteral("VALORANT (VALORANT-Win64-Shipping.exe) "
                              "の通信パケットに最優先DSCP "
                              "46タグを付与し、回線混雑時の遅延やPingの急上昇を最小限に抑えます。");
        QTest::newRow("zh valorant")
            << "valorant_qos"
            << "zh" << QStringLiteral("无畏契约 (VALORANT) 数据包优先传输 (QoS DSCP 46)")
            << QStringLiteral("为无畏契约 (VALORANT-Win64-Shipping.exe) 游戏数据包赋予最高优先级 "
                              "DSCP 46 标签，防止网络波动与拥堵时的丢包和延迟突增。");
        QTest::newRow("ja overwatch")
            << "overwatch_qos"
            << "ja" << QStringLiteral("Overwatch パケット優先転送 (QoS DSCP 46)")
            << QStringLiteral("Overwatch (Overwatch.exe) "
                              "の通信パケットに最優先DSCP "
                              "46タグを付与し、回線混雑時の遅延やPingの急上昇を最小限に抑えます。");
        // net_tcp_nagle and net_network_throttling are not ids of the network catalogue, yet their
        // texts are found: the lookup goes by the id of the record, whether or not the catalogue
        // has it.
        QTest::newRow("zh nagle")
            << "net_tcp_nagle"
            << "zh" << QStringLiteral("禁用 TCP Nagle 算法")
            << QStringLiteral("消除游戏数据包延迟（TcpAckFrequency、TCPNoDelay）以提高响应速度。");
        QTest::newRow("ja throttling")
            << "net_network_throttling"
            << "ja" << QStringLiteral("ネットワーク スロットリング制限の解除")
            << QStringLiteral("非メディア通信時のネットワークパケット処理制限を無効化します。");
        QTest::newRow("zh throttling") << "net_network_throttling"
                                       << "zh" << QStringLiteral("解除网络节流限制")
                                       << QStringLiteral("禁用非媒体传输时的网络数据包限制。");
        // Without a Japanese or Chinese entry the record's own English text is used, not the
        // Korean one.
        for (const char *language : { "ja", "zh" }) {
            QTest::addRow("%s without entry", language)
                << "use_static_dns" << language << "use_static_dns title"
                << "use_static_dns desc";
        }
        // English comes from the record even for an id that has fixed translations in other
        // languages.
        QTest::newRow("en valorant") << "valorant_qos"
                                     << "en"
                                     << "valorant_qos title"
                                     << "valorant_qos desc";
        // Codes other than en, ja and zh give Korean, the empty one included. Case counts: "JA"
        // reaches neither the Japanese entry nor the English fallback. The quotes in the row name
        // keep the empty code visible in the test output.
        for (const char *language : { "ko", "EN", "JA", "fr", "" }) {
            QTest::addRow("'%s' valorant", language)
                << "valorant_qos" << language << QStringLiteral("valorant_qos 제목")
                << QStringLiteral("valorant_qos 설명");
        }
    }

    void tweakTexts()
    {
        // QFETCH finds a column by the name and type of the variable, so these must stay equal to
        // the addColumn calls.
        QFETCH(QString, id);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, description);
        const NetworkTweakItem tweak = makeTweak(id);
        QCOMPARE(tweak.localizedTitle(language), title);
        QCOMPARE(tweak.localizedDescription(language), description);
    }

    void adapterTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        // No adapter property has a Japanese or Chinese entry: English.
        QTest::newRow("ja") << "ja"
                            << "Disable EEE"
                            << "EEE desc";
        QTest::newRow("zh") << "zh"
                            << "Disable EEE"
                            << "EEE desc";
        QTest::newRow("en") << "en"
                            << "Disable EEE"
                            << "EEE desc";
        // An unknown code goes to Korean directly, while ja and zh above are known codes that lack
        // an entry and so go to English.
        for (const char *language : { "ko", "EN", "fr", "" })
            QTest::addRow("'%s'", language) << language << "EEE 끄기"
                                            << "EEE 설명";
    }

    void adapterTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, description);
        const AdapterPropertyItem property = makeToggle();
        QCOMPARE(property.localizedTitle(language), title);
        QCOMPARE(property.localizedDescription(language), description);
    }

    void optionLabels_data()
    {
        // A column of its own says whether there is an English list, because a QStringList can be
        // empty but not absent, and the record tells the two apart.
        QTest::addColumn<bool>("hasEnglish");
        QTest::addColumn<QStringList>("english");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");

        const QStringList ko { QStringLiteral("사용 안 함"), QStringLiteral("Rx/Tx 사용") };
        const QStringList en { QStringLiteral("Disabled"), QStringLiteral("Rx/Tx Enabled") };
        QTest::newRow("en") << true << en << "en" << en;
        // Japanese and Chinese get the Korean labels even though an English list of the right
        // length is there.
        for (const char *language : { "ko", "ja", "zh", "EN", "" })
            QTest::addRow("'%s'", language) << true << en << language << ko;
        // English labels count only when there are as many as Korean ones, here two. With one or
        // three the whole Korean list is returned, not a mix, so a position keeps pointing at the
        // same option.
        QTest::newRow("en, English shorter") << true << QStringList { "Disabled" } << "en" << ko;
        QTest::newRow("en, English longer")
            << true << QStringList { "Disabled", "Rx/Tx Enabled", "More" } << "en" << ko;
        QTest::newRow("en, English absent") << false << QStringList() << "en" << ko;
    }

    void optionLabels()
    {
        QFETCH(bool, hasEnglish);
        QFETCH(QStringList, english);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // With hasEnglish false the english column is ignored and the record gets no English list
        // at all.
        const AdapterPropertyItem property
            = makeChoice(hasEnglish ? std::optional<QStringList>(english) : std::nullopt);
        const std::optional<QStringList> labels = property.optionLabels(language);
        // Comes before the comparison because reading an optional that holds nothing is undefined;
        // a failed QVERIFY leaves the function here.
        QVERIFY(labels.has_value());
        QCOMPARE(*labels, expected);
    }

    // For a toggle the language makes no difference: the result is an absent optional and not an
    // empty list, so a caller has to test it before use.
    void noOptionsGiveNoLabels()
    {
        const AdapterPropertyItem property = makeToggle();
        for (const char *language : { "ko", "en", "ja", "zh", "EN", "" })
            QVERIFY(!property.optionLabels(QString::fromLatin1(language)).has_value());
    }

    void tableRows()
    {
        const NetworkTweakList tweaks { std::make_shared<NetworkTweakItem>(
            makeTweak(QStringLiteral("valorant_qos"))) };
        const QList<TextTableRow> tweakRows = networkTweakTableRows(tweaks);
        // One tweak gives two rows, with the title row first.
        QCOMPARE(tweakRows.size(), 2);
        QCOMPARE(tweakRows[0].table, QStringLiteral("network_tweaks"));
        QCOMPARE(tweakRows[0].key, QStringLiteral("valorant_qos.title"));
        QCOMPARE(tweakRows[0].ko, QStringLiteral("valorant_qos 제목"));
        QCOMPARE(tweakRows[0].en, QStringLiteral("valorant_qos title"));
        QCOMPARE(tweakRows[0].ja, QStringLiteral("VALORANT パケット優先転送 (QoS DSCP 46)"));
        QCOMPARE(
            tweakRows[0].zh, QStringLiteral("无畏契约 (VALORANT) 数据包优先传输 (QoS DSCP 46)"));

        const AdapterPropertyList properties { std::make_shared<AdapterPropertyItem>(makeToggle()),
            std::make_shared<AdapterPropertyItem>(
                makeChoice(QStringList { "Disabled", "Rx/Tx Enabled" })) };
        const QList<TextTableRow> rows = adapterPropertyTableRows(properties);
        // Two rows for the toggle and four for the choice, which has one more for each of its two
        // options. Index 5 is therefore the second option, and its key ends in 1 because options
        // are counted from 0.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].table, QStringLiteral("adapter_properties"));
        QCOMPARE(rows[0].key, QStringLiteral("disable_eee.title"));
        // A missing translation leaves no gap in the table: the cell holds the English fallback
        // that localizedTitle gives.
        QCOMPARE(rows[0].ja, QStringLiteral("Disable EEE"));
        QCOMPARE(rows[5].key, QStringLiteral("flow_control.option.1"));
        QCOMPARE(rows[5].ko, QStringLiteral("Rx/Tx 사용"));
        QCOMPARE(rows[5].en, QStringLiteral("Rx/Tx Enabled"));
        // Option rows follow the rule of optionLabels, so their Japanese and Chinese cells are
        // Korean, unlike the title cell above.
        QCOMPARE(rows[5].ja, QStringLiteral("Rx/Tx 사용"));
        QCOMPARE(rows[5].zh, QStringLiteral("Rx/Tx 사용"));
    }

    void cataloguesMakeNewUnreadRecords()
    {
        const NetworkTweakList tweaks = buildNetworkTweakCatalogue();
        const NetworkTweakList tweaksAgain = buildNetworkTweakCatalogue();
        QCOMPARE(tweaks.size(), tweaksAgain.size());
        // Shared pointers compare by address, so a record used in both lists is found without
        // writing to it.
        for (qsizetype i = 0; i < tweaks.size(); ++i)
            QVERIFY(tweaks[i] != tweaksAgain[i] && !tweaks[i]->stateKnown);
        const AdapterPropertyList properties = buildAdapterPropertyCatalogue();
        for (const AdapterPropertyItemPtr &property : properties)
            QVERIFY(!property->stateKnown);
    }
};

QTEST_GUILESS_MAIN(NetworkItemsTest)
#include "test_network_items.moc"
