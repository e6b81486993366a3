// The two network catalogues: order, groups, options and initial values, fresh records on
// every call, and ids that the engines and the state queries all know.
#include "network/adapter_keywords.h"
#include "network/engine/adapter_property_engine.h"
#include "network/engine/network_state_queries.h"
#include "network/engine/network_tweak_engine.h"
#include "network/network_catalogue.h"

#include <QSet>
#include <QTest>

using namespace kelbrin;

// Builds both catalogues and compares them position by position with literal lists of ids, so the
// order of the entries is part of what is checked. The catalogue ids are then handed to the script
// builders and looked up in the text of the query scripts, which ties each record to the code that
// sets and reads it. Scripts are only compared as text, not run. Each test builds its own lists
// and shares nothing with the others. Adding or moving an entry means changing the expected lists,
// the sizes and the index conditions together.
class NetworkCatalogueTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tweakCatalogueOrderAndGroups()
    {
        const NetworkTweakList tweaks = buildNetworkTweakCatalogue();
        // Ends the test before the loop when the size differs, since ids[i] would run past the
        // nine expected ids in a longer catalogue.
        QCOMPARE(tweaks.size(), 9);
        const QStringList ids { "disable_qos_limit", "disable_network_throttling",
            "enable_tcp_ack_frequency", "disable_tcp_del_ack_ticks", "enable_tcp_nodelay",
            "use_static_dns", "network_ttl_mtu_opt", "valorant_qos", "overwatch_qos" };
        for (qsizetype i = 0; i < tweaks.size(); ++i) {
            const NetworkTweakItem &tweak = *tweaks[i];
            QCOMPARE(tweak.id, ids[i]);
            // Positions 0, 5 and 6 are disable_qos_limit, use_static_dns and network_ttl_mtu_opt;
            // the other six must be in Gaming. An entry put in before one of them shifts these
            // numbers.
            const bool general = i == 0 || i == 5 || i == 6;
            QCOMPARE(tweak.group, general ? QStringLiteral("General") : QStringLiteral("Gaming"));
            QVERIFY(!tweak.applied);
            QVERIFY(!tweak.stateKnown);
            // White space alone does not count as a text. The message carries the id, so a failure
            // names the tweak but not which of the four texts is blank.
            for (const QString &text :
                { tweak.titleKo, tweak.titleEn, tweak.descriptionKo, tweak.descriptionEn })
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(tweak.id));
        }
        QCOMPARE(tweaks[0]->titleKo, QStringLiteral("QoS 대역폭 제한 비활성화"));
        QCOMPARE(tweaks[4]->titleKo, QStringLiteral("TCP NoDelay 최적화"));
        QCOMPARE(tweaks[5]->titleKo, QStringLiteral("고정 DNS 서버 사용"));
        // The fixed Japanese texts reach the catalogue's own entries.
        QCOMPARE(tweaks[7]->localizedTitle(u"ja"),
            QStringLiteral("VALORANT パケット優先転送 (QoS DSCP 46)"));
    }

    void everyTweakHasScriptsAndIsRead()
    {
        const QString query = networkTweakQueryScript();
        for (const NetworkTweakItemPtr &tweak : buildNetworkTweakCatalogue()) {
            // Both directions are asked for, because a tweak with a script for only one of them
            // could be turned on but not back off, or the reverse.
            QVERIFY2(networkTweakScript(tweak->id, true), qPrintable(tweak->id));
            QVERIFY2(networkTweakScript(tweak->id, false), qPrintable(tweak->id));
            // The quotes belong to the search, so an id that is merely a piece of a longer word in
            // the script does not count as found.
            QVERIFY2(query.contains(QLatin1Char('\'') + tweak->id + QLatin1Char('\'')),
                qPrintable(tweak->id));
        }
    }

    void adapterCatalogueOptionsAndInitialValues()
    {
        const AdapterPropertyList properties = buildAdapterPropertyCatalogue();
        QCOMPARE(properties.size(), 10);
        const QStringList ids { "max_speed", "ipv4_checksum", "tcp_checksum", "udp_checksum",
            "wol_shutdown_speed", "flow_control", "disable_power_saving", "disable_gigabit_lite",
            "disable_wol_shutdown", "disable_eee" };
        // The six choices start with a Korean label as their value and the four toggles with none.
        // currentValue holds a label out of optionsKo, whatever language is shown.
        const QStringList initial { "1.0 Gbps", "Rx/Tx 사용", "Rx/Tx 사용", "Rx/Tx 사용",
            "속도 저하 안함", "Rx/Tx 사용", "", "", "", "" };
        for (qsizetype i = 0; i < properties.size(); ++i) {
            const AdapterPropertyItem &p = *properties[i];
            QCOMPARE(p.id, ids[i]);
            QCOMPARE(p.currentValue, initial[i]);
            QVERIFY(!p.toggleState);
            QVERIFY(!p.stateKnown);
            // Index 5, flow_control, is the last choice and index 6, disable_power_saving, the
            // first toggle. For a toggle the option lists are absent, not just empty.
            const bool choice = i < 6;
            QCOMPARE(p.isToggle, !choice);
            QCOMPARE(p.optionsKo.has_value(), choice);
            QCOMPARE(p.optionsEn.has_value(), choice);
            if (choice) {
                QVERIFY(p.optionsKo->size() == 2 || p.optionsKo->size() == 3);
                // Labels of the two languages are paired by position; with unequal lengths
                // optionLabels would give the Korean list even for English.
                QCOMPARE(p.optionsEn->size(), p.optionsKo->size());
                QVERIFY(p.optionsKo->contains(p.currentValue));
            }
            for (const QString &text : { p.titleKo, p.titleEn, p.descriptionKo, p.descriptionEn })
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(p.id));
        }
        QCOMPARE(properties[1]->titleKo, QStringLiteral("IPv4 체크섬 오프로드"));
        QCOMPARE(properties[4]->titleKo, QStringLiteral("WOL 및 종료 링크 속도"));
        QCOMPARE(properties[5]->titleKo, QStringLiteral("흐름제어"));
        QCOMPARE(properties[5]->titleEn, QStringLiteral("Flow Control"));
        QCOMPARE(properties[8]->titleKo, QStringLiteral("웨이크 온 랜 종료 비활성화"));
        QCOMPARE(properties[9]->titleKo, QStringLiteral("절전형 이더넷 비활성화"));

        QCOMPARE(*properties[0]->optionLabels(u"en"),
            QStringList({ "100 Mbps", "1.0 Gbps", "2.5 Gbps" }));
        QCOMPARE(*properties[4]->optionLabels(u"en"),
            QStringList({ "10 Mbps First", "100 Mbps First", "Not Speed Down" }));
        // Option labels have no Japanese form, so the Korean list comes back here, not the English
        // one.
        QCOMPARE(*properties[4]->optionLabels(u"ja"),
            QStringList({ "10 Mbps 먼저", "100 Mbps 먼저", "속도 저하 안함" }));
        QCOMPARE(*properties[1]->optionLabels(u"en"), QStringList({ "Rx/Tx Enabled", "Disabled" }));
        for (qsizetype i = 6; i < 10; ++i)
            QVERIFY(!properties[i]->optionLabels(u"en"));
    }

    // Each on/off property has one keyword, and the adapter query reads exactly the keyword
    // that the setter writes; each choice property has a value script.
    void everyPropertyIsSetAndReadAlike()
    {
        const QString query = adapterQueryScript();
        for (const AdapterPropertyItemPtr &p : buildAdapterPropertyCatalogue()) {
            QVERIFY2(
                query.contains(QLatin1Char('\'') + p->id + QLatin1Char('\'')), qPrintable(p->id));
            if (p->isToggle) {
                const QString keyword = adapterToggleKeyword(p->id);
                QVERIFY2(!keyword.isEmpty(), qPrintable(p->id));
                // The search text is a whole statement of the query script with the keyword and
                // the id filled in. It fails when the query and adapterToggleKeyword disagree, but
                // also when only the spacing of that statement changes.
                QVERIFY(query.contains(QStringLiteral("if ($rk -eq '%1') { Set-First '%2' $off }")
                                           .arg(keyword, p->id)));
                QVERIFY(adapterToggleScript(p->id, true)
                            ->contains(QStringLiteral("$keyword = '%1'").arg(keyword)));
            } else {
                // A choice is set by its Korean label, the same form that currentValue holds.
                QVERIFY2(adapterValueScript(p->id, p->optionsKo->first()), qPrintable(p->id));
            }
        }
        // Taken with the loop above, this also means that no toggle may have this keyword, as its
        // statement would bring the word into the query.
        QVERIFY(!query.contains(QStringLiteral("WakeOnMagicPacket")));
    }

    void callsMakeNewRecords()
    {
        const NetworkTweakList first = buildNetworkTweakCatalogue();
        const NetworkTweakList second = buildNetworkTweakCatalogue();
        // The lists hold shared pointers, so a new list around cached records would let this write
        // show up in second.
        first[0]->applied = true;
        QVERIFY(!second[0]->applied);
        const AdapterPropertyList a = buildAdapterPropertyCatalogue();
        const AdapterPropertyList b = buildAdapterPropertyCatalogue();
        // One choice (max_speed) and one toggle (disable_eee) are changed, each in the field that
        // its kind uses.
        a[0]->currentValue = QStringLiteral("2.5 Gbps");
        a[9]->toggleState = true;
        QCOMPARE(b[0]->currentValue, QStringLiteral("1.0 Gbps"));
        QVERIFY(!b[9]->toggleState);

        // One set takes the ids of both catalogues: 9 tweaks and 10 properties give 19 only if no
        // id repeats, within a catalogue or across the two.
        QSet<QString> ids;
        for (const NetworkTweakItemPtr &tweak : first)
            ids.insert(tweak->id);
        for (const AdapterPropertyItemPtr &property : a)
            ids.insert(property->id);
        QCOMPARE(ids.size(), 19);
    }
};

QTEST_GUILESS_MAIN(NetworkCatalogueTest)
#include "test_network_catalogue.moc"
