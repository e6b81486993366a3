// Version comparison, the SHA-256 text and the installer's file name.
#include "update/built_in_version.h"
#include "update/download_parser.h"
#include "update/engine/pinned_connection.h"
#include "update/version_compare.h"

#include <QTest>

using namespace kelbrin;

class UpdateVersionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void comparesWithTheBuiltInVersion_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<int>("expected");
        QTest::newRow("newer minor") << "1.2.0" << 1;
        QTest::newRow("equal") << "1.1.3" << 0;
        QTest::newRow("trailing zero part") << "1.1.3.0" << 0;
        QTest::newRow("extra part") << "1.1.3.1" << 1;
        QTest::newRow("missing part counts as 0") << "1.1" << -1;
        QTest::newRow("parts compare as numbers") << "1.10.0" << 1;
        QTest::newRow("leading zeros") << "01.01.03" << 0;
        QTest::newRow("letter prefix") << "v2" << 1;
        QTest::newRow("suffix dropped") << "1.1.3-beta" << 0;
        QTest::newRow("only the first digit run counts") << "1.1.3-beta2" << 0;
        QTest::newRow("older patch") << "1.1.2" << -1;
        QTest::newRow("no digits") << "NEXT" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blank parts") << ".." << -1;
        QTest::newRow("too many digits") << "99999999999999999999" << -1;
        QTest::newRow("newer major") << "2" << 1;
    }
    void comparesWithTheBuiltInVersion()
    {
        QFETCH(QString, latest);
        QFETCH(int, expected);
        QCOMPARE(builtInVersion(), QStringLiteral("1.1.3"));
        QCOMPARE(compareWithCurrentVersion(latest), expected);
    }

    void partValues_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("plain") << "12" << qint64(12);
        QTest::newRow("prefix") << "v7" << qint64(7);
        QTest::newRow("suffix") << "3-beta2" << qint64(3);
        QTest::newRow("rc number after letters") << "rc5" << qint64(5);
        QTest::newRow("none") << "beta" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("largest") << "9223372036854775807" << qint64(9223372036854775807LL);
        QTest::newRow("overflow") << "9223372036854775808" << qint64(0);
        QTest::newRow("non-ASCII digits ignored") << QString::fromUtf8("\u0663") << qint64(0);
    }
    void partValues()
    {
        QFETCH(QString, part);
        QFETCH(qint64, expected);
        QCOMPARE(versionPartValue(part), expected);
    }

    void comparesBothWays()
    {
        QVERIFY(compareVersions(u"1.2", u"1.10") < 0);
        QVERIFY(compareVersions(u"1.10", u"1.2") > 0);
        QCOMPARE(compareVersions(u"3.0.0.0", u"3"), 0);
    }

    void sha256HexOfKnownInputs()
    {
        QCOMPARE(sha256Hex(QByteArray()),
            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        QCOMPARE(sha256Hex(QByteArrayLiteral("abc")),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        // Leading zero nibbles are kept: 64 characters always.
        QCOMPARE(sha256Hex(QByteArray(1, '\x00')).size(), 64);
    }

    void installerFileNames_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain name") << "setup.exe"
                                    << "1.2.0"
                                    << "setup.exe";
        QTest::newRow("upper-case extension") << "Setup.EXE"
                                              << "1.2.0"
                                              << "Setup.EXE";
        QTest::newRow("safe punctuation") << "Kelbrin_Setup-1.2.0.exe"
                                          << "1.2.0"
                                          << "Kelbrin_Setup-1.2.0.exe";
        QTest::newRow("forward folder part") << "a/b/setup.exe"
                                             << "1.2.0"
                                             << "setup.exe";
        QTest::newRow("back folder part") << "..\\..\\Windows\\setup.exe"
                                          << "1.2.0"
                                          << "setup.exe";
        QTest::newRow("no name") << ""
                                 << "1.2.0"
                                 << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("name ending in a separator") << "setup\\"
                                                    << "1.2.0"
                                                    << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("not a program") << "setup.msi"
                                       << "1.2.0"
                                       << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("script") << "setup.exe.bat"
                                << "1.2.0"
                                << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("only the extension") << ".exe"
                                            << "1.2.0"
                                            << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("hidden name") << ".setup.exe"
                                     << "1.2.0"
                                     << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("blank") << "set up.exe"
                               << "1.2.0"
                               << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("non-ASCII") << QString::fromUtf8("설치.exe") << "1.2.0"
                                   << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("too long") << QString(QString(97, u'a') + ".exe") << "1.2.0"
                                  << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("longest kept") << QString(QString(96, u'a') + ".exe") << "1.2.0"
                                      << QString(QString(96, u'a') + ".exe");
        QTest::newRow("version with a folder part") << ""
                                                    << "1.2\\..\\evil"
                                                    << "evil.exe";
        QTest::newRow("version with unsafe characters") << ""
                                                        << "2.0 beta"
                                                        << "KelbrinSetup.exe";
        QTest::newRow("version ending in a separator") << ""
                                                       << "2.0/"
                                                       << "KelbrinSetup.exe";
        // Windows opens a device, not a file, for these names, whatever their case and
        // extension.
        const char *devices[] = { "CON.exe", "prn.exe", "Aux.exe", "nul.exe", "NUL.setup.exe",
            "com1.exe", "COM9.exe", "lpt1.exe", "LpT9.exe", "con.tar.exe" };
        for (const char *device : devices)
            QTest::addRow("device %s", device) << device << "1.2.0"
                                               << "KelbrinSetup-1.2.0.exe";
        QTest::newRow("version naming a device") << ""
                                                 << "x\\CON"
                                                 << "KelbrinSetup.exe";
        for (const char *name : { "con1.exe", "com10.exe", "lpt0.exe", "console.exe", "nul_.exe",
                 "auxiliary.exe", "com.exe" }) {
            QTest::addRow("not a device %s", name) << name << "1.2.0" << name;
        }
    }
    void installerFileNames()
    {
        QFETCH(QString, received);
        QFETCH(QString, latest);
        QFETCH(QString, expected);
        QCOMPARE(installerFileName(received, latest), expected);
    }
};

QTEST_GUILESS_MAIN(UpdateVersionTest)
#include "test_update_version.moc"
