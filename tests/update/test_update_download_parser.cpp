// The download reply fed chunk by chunk: header line, body, and every way it can go wrong.
#include "update/download_parser.h"

#include <QTest>

using namespace kelbrin;

namespace {

const QByteArray kDigest = QByteArray(64, 'c');

QByteArray header(const QByteArray &fields)
{
    return "OK:" + fields + "\n";
}

QByteArray bytes(qsizetype count, char fill = 'x')
{
    return QByteArray(count, fill);
}

// Each byte in a chunk of its own.
QList<QByteArray> oneByteChunks(const QByteArray &text)
{
    QList<QByteArray> chunks;
    for (char c : text)
        chunks.append(QByteArray(1, c));
    return chunks;
}

} // namespace

class DownloadParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void feedsChunks_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("headerEndsAt"); // chunk whose LF ends the header, -1: none
        QTest::addColumn<int>("failsAt"); // chunk that is refused, -1: none
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("body"); // all body bytes passed on
        QTest::addColumn<QList<int>>("percents"); // of the chunks that are body only

        const QByteArray okHeader = header("1000:setup.exe:" + kDigest);
        const QByteArray body = bytes(400, 'a') + bytes(400, 'b') + bytes(200, 'c');

        QTest::newRow("header alone, then the body")
            << QList<QByteArray> { okHeader, bytes(400, 'a'), bytes(400, 'b'), bytes(200, 'c') }
            << 0 << -1 << QString() << qint64(1000) << "setup.exe" << body
            << QList<int> { 40, 80, 100 };
        QTest::newRow("no digest announced") << QList<QByteArray> { header("1000:setup.exe"),
            bytes(400, 'a'), bytes(400, 'b'), bytes(200, 'c') }
                                             << 0 << -1 << QString() << qint64(1000) << "setup.exe"
                                             << body << QList<int> { 40, 80, 100 };
        QTest::newRow("size alone gives the default name")
            << QList<QByteArray> { header("1000") } << 0 << -1 << QString() << qint64(1000)
            << "KelbrinSetup-1.2.0.exe" << QByteArray() << QList<int>();
        QTest::newRow("first body bytes with the header")
            << QList<QByteArray> { okHeader + bytes(300), bytes(700) } << 0 << -1 << QString()
            << qint64(1000) << "setup.exe" << bytes(1000) << QList<int> { 100 };
        QTest::newRow("header split inside OK")
            << QList<QByteArray> { "O", "K:1000:setup.exe:" + kDigest + "\n" + bytes(1000) } << 1
            << -1 << QString() << qint64(1000) << "setup.exe" << bytes(1000) << QList<int>();
        QTest::newRow("header a byte at a time")
            << QList<QByteArray>(oneByteChunks(okHeader)) << int(okHeader.size() - 1) << -1
            << QString() << qint64(1000) << "setup.exe" << QByteArray() << QList<int>();
        QTest::newRow("CR LF") << QList<QByteArray> { "OK:1000:setup.exe:" + kDigest + "\r\n",
            bytes(1000) } << 0 << -1
                               << QString() << qint64(1000) << "setup.exe" << bytes(1000)
                               << QList<int> { 100 };
        QTest::newRow("CR and LF in separate chunks")
            << QList<QByteArray> { "OK:1000:setup.exe:" + kDigest + "\r", "\n" + bytes(10) } << 1
            << -1 << QString() << qint64(1000) << "setup.exe" << bytes(10) << QList<int>();
        QTest::newRow("blanks around the header")
            << QList<QByteArray> { "  OK:1000:setup.exe:" + kDigest + " \n" } << 0 << -1
            << QString() << qint64(1000) << "setup.exe" << QByteArray() << QList<int>();
        QTest::newRow("CR LF inside the body is body")
            << QList<QByteArray> { okHeader, "\r\n\r\n" } << 0 << -1 << QString() << qint64(1000)
            << "setup.exe" << QByteArray("\r\n\r\n") << QList<int> { 0 };
        QTest::newRow("no name gives the default name")
            << QList<QByteArray> { header("1000::" + kDigest) } << 0 << -1 << QString()
            << qint64(1000) << "KelbrinSetup-1.2.0.exe" << QByteArray() << QList<int>();
        QTest::newRow("folder part dropped")
            << QList<QByteArray> { header("1000:..\\..\\Windows\\setup.exe:" + kDigest) } << 0 << -1
            << QString() << qint64(1000) << "setup.exe" << QByteArray() << QList<int>();
        QTest::newRow("unsafe name gives the default name")
            << QList<QByteArray> { header("1000:setup.cmd:" + kDigest) } << 0 << -1 << QString()
            << qint64(1000) << "KelbrinSetup-1.2.0.exe" << QByteArray() << QList<int>();
        QTest::newRow("body exactly the announced size, to the byte")
            << QList<QByteArray> { header("3:setup.exe:" + kDigest) + "ab", "c" } << 0 << -1
            << QString() << qint64(3) << "setup.exe" << QByteArray("abc") << QList<int> { 100 };

        QTest::newRow("percent rounded down")
            << QList<QByteArray> { header("3:setup.exe:" + kDigest), "a", "b", "c" } << 0 << -1
            << QString() << qint64(3) << "setup.exe" << QByteArray("abc")
            << QList<int> { 33, 66, 100 };

        QTest::newRow("size that does not parse")
            << QList<QByteArray> { header("abc:setup.exe:" + kDigest), bytes(10) } << -1 << 0
            << "size" << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("size 0") << QList<QByteArray> { header("0:setup.exe:" + kDigest) } << -1 << 0
                                << "size" << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("negative size")
            << QList<QByteArray> { header("-5:setup.exe:" + kDigest) } << -1 << 0 << "size"
            << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("size above the cap") << QList<QByteArray> { header(
            QByteArray::number(DownloadParser::kMaxInstallerBytes + 1) + ":setup.exe:" + kDigest) }
                                            << -1 << 0 << "size" << qint64(0) << QString()
                                            << QByteArray() << QList<int>();
        QTest::newRow("size missing") << QList<QByteArray> { "OK:\n" } << -1 << 0 << "size"
                                      << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("longer body in the header chunk")
            << QList<QByteArray> { okHeader + bytes(1001) } << 0 << 0 << "longer" << qint64(1000)
            << "setup.exe" << QByteArray() << QList<int>();
        QTest::newRow("longer body cut off at the chunk that overflows")
            << QList<QByteArray> { okHeader, bytes(600), bytes(600), bytes(1) } << 0 << 2
            << "longer" << qint64(1000) << "setup.exe" << bytes(600) << QList<int> { 60 };
        QTest::newRow("error header")
            << QList<QByteArray> { "ERROR\n", bytes(10) } << -1 << 0 << "refused" << qint64(0)
            << QString() << QByteArray() << QList<int>();
        QTest::newRow("lower-case ok")
            << QList<QByteArray> { "ok:1000:setup.exe:" + kDigest + "\n" } << -1 << 0 << "refused"
            << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("empty header line")
            << QList<QByteArray> { "\r\n" } << -1 << 0 << "refused" << qint64(0) << QString()
            << QByteArray() << QList<int>();
        QTest::newRow("malformed UTF-8")
            << QList<QByteArray> { header("1000:\xff\xfe.exe:" + kDigest) } << -1 << 0 << "UTF-8"
            << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("endless header")
            << QList<QByteArray> { "OK:1000:" + bytes(3000), bytes(3000) } << -1 << 1 << "too long"
            << qint64(0) << QString() << QByteArray() << QList<int>();
        QTest::newRow("no line end yet")
            << QList<QByteArray> { "OK:1000:setup.exe" } << -1 << -1 << QString() << qint64(0)
            << QString() << QByteArray() << QList<int>();
    }
    void feedsChunks()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, headerEndsAt);
        QFETCH(int, failsAt);
        QFETCH(QString, error);
        QFETCH(qint64, size);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, percents);

        DownloadParser parser(QStringLiteral("1.2.0"));
        QByteArray passedOn;
        int endedAt = -1;
        int refusedAt = -1;
        QList<int> shown;
        for (int i = 0; i < chunks.size(); ++i) {
            const bool headerBefore = parser.headerComplete();
            const std::optional<DownloadParser::Step> step = parser.feed(chunks[i]);
            if (!headerBefore && parser.headerComplete())
                endedAt = i;
            if (!step) {
                refusedAt = i;
                break;
            }
            QCOMPARE(step->headerEnded, endedAt == i);
            passedOn += step->body;
            if (step->percent)
                shown.append(*step->percent);
        }
        QCOMPARE(refusedAt, failsAt);
        QCOMPARE(endedAt, headerEndsAt);
        QCOMPARE(passedOn, body);
        QCOMPARE(shown, percents);
        QCOMPARE(parser.bodyReceived(), qint64(body.size()));
        QCOMPARE(parser.failed(), failsAt >= 0);
        QVERIFY2(parser.error().contains(error, Qt::CaseInsensitive), qPrintable(parser.error()));
        if (headerEndsAt >= 0) {
            QVERIFY(parser.headerComplete());
            QCOMPARE(parser.header().size, size);
            QCOMPARE(parser.header().fileName, fileName);
        } else {
            QVERIFY(!parser.headerComplete());
        }
    }

    // The digest field is optional; when a server sends one it must be a SHA-256.
    void readsTheDigestField_data()
    {
        QTest::addColumn<QByteArray>("fields"); // after "OK:"
        QTest::addColumn<QString>("digest"); // what the header carries; empty: none
        QTest::addColumn<bool>("accepted");

        const QString digest = QString::fromLatin1(kDigest);
        QTest::newRow("none") << QByteArray("1000:setup.exe") << QString() << true;
        QTest::newRow("none, no name either") << QByteArray("1000") << QString() << true;
        QTest::newRow("lower case") << "1000:setup.exe:" + kDigest << digest << true;
        QTest::newRow("upper case") << "1000:setup.exe:" + kDigest.toUpper() << digest << true;
        QTest::newRow("fields after the digest ignored")
            << "1000:setup.exe:" + kDigest + ":more:fields" << digest << true;
        QTest::newRow("empty") << QByteArray("1000:setup.exe:") << QString() << false;
        QTest::newRow("too short") << "1000:setup.exe:" + kDigest.left(63) << QString() << false;
        QTest::newRow("too long") << "1000:setup.exe:" + kDigest + "c" << QString() << false;
        QTest::newRow("not hexadecimal")
            << "1000:setup.exe:" + QByteArray(64, 'g') << QString() << false;
    }
    void readsTheDigestField()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, digest);
        QFETCH(bool, accepted);
        DownloadParser parser(QStringLiteral("1.2.0"));
        QCOMPARE(parser.feed(header(fields)).has_value(), accepted);
        QCOMPARE(parser.headerComplete(), accepted);
        if (accepted) {
            QCOMPARE(parser.header().size, qint64(1000));
            QCOMPARE(parser.header().sha256, digest);
        } else {
            QVERIFY2(parser.error().contains(QStringLiteral("digest")), qPrintable(parser.error()));
        }
    }

    void refusesEveryChunkAfterAFailure()
    {
        DownloadParser parser(QStringLiteral("1.2.0"));
        QVERIFY(!parser.feed("ERROR\n"));
        QVERIFY(!parser.feed(header("10:setup.exe:" + kDigest)));
        QVERIFY(!parser.headerComplete());
    }

    void emptyChunksChangeNothing()
    {
        DownloadParser parser(QStringLiteral("1.2.0"));
        QVERIFY(parser.feed(QByteArray()));
        QVERIFY(parser.feed(header("10:setup.exe:" + kDigest)));
        const std::optional<DownloadParser::Step> step = parser.feed(QByteArray());
        QVERIFY(step);
        QVERIFY(!step->headerEnded);
        QVERIFY(step->body.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DownloadParserTest)
#include "test_update_download_parser.moc"
