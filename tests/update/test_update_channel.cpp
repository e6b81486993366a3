// The pinned channel and the version query against a local TLS server.
#include "tls_test_fixture.h"
#include "update/engine/pinned_connection.h"
#include "update/engine/update_client.h"
#include "update_test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using namespace kelbrin;
using namespace kelbrin::testing;

// Sends version queries through UpdateClient to servers on the local machine and checks the
// version, error kind and message that come back. The certificates are made once, before the first
// test; a test then starts a server with one of them, sets its reply and points a client at its
// port and at the certificate file to pin. Whether the shown certificate is the pinned one decides
// if a request is sent at all, and after that the bytes of the reply and the way the connection
// ends decide the outcome. The declaration here lets the error kind be a column of a data table.
Q_DECLARE_METATYPE(UpdateError::Kind)

namespace {
// Compared as a whole, so a change to the client's wording has to be made here too.
const QString kMismatch = QStringLiteral("Authentication server certificate mismatch.");
}

class UpdateChannelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString error = m_certificates.make();
        // A failure in initTestCase makes Qt Test skip all the tests, none of which should run
        // without the certificates.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The test CA joins the trusted roots, as a public CA would be.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(m_certificates.authority);
        // Sockets take the default configuration when they are created, so this has to happen
        // before any test opens one. It holds for the whole process.
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    void pinnedSelfSignedServerAnswersAVersion_data()
    {
        QTest::addColumn<QList<QByteArray>>("reply");
        QTest::addColumn<QString>("version");
        QTest::newRow("one line") << QList<QByteArray> { "1.2.0\n" } << "1.2.0";
        QTest::newRow("CR LF and further lines")
            << QList<QByteArray> { "1.2.0\r\nNEXT\nLINES\n" } << "1.2.0";
        QTest::newRow("blanks around") << QList<QByteArray> { " \t1.2.0  \n" } << "1.2.0";
        QTest::newRow("nothing offered") << QList<QByteArray> { "NONE\n" } << "NONE";
        QTest::newRow("empty line") << QList<QByteArray> { "\n" } << "";
        QTest::newRow("line in chunks") << QList<QByteArray> { "1.", "2.", "0", "\n" } << "1.2.0";
        // The three bytes EB B2 A0 form one character, and the first arrives alone. Decoding must
        // hold it until the rest comes instead of calling it malformed.
        QTest::newRow("character split between chunks") << QList<QByteArray> { "1.2-\xeb",
            "\xb2\xa0\xed\x83\x80\n" } << QString::fromUtf8("1.2-베타");
        QTest::newRow("malformed bytes after the line are ignored")
            << QList<QByteArray> { "1.2.0\n\xff\xfe" } << "1.2.0";
        // 1024 characters before the line feed are still accepted; the failure table has the row
        // with 1025.
        QTest::newRow("longest line allowed")
            << QList<QByteArray> { QByteArray(1024, '1') + "\n" } << QString(1024, u'1');
    }
    void pinnedSelfSignedServerAnswersAVersion()
    {
        QFETCH(QList<QByteArray>, reply);
        QFETCH(QString, version);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setReply({ reply, 20 });
        const QueryOutcome outcome
            = queryBlocking(localClient(server.port(), m_certificates.selfSigned.derPath));
        QVERIFY2(!outcome.error, qPrintable(outcome.message));
        QCOMPARE(outcome.version, version);
        // Also fails if the request is sent twice or with anything added to it.
        QCOMPARE(server.requests(), QList<QByteArray> { "VERSION:Kelbrin" });
    }

    void pinnedCertificateIsCheckedByItsDigest()
    {
        const QSslCertificate &ours = m_certificates.selfSigned.certificate;
        // The digest covers the whole certificate in DER form. It is compared as lower-case text,
        // so the same digits in upper case do not match, and neither does a null certificate.
        const QString hash = sha256Hex(ours.toDer());
        QVERIFY(isPinnedCertificate(ours, hash));
        QVERIFY(!isPinnedCertificate(m_certificates.otherSelfSigned.certificate, hash));
        QVERIFY(!isPinnedCertificate(QSslCertificate(), hash));
        QVERIFY(!isPinnedCertificate(ours, hash.toUpper()));
    }

    void trustedButUnpinnedCertificateIsRefused()
    {
        TlsUpdateServer server(m_certificates.authoritySigned);
        server.setReply({ { "1.2.0\n" } });

        // The system trusts this server: a plain TLS client connects without a complaint.
        QSslSocket plain;
        // Listens before connecting, so that a complaint raised during the handshake is counted.
        QSignalSpy complaints(&plain, &QSslSocket::sslErrors);
        plain.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        QTRY_VERIFY(plain.isEncrypted());
        QCOMPARE(complaints.count(), 0);
        plain.abort();

        // The server shows the certificate signed by the test authority while the client pins the
        // self-signed one, so the system's trust must not be enough.
        const QueryOutcome outcome
            = queryBlocking(localClient(server.port(), m_certificates.selfSigned.derPath));
        QCOMPARE(outcome.error, UpdateError::Kind::Certificate);
        QCOMPARE(outcome.message, kMismatch);
        QCOMPARE(outcome.version, QString());
        QCOMPARE(server.requests().size(), 0); // nothing was sent to it
    }

    void untrustedUnpinnedCertificateIsRefused()
    {
        TlsUpdateServer server(m_certificates.otherSelfSigned);
        server.setReply({ { "1.2.0\n" } });
        const QueryOutcome outcome
            = queryBlocking(localClient(server.port(), m_certificates.selfSigned.derPath));
        // An untrusted certificate gives the same kind and message as a trusted but unpinned one:
        // the caller sees one kind of refusal.
        QCOMPARE(outcome.error, UpdateError::Kind::Certificate);
        QCOMPARE(outcome.message, kMismatch);
        QCOMPARE(server.requests().size(), 0);
    }

    void pinnedCertificateIsAcceptedWhenTheSystemTrustsIt()
    {
        // Here the certificate is both trusted and pinned. Qt then reports no TLS errors, so
        // accepting the pin must not depend on an error being raised first.
        TlsUpdateServer server(m_certificates.authoritySigned);
        server.setReply({ { "1.3.0\n" } });
        const QueryOutcome outcome
            = queryBlocking(localClient(server.port(), m_certificates.authoritySigned.derPath));
        QVERIFY2(!outcome.error, qPrintable(outcome.message));
        QCOMPARE(outcome.version, QStringLiteral("1.3.0"));
    }

    void failuresEndTheQuery_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QList<QByteArray>>("reply");
        QTest::addColumn<bool>("close");
        QTest::addColumn<UpdateError::Kind>("error");
        QTest::newRow("refused port")
            << "none" << QList<QByteArray>() << true << UpdateError::Kind::Connection;
        // The TCP connection succeeds but nobody answers the handshake, so only the client's time
        // limit ends the query.
        QTest::newRow("no TLS handshake")
            << "tcp" << QList<QByteArray>() << true << UpdateError::Kind::Timeout;
        QTest::newRow("silent server")
            << "tls" << QList<QByteArray>() << false << UpdateError::Kind::Timeout;
        // The same bytes without a line end give two results: a timeout while the server keeps the
        // connection open, a protocol error once it closes, as two rows further down.
        QTest::newRow("line never ends")
            << "tls" << QList<QByteArray> { "1.2.0" } << false << UpdateError::Kind::Timeout;
        QTest::newRow("closed without a byte")
            << "tls" << QList<QByteArray>() << true << UpdateError::Kind::Protocol;
        QTest::newRow("closed without a line end")
            << "tls" << QList<QByteArray> { "1.2.0" } << true << UpdateError::Kind::Protocol;
        QTest::newRow("malformed UTF-8")
            << "tls" << QList<QByteArray> { "1.\xff\xfe\n" } << true << UpdateError::Kind::Protocol;
        // C0 AF can never be valid UTF-8. As the server neither ends the line nor closes, the
        // error has to come from the bytes themselves; waiting for more would end in a timeout.
        QTest::newRow("malformed UTF-8, server stays silent")
            << "tls" << QList<QByteArray> { "1.\xc0\xaf" } << false << UpdateError::Kind::Protocol;
        // EB B2 opens a three-byte character, and the line feed comes where the third byte should
        // be.
        QTest::newRow("character cut off by the line end")
            << "tls" << QList<QByteArray> { "1.2\xeb\xb2\n" } << true
            << UpdateError::Kind::Protocol;
        // The connection stays open and no line end comes, so the limit must be applied while the
        // line is still growing.
        QTest::newRow("endless line") << "tls" << QList<QByteArray> { QByteArray(2000, '1') }
                                      << false << UpdateError::Kind::Protocol;
        // One character over the limit of 1024, with the line end in the same piece: finding a
        // line end does not excuse the length.
        QTest::newRow("long line in one record")
            << "tls" << QList<QByteArray> { QByteArray(1025, '1') + "\n" } << true
            << UpdateError::Kind::Protocol;
        // Ten pieces make 1000 characters and the eleventh makes 1100, so the limit is passed only
        // when the pieces are counted together.
        QTest::newRow("long line in many records")
            << "tls" << QList<QByteArray>(11, QByteArray(100, '1')) + QList<QByteArray> { "\n" }
            << true << UpdateError::Kind::Protocol;
    }
    void failuresEndTheQuery()
    {
        QFETCH(QString, server);
        QFETCH(QList<QByteArray>, reply);
        QFETCH(bool, close);
        QFETCH(UpdateError::Kind, error);

        quint16 port = 0;
        QTcpServer plainServer; // accepts and never speaks TLS
        // Declared outside the branches so that the server lives until the query is over; only the
        // TLS rows create one.
        std::unique_ptr<TlsUpdateServer> tlsServer;
        if (server == QStringLiteral("none")) {
            port = closedPort();
        } else if (server == QStringLiteral("tcp")) {
            // Port 0 lets the system pick a free port, which is read back on the next line.
            QVERIFY(plainServer.listen(QHostAddress::LocalHost, 0));
            port = plainServer.serverPort();
        } else {
            tlsServer = std::make_unique<TlsUpdateServer>(m_certificates.selfSigned);
            tlsServer->setReply({ reply, 0, close });
            port = tlsServer->port();
        }
        const QueryOutcome outcome
            = queryBlocking(localClient(port, m_certificates.selfSigned.derPath));
        QCOMPARE(outcome.error, error);
        // Even where "1.2.0" did arrive, a failed query must not hand out the partial line as a
        // version.
        QCOMPARE(outcome.version, QString());
        QVERIFY(!outcome.message.isEmpty());
    }

    void missingCertificateMakesNoConnection()
    {
        // A working server is ready to answer, so a count of zero means that the client did not
        // try, not that it could not connect.
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setReply({ { "1.2.0\n" } });
        const QueryOutcome outcome = queryBlocking(
            localClient(server.port(), m_certificates.folder() + QStringLiteral("/missing.der")));
        QCOMPARE(outcome.error, UpdateError::Kind::Asset);
        // Gives a connection on its way time to be accepted; without the wait the count could be
        // zero merely because it was read too early.
        QTest::qWait(50);
        QCOMPARE(server.connectionCount(), 0);
    }

    void everyQueryOpensItsOwnConnectionAndReadsTheCertificateAgain()
    {
        const QString pinned = m_certificates.folder() + QStringLiteral("/pinned-copy.der");
        // QFile::copy does not overwrite an existing file, so an old copy has to go first. Working
        // on a copy leaves the shared certificate files as they are for the other tests.
        QFile::remove(pinned);
        QVERIFY(QFile::copy(m_certificates.selfSigned.derPath, pinned));
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setReply({ { "1.2.0\n" } });
        const UpdateClient client = localClient(server.port(), pinned);

        QCOMPARE(queryBlocking(client).version, QStringLiteral("1.2.0"));
        QCOMPARE(queryBlocking(client).version, QStringLiteral("1.2.0"));
        QCOMPARE(server.connectionCount(), 2);
        QCOMPARE(server.requests().size(), 2);

        // Another certificate in the file: the next query pins that one.
        QVERIFY(QFile::remove(pinned));
        QVERIFY(QFile::copy(m_certificates.otherSelfSigned.derPath, pinned));
        // The server still shows the first certificate and the client object is the same, so only
        // reading the file again can lead to a mismatch; a pin kept from before would still match.
        QCOMPARE(queryBlocking(client).message, kMismatch);
    }

    void defaultClientUsesTheBuildSettingsAndTheBundledCertificate()
    {
        const UpdateClient client;
        QCOMPARE(client.port(), quint16(9999));
        QCOMPARE(client.host(), updateServerHost());
        QVERIFY(!client.host().isEmpty());
        QFile asset(QStringLiteral(":/auth/server_certificate.der"));
        QVERIFY(asset.open(QIODevice::ReadOnly));
        // A QSslCertificate made from bytes that cannot be read as DER is null, so this checks
        // that the bundled resource holds a readable certificate.
        QVERIFY(!QSslCertificate(asset.readAll(), QSsl::Der).isNull());
    }

private:
    TestCertificates m_certificates;
};

// Sockets and timers need an event loop but no windows, so the tests run without a GUI
// application.
QTEST_GUILESS_MAIN(UpdateChannelTest)
#include "test_update_channel.moc"
