// The service catalogue (order, categories, texts) and what the details dialog says about a
// service: the hand-written table, the built explanation and the caution groups.
#include "services/service_catalogue.h"
#include "services/service_details.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kelbrin;

// Pins down the list made by buildServiceCatalogue() and the texts that serviceDetails() and
// serviceCaution() give for its services. The class has no members, so the tests share no state,
// and those that need the list build their own. Order, category and text checks read the records
// directly. The detail checks look a record up by name with find() and pass it on, first for
// services of the hand-written table, then for texts put together from the record itself. The
// caution groups need no record: data rows feed them a name and a language code.
Q_DECLARE_METATYPE(kelbrin::ServiceCategory)

namespace {

// Returns the shared pointer by value, so the record outlives a temporary list, as in
// fixedTexts(), where the list is gone once the statement ends. The comparison is exact and
// case-sensitive, and the first match wins.
ServiceItemPtr find(const ServiceList &services, QStringView name)
{
    for (const ServiceItemPtr &service : services)
        if (service->serviceName == name)
            return service;
    // A name that is not in the list gives null. Tests that dereference the result at once count
    // on the name being in the catalogue; fixedTexts() checks the pointer first.
    return nullptr;
}

// Makes a record that does not come from the catalogue, with an empty Korean note and, by default,
// an empty English one. The catalogue cannot supply such a record, because the text check below
// demands both notes of each service.
ServiceItem plainService(const QString &name, const QString &noteEn = {})
{
    return ServiceItem(name, QStringLiteral("이름"), QStringLiteral("Name"), QStringLiteral("설명"),
        QStringLiteral("Description"), QString(), noteEn, ServiceCategory::caution);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the rows for the slot of the same name without that ending. A failed QCOMPARE or
// QVERIFY returns from the slot, so a check placed before an indexed access also guards that
// access.
class ServiceCatalogueTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void categoriesRunInDisplayOrder()
    {
        const ServiceList services = buildServiceCatalogue();
        // Must come before the loop: the last run reads up to position 73, and a shorter list
        // would be indexed past its end.
        QCOMPARE(services.size(), 73);
        // Runs of one category: [first position, last position] (1-based).
        const struct {
            // Both ends are inclusive: { 59, 59 } is one service, { 60, 61 } two. The runs follow
            // each other without gap or overlap from 1 to 73, so inserting a service means moving
            // the bounds of the runs behind it as well as the total.
            int first, last;
            ServiceCategory category;
        } runs[] = { { 1, 24, ServiceCategory::general }, { 25, 58, ServiceCategory::caution },
            { 59, 59, ServiceCategory::enterprise }, { 60, 61, ServiceCategory::caution },
            { 62, 62, ServiceCategory::enterprise }, { 63, 63, ServiceCategory::caution },
            { 64, 66, ServiceCategory::enterprise }, { 67, 67, ServiceCategory::caution },
            { 68, 70, ServiceCategory::enterprise }, { 71, 73, ServiceCategory::security } };
        // The table counts from 1 and the list from 0, so the run { 71, 73 } reads services[70] to
        // services[72]. The service name is the failure message, which tells the wrong row apart
        // from its neighbours.
        for (const auto &run : runs)
            for (int position = run.first; position <= run.last; ++position)
                QVERIFY2(services[position - 1]->category == run.category,
                    qPrintable(services[position - 1]->serviceName));
        QCOMPARE(services.first()->serviceName, QStringLiteral("DiagTrack"));
        QCOMPARE(services.last()->serviceName, QStringLiteral("WdNisSvc"));
    }

    // Compares names by position. An empty string marks a row whose name is left open here, yet it
    // still takes its place; without it the names behind it would be compared with the wrong rows.
    void namedRowsStandWhereTheyBelong()
    {
        const ServiceList services = buildServiceCatalogue();
        // Holds 24 entries, the length of the first general run, so the second list starts at
        // index 24 with lfsvc, the first caution service.
        const QStringList general { "DiagTrack", "", "wisvc", "", "XBlGameSave", "", "XboxGipSvc",
            "MapsBroker", "RetailDemo", "SEMgrSvc", "WalletService", "Fax", "WpcMonSvc",
            "tzautoupdate", "shpamsvc", "SNMPTRAP", "", "", "RpcLocator", "dcsvc", "AJRouter",
            "spectrum", "SysMain", "WerSvc" };
        const QStringList rest { "lfsvc", "diagsvc", "DPS", "WdiServiceHost", "WdiSystemHost",
            "WSearch", "SharedAccess", "PcaSvc", "fhsvc", "seclogon", "", "WbioSrvc", "FrameServer",
            "PrintNotify", "Spooler", "wuauserv", "BthAvctpSvc", "BTAGService", "bthserv", "",
            "PhoneSvc", "icssvc", "WebClient", "svsvc", "p2pimsvc", "p2psvc", "PNRPsvc",
            "edgeupdatem", "GameInputSvc", "FDResPub", "", "BDESVC", "RemoteRegistry",
            "RemoteAccess", "WinRM", "SCardSvr", "ScDeviceEnum", "workfolderssvc", "CertPropSvc",
            "ssh-agent", "MSiSCSI", "", "SCPolicySvc", "AppMgmt", "AxInstSV", "MSDTC", "",
            "WinDefend", "WdNisSvc" };
        const QStringList expected = general + rest;
        // Checks the hand-written list itself: 24 + 49 entries make 73. A forgotten placeholder
        // shows up here as a wrong count, not as a series of shifted names.
        QCOMPARE(expected.size(), 73);
        for (int i = 0; i < expected.size(); ++i)
            if (!expected[i].isEmpty())
                QCOMPARE(services[i]->serviceName, expected[i]);
    }

    void namesAreUniqueWindowsNamesAndEveryTextIsWritten()
    {
        const ServiceList services = buildServiceCatalogue();
        QSet<QString> lowerNames;
        // Windows service names: letters, digits, '-', '_' and '.'; no blanks or quotes.
        static const QRegularExpression windowsName(QStringLiteral("^[A-Za-z0-9._-]+$"));
        for (const ServiceItemPtr &s : services) {
            // The + in the pattern needs at least one character, so an empty name fails too.
            QVERIFY2(windowsName.match(s->serviceName).hasMatch(), qPrintable(s->serviceName));
            lowerNames.insert(s->serviceName.toLower());
            // Going through pointers lets one check cover the six texts without copying them.
            // Comparing a text with its trimmed form refuses stray blanks at the ends: "Fax " is
            // not empty but would still fail.
            for (const QString *text : { &s->displayNameKo, &s->displayNameEn, &s->descriptionKo,
                     &s->descriptionEn, &s->noteKo, &s->noteEn })
                QVERIFY2(!text->trimmed().isEmpty() && *text == text->trimmed(),
                    qPrintable(s->serviceName));
            // The Korean texts are Korean, the English ones are not.
            QVERIFY2(s->descriptionKo.contains(QRegularExpression(QStringLiteral("[가-힣]"))),
                qPrintable(s->serviceName));
            // Only the descriptions are tested for their language. Display names cannot be, since
            // some Korean ones hold no Hangul, such as "SysMain" and "Print Spooler".
            QVERIFY2(!s->descriptionEn.contains(QRegularExpression(QStringLiteral("[가-힣]"))),
                qPrintable(s->serviceName));
        }
        // Names that differ only in case fall together in the set: "Spooler" next to "spooler"
        // would leave 72 entries.
        QCOMPARE(lowerNames.size(), 73); // the query matches names without regard to case
    }

    void fixedTexts_data()
    {
        // The order and types of the columns must match the values streamed into each row below
        // and the QFETCH lines of fixedTexts().
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameKo");
        QTest::addColumn<QString>("nameEn"); // empty: open
        QTest::newRow("wisvc") << "wisvc"
                               << "Windows 참가자 서비스"
                               << "";
        QTest::newRow("XBlGameSave") << "XBlGameSave"
                                     << "Xbox Live 게임 저장"
                                     << "";
        QTest::newRow("RetailDemo") << "RetailDemo"
                                    << "소매 데모 서비스"
                                    << "";
        QTest::newRow("WalletService") << "WalletService"
                                       << "지갑 서비스"
                                       << "Wallet Service";
        // The Korean display name equals the service name while the English one differs, so both
        // are given.
        QTest::newRow("Fax") << "Fax"
                             << "Fax"
                             << "Fax Service";
        QTest::newRow("WpcMonSvc") << "WpcMonSvc"
                                   << "자녀 보호"
                                   << "";
        QTest::newRow("SNMPTRAP") << "SNMPTRAP"
                                  << "SNMP Trap"
                                  << "";
        QTest::newRow("SysMain") << "SysMain"
                                 << "SysMain"
                                 << "";
        QTest::newRow("lfsvc") << "lfsvc"
                               << "위치 서비스"
                               << "";
        QTest::newRow("diagsvc") << "diagsvc"
                                 << "진단 실행 서비스"
                                 << "";
        QTest::newRow("WSearch") << "WSearch"
                                 << "Windows Search"
                                 << "Windows Search";
        QTest::newRow("fhsvc") << "fhsvc"
                               << "파일 히스토리 서비스"
                               << "";
        QTest::newRow("seclogon") << "seclogon"
                                  << "Secondary Logon"
                                  << "Secondary Logon";
        QTest::newRow("Spooler") << "Spooler"
                                 << "Print Spooler"
                                 << "Print Spooler";
        QTest::newRow("wuauserv") << "wuauserv"
                                  << "Windows Update"
                                  << "Windows Update";
        QTest::newRow("BthAvctpSvc") << "BthAvctpSvc"
                                     << "AVCTP 서비스"
                                     << "AVCTP Service";
        QTest::newRow("PhoneSvc") << "PhoneSvc"
                                  << "전화 서비스"
                                  << "Phone Service";
        QTest::newRow("WebClient") << "WebClient"
                                   << "WebClient"
                                   << "";
        QTest::newRow("svsvc") << "svsvc"
                               << "Spot Verifier"
                               << "Spot Verifier";
        QTest::newRow("RemoteRegistry") << "RemoteRegistry"
                                        << "원격 레지스트리"
                                        << "Remote Registry";
        QTest::newRow("SCardSvr") << "SCardSvr"
                                  << "Smart Card"
                                  << "";
        QTest::newRow("workfolderssvc") << "workfolderssvc"
                                        << "작업 폴더"
                                        << "";
    }

    void fixedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, nameKo);
        QFETCH(QString, nameEn);
        const ServiceItemPtr service = find(buildServiceCatalogue(), name);
        QVERIFY(service);
        QCOMPARE(service->displayNameKo, nameKo);
        // For wisvc only the Korean name is fixed; for WalletService both names are compared.
        if (!nameEn.isEmpty())
            QCOMPARE(service->displayNameEn, nameEn);
    }

    void fixedDescriptionAndNotes()
    {
        const ServiceList services = buildServiceCatalogue();
        QCOMPARE(find(services, u"Fax")->descriptionKo, QStringLiteral("팩스 송수신을 처리함."));
        const ServiceItemPtr seclogon = find(services, u"seclogon");
        QCOMPARE(
            seclogon->noteKo, QStringLiteral("'다른 사용자로 실행' 기능을 쓴다면 켜두어야 함."));
        QCOMPARE(seclogon->noteEn,
            QStringLiteral("Keep enabled if using 'Run as different user' features."));
        // The Telephony row: Korean display name "Telephony".
        QCOMPARE(services[34]->displayNameKo, QStringLiteral("Telephony"));
    }

    void tableDetailsAsStored()
    {
        const ServiceList services = buildServiceCatalogue();
        // The comparison covers the order as well as the names, so a service added to the table
        // has to be added here in the same place.
        QCOMPARE(
            serviceDetailsNames(), (QStringList { "DiagTrack", "SysMain", "Spooler", "wuauserv" }));
        const SettingDetails diagTrack = serviceDetails(*find(services, u"DiagTrack"), u"en");
        QVERIFY(diagTrack.what.startsWith(u"Connected User Experiences and Telemetry service"));
        QVERIFY(!diagTrack.hasCaution());
        // The table's caution comes first: not the printing group's.
        QCOMPARE(serviceDetails(*find(services, u"Spooler"), u"zh").caution,
            QStringLiteral("禁用后不仅实体打印机无法工作，连浏览器和办公软件中的“打印为 PDF "
                           "文件”功能也会失效。"));
        // This service also belongs to a caution group, whose English text starts with "Windows
        // Updates and installing" in cautionGroups_data(). Expecting other words here shows that
        // the table's text wins over the group's.
        QCOMPARE(serviceDetails(*find(services, u"wuauserv"), u"en").caution,
            QStringLiteral("Blocks critical security patches and Microsoft Store app updates until "
                           "re-enabled."));
        QCOMPARE(serviceDetails(*find(services, u"SysMain"), u"ko").recommendedFor,
            QStringLiteral("NVMe/SATA SSD를 사용하는 환경에서는 SSD 자체 속도가 충분히 빠르므로 "
                           "백그라운드 디스크 부하를 없애기 위해 끄는 것을 권장합니다."));
    }

    void builtDetailsOutsideTheTable()
    {
        const ServiceList services = buildServiceCatalogue();
        // The pointer returned by find() ends with this statement; the reference stays valid
        // because services still holds the record.
        const ServiceItem &printNotify = *find(services, u"PrintNotify");
        const SettingDetails zh = serviceDetails(printNotify, u"zh");
        // The description stays English for zh, while the added part naming the service is
        // Chinese: the two halves choose their language separately.
        QCOMPARE(
            zh.what, printNotify.descriptionEn + QStringLiteral(" (Windows服务名称: PrintNotify)"));
        QCOMPARE(zh.recommendedFor, printNotify.noteEn);
        QCOMPARE(zh.caution, serviceCaution(u"PrintNotify", u"zh"));
        QCOMPARE(serviceDetails(printNotify, u"en").what,
            printNotify.descriptionEn + QStringLiteral(" (Windows service name: PrintNotify)"));
        QVERIFY(serviceDetails(printNotify, u"ko").what.startsWith(printNotify.descriptionKo));
        // A table service in a language the table does not hold is built like the others.
        const ServiceItem &spooler = *find(services, u"Spooler");
        // "fr" leads to Korean for the description, the added service name and the caution alike,
        // even though the table has an entry for Spooler.
        QCOMPARE(serviceDetails(spooler, u"fr").what,
            spooler.descriptionKo + QStringLiteral(" (Windows 서비스 이름: Spooler)"));
        QCOMPARE(serviceDetails(spooler, u"fr").caution, serviceCaution(u"Spooler", u"ko"));
        // No note: the general recommendation of the language.
        const SettingDetails noNote = serviceDetails(plainService(QStringLiteral("Foo")), u"ja");
        // The wording of the general recommendation is left open. It only has to exist and, in the
        // next check, differ between ja and en, which a single text for both languages would fail.
        QVERIFY(!noNote.recommendedFor.isEmpty());
        QVERIFY(noNote.recommendedFor != serviceDetails(plainService("Foo"), u"en").recommendedFor);
        // "Foo" is in no caution group, and a built explanation has no other caution to show.
        QVERIFY(!noNote.hasCaution());
    }

    void cautionGroups_data()
    {
        // Rows give only the beginning of the expected caution, so the rest of a text can be
        // reworded without touching them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("startsWith"); // empty: no caution
        QTest::newRow("xbox en") << "XboxGipSvc"
                                 << "en"
                                 << "If you play Xbox Game Pass games";
        // The name carries an ending after the underscore and must still find the Xbox group, so a
        // plain comparison with whole names would not be enough for it.
        QTest::newRow("xbox recorder zh") << "BcastDVRUserService_3ed80"
                                          << "zh"
                                          << "若您经常游玩 Xbox Game Pass";
        QTest::newRow("printing ja") << "PrintNotify"
                                     << "ja"
                                     << "プリンターでの印刷や";
        QTest::newRow("bluetooth ko") << "BTAGService"
                                      << "ko"
                                      << "블루투스 마우스, 키보드";
        // An unlisted language code gives the same Korean text as the "ko" row above.
        QTest::newRow("bluetooth other code") << "bthserv"
                                              << "fr"
                                              << "블루투스 마우스, 키보드";
        QTest::newRow("update en") << "wuauserv"
                                   << "en"
                                   << "Windows Updates and installing";
        QTest::newRow("search zh") << "WSearch"
                                   << "zh"
                                   << "文件资源管理器的文件搜索";
        QTest::newRow("bitlocker ja") << "BDESVC"
                                      << "ja"
                                      << "BitLockerドライブ暗号化";
        // Having an entry in the details table does not bring a group caution with it: DiagTrack
        // is in the table and gets none here.
        QTest::newRow("telemetry") << "DiagTrack"
                                   << "en"
                                   << "";
        QTest::newRow("push") << "dmwappushservice"
                              << "en"
                              << "";
        QTest::newRow("insider") << "wisvc"
                                 << "ko"
                                 << "";
        // Group names are matched with regard to case: "Spooler" has a caution, "spooler" has
        // none. This differs from the state query, which ignores case.
        QTest::newRow("case differs") << "spooler"
                                      << "en"
                                      << "";
        QTest::newRow("not listed") << "Fax"
                                    << "en"
                                    << "";
    }

    void cautionGroups()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, startsWith);
        const QString caution = serviceCaution(name, language);
        // The empty case needs its own branch. Every string starts with an empty string, so
        // startsWith() alone would also pass when an unwanted caution came back.
        if (startsWith.isEmpty())
            QVERIFY(caution.isEmpty());
        else
            QVERIFY2(caution.startsWith(startsWith), qPrintable(caution));
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ServiceCatalogueTest)
#include "test_service_catalogue.moc"
