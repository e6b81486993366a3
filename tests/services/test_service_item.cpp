// The service record: its defaults, the three language getters and its text rows.
#include "services/service_catalogue.h"
#include "services/service_item.h"
#include "services/service_table_rows.h"
#include "services/service_translations.h"

#include <QTest>

using namespace kelbrin;

namespace {

// Checks the service record alone and how its texts are chosen by language. Most tests work on
// records from this helper, whose texts are derived from the service name ("SysMain" gives
// "SysMain 이름" and "SysMain name"), so a result shows at once whether it came from the record's
// Korean or English fields or from a translation table. The getters are driven by data rows; after
// them come the Japanese and Chinese tables themselves and the text rows, which combine both
// sources. A last test uses the real catalogue to show that two calls share no records.
ServiceItem makeService(const QString &name, const QString &noteKo = QStringLiteral("노트"),
    const QString &noteEn = QStringLiteral("Note"))
{
    return ServiceItem(name, name + QStringLiteral(" 이름"), name + QStringLiteral(" name"),
        name + QStringLiteral(" 설명"), name + QStringLiteral(" desc"), noteKo, noteEn,
        ServiceCategory::general);
}

} // namespace

// Has no members, so the tests do not depend on each other or on their order.
class ServiceItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newRecordIsStoppedDisabledAndUnread()
    {
        // The six texts all differ, so two constructor arguments taken in the wrong order would
        // show up in the comparisons below.
        const ServiceItem item(QStringLiteral("SysMain"), QStringLiteral("가"), QStringLiteral("A"),
            QStringLiteral("나"), QStringLiteral("B"), QStringLiteral("다"), QStringLiteral("C"),
            ServiceCategory::caution);
        QCOMPARE(item.serviceName, QStringLiteral("SysMain"));
        QCOMPARE(item.displayNameKo, QStringLiteral("가"));
        QCOMPARE(item.displayNameEn, QStringLiteral("A"));
        QCOMPARE(item.descriptionKo, QStringLiteral("나"));
        QCOMPARE(item.descriptionEn, QStringLiteral("B"));
        QCOMPARE(item.noteKo, QStringLiteral("다"));
        QCOMPARE(item.noteEn, QStringLiteral("C"));
        QCOMPARE(item.category, ServiceCategory::caution);
        // These three fields are not constructor arguments; the values checked from here on are
        // the record's own defaults.
        QCOMPARE(item.running, false);
        QCOMPARE(item.startType, ServiceStartType::disabled);
        // Not the same as a disabled service: no query has answered yet.
        QCOMPARE(item.stateKnown, false);
    }

    void textForms()
    {
        QCOMPARE(serviceCategoryText(ServiceCategory::general),
            QStringLiteral("ServiceCategory.general"));
        QCOMPARE(serviceCategoryText(ServiceCategory::caution),
            QStringLiteral("ServiceCategory.caution"));
        QCOMPARE(serviceCategoryText(ServiceCategory::enterprise),
            QStringLiteral("ServiceCategory.enterprise"));
        QCOMPARE(serviceCategoryText(ServiceCategory::security),
            QStringLiteral("ServiceCategory.security"));
        QCOMPARE(serviceStartTypeText(ServiceStartType::system),
            QStringLiteral("ServiceStartType.system"));
        QCOMPARE(
            serviceStartTypeText(ServiceStartType::boot), QStringLiteral("ServiceStartType.boot"));
        // The one text here that does not repeat its enumerator: automatic is written as "auto".
        // Building the text from the enumerator's name would break this.
        QCOMPARE(serviceStartTypeText(ServiceStartType::automatic),
            QStringLiteral("ServiceStartType.auto"));
        QCOMPARE(serviceStartTypeText(ServiceStartType::demand),
            QStringLiteral("ServiceStartType.demand"));
        QCOMPARE(serviceStartTypeText(ServiceStartType::disabled),
            QStringLiteral("ServiceStartType.disabled"));
    }

    void getters_data()
    {
        // The first two columns are the input, the last three the expected result of the three
        // getters for that pair.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("note");

        // Both tables keep the English service title as the name, so the ja and zh rows share it
        // and differ only in description and note.
        const QString diagName = QStringLiteral("Connected User Experiences and Telemetry");
        QTest::newRow("ja DiagTrack")
            << "DiagTrack"
            << "ja" << diagName
            << QStringLiteral("システム使用状況データを収集してMicrosoftに送信します。")
            << QStringLiteral("プライバシーとリソース節約のためオフを推奨。");
        QTest::newRow("zh DiagTrack")
            << "DiagTrack"
            << "zh" << diagName << QStringLiteral("收集系统使用数据并发送给 Microsoft。")
            << QStringLiteral("建议关闭以保护隐私并节省资源。");
        QTest::newRow("zh RetailDemo") << "RetailDemo"
                                       << "zh" << QStringLiteral("Retail Demo 服务")
                                       << QStringLiteral("提供零售店演示模式功能。")
                                       << QStringLiteral("个人 PC 强烈建议关闭。");
        QTest::newRow("ja wisvc") << "wisvc"
                                  << "ja" << QStringLiteral("Windows Insider サービス")
                                  << QStringLiteral("Windows Insider プログラムをサポートします。")
                                  << QStringLiteral("一般ユーザーの場合はオフを推奨。");
        // The table's text is kept as written, Hangul syllable included.
        QTest::newRow("ja lfsvc") << "lfsvc"
                                  << "ja" << QStringLiteral("Geolocation Service")
                                  << QStringLiteral(
                                         "システムの現在の位置情報を監視および提供します。")
                                  << QStringLiteral("位置情報サービスが不要な場合はオフ를推奨。");
        // Services neither table holds: English.
        for (const char *service : { "SysMain", "Spooler" }) {
            // Two services times two languages make four rows, such as "ja SysMain", which expects
            // "SysMain name", "SysMain desc" and "Note".
            for (const char *language : { "ja", "zh" }) {
                QTest::addRow("%s %s", language, service)
                    << service << language << QStringLiteral("%1 name").arg(service)
                    << QStringLiteral("%1 desc").arg(service) << QStringLiteral("Note");
            }
        }
        // "en" is English even for the services of the tables.
        for (const char *service : { "DiagTrack", "SysMain" }) {
            // DiagTrack is in both translation tables and SysMain in neither, yet "en" must give
            // the record's own English fields for both.
            QTest::addRow("en %s", service)
                << service << "en" << QStringLiteral("%1 name").arg(service)
                << QStringLiteral("%1 desc").arg(service) << QStringLiteral("Note");
        }
        // Every other code, exact and case-sensitive: Korean.
        for (const char *language : { "ko", "EN", "JA", "Zh", "fr", "" }) {
            // The quotes keep the row for the empty code readable: it is listed as '' DiagTrack.
            // "JA" and "Zh" land on Korean although DiagTrack has Japanese and Chinese texts, so
            // the code is not folded to lower case first.
            QTest::addRow("'%s' DiagTrack", language)
                << "DiagTrack" << language << QStringLiteral("DiagTrack 이름")
                << QStringLiteral("DiagTrack 설명") << QStringLiteral("노트");
        }
        // The name is looked up exactly as stored: another case is not in the table.
        QTest::newRow("ja diagtrack") << "diagtrack"
                                      << "ja"
                                      << "diagtrack name"
                                      << "diagtrack desc"
                                      << "Note";
    }

    void getters()
    {
        QFETCH(QString, service);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, note);
        // The notes keep the helper's defaults, "노트" and "Note", which is why rows without a table
        // text expect exactly these.
        const ServiceItem item = makeService(service);
        QCOMPARE(item.localizedName(language), name);
        QCOMPARE(item.localizedDescription(language), description);
        QCOMPARE(item.localizedNote(language), note);
    }

    // An empty note must not be replaced by some other text. SysMain is used because it has no
    // translation: for ja and zh the getter falls back to the empty English note, while a service
    // of the tables would return its table note.
    void emptyNoteStaysEmpty()
    {
        const ServiceItem item = makeService(QStringLiteral("SysMain"), QString(), QString());
        // Covers the two codes with translation tables, the two that read the record directly, and
        // two unknown ones that end at the Korean note.
        for (const char *language : { "ko", "en", "ja", "zh", "EN", "" })
            QVERIFY(item.localizedNote(QString::fromLatin1(language)).isEmpty());
    }

    void gettersLeaveTheRecordAlone()
    {
        ServiceItem item = makeService(QStringLiteral("DiagTrack"));
        // All three values differ from those of a new record (false, disabled, false), so a getter
        // that reset the record would be noticed.
        item.running = true;
        item.startType = ServiceStartType::demand;
        item.stateKnown = true;
        (void)item.localizedName(u"ja");
        (void)item.localizedDescription(u"zh");
        (void)item.localizedNote(u"ko");
        QCOMPARE(item.running, true);
        QCOMPARE(item.startType, ServiceStartType::demand);
        QCOMPARE(item.stateKnown, true);
    }

    // Comparing whole name lists catches a missing, doubled or misplaced entry in either table. A
    // service added to one language has to be added to the other in the same place, and here.
    void tablesHoldTheSameTenServicesInOrder()
    {
        const QStringList expected { "DiagTrack", "dmwappushservice", "wisvc", "XBlAuthManager",
            "XBlGameSave", "XboxNetApiSvc", "XboxGipSvc", "MapsBroker", "lfsvc", "RetailDemo" };
        for (auto table : { serviceTranslationsJa(), serviceTranslationsZh() }) {
            QStringList names;
            for (const ServiceTranslation &entry : table) {
                // The length is passed along, so the conversion does not rely on a terminating
                // zero. The cast is there because fromUtf16() takes a signed size.
                names << QString::fromUtf16(
                    entry.serviceName.data(), qsizetype(entry.serviceName.size()));
                // An entry needs all three texts; a half-translated service fails here.
                QVERIFY(!entry.name.empty() && !entry.desc.empty() && !entry.note.empty());
            }
            QCOMPARE(names, expected);
        }
    }

    void tableRowsShowEachLanguage()
    {
        // One service with translations and one without, so the rows show both a table text and
        // the English fallback.
        const ServiceList services { std::make_shared<ServiceItem>(makeService("DiagTrack")),
            std::make_shared<ServiceItem>(makeService("SysMain")) };
        const QList<TextTableRow> rows = serviceTableRows(services);
        // Two services with three rows each, in the order name, desc, note. The row index is 3 *
        // service + offset, so SysMain.note is 3 * 1 + 2 = 5.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].table, QStringLiteral("services"));
        QCOMPARE(rows[0].key, QStringLiteral("DiagTrack.name"));
        QCOMPARE(rows[1].key, QStringLiteral("DiagTrack.desc"));
        QCOMPARE(rows[1].ko, QStringLiteral("DiagTrack 설명"));
        QCOMPARE(rows[1].en, QStringLiteral("DiagTrack desc"));
        // The Japanese and Chinese columns come from the translation tables, while ko and en in
        // the same row are the record's own fields.
        QCOMPARE(
            rows[1].ja, QStringLiteral("システム使用状況データを収集してMicrosoftに送信します。"));
        QCOMPARE(rows[1].zh, QStringLiteral("收集系统使用数据并发送给 Microsoft。"));
        QCOMPARE(rows[5].key, QStringLiteral("SysMain.note"));
        // SysMain has no Japanese entry, so the column is filled with the English note and not
        // left empty.
        QCOMPARE(rows[5].ja, QStringLiteral("Note"));
    }

    void catalogueMakesNewRecordsEachCall()
    {
        const ServiceList first = buildServiceCatalogue();
        const ServiceList second = buildServiceCatalogue();
        // Must hold before the loop, which uses the length of the first list to index both.
        QCOMPARE(first.size(), second.size());
        for (qsizetype i = 0; i < first.size(); ++i) {
            // Compares the pointers, not the contents: equal texts are expected, but in separate
            // objects, so a state stored in one list cannot appear in the other.
            QVERIFY(first[i] != second[i]);
            // Building the catalogue leaves the state of its services unread.
            QVERIFY(!first[i]->stateKnown);
        }
    }
};

// The tests need no window system, so a main() with a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ServiceItemTest)
#include "test_service_item.moc"
