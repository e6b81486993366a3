#include "tls_test_fixture.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>

namespace kelbrin::testing {

namespace {

const char kOpensslConfig[] = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = localhost
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost,IP:127.0.0.1
subjectKeyIdentifier = hash
)";

QStringList newKeyArguments(const QString &keyPath)
{
    return { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
        QStringLiteral("-keyout"), keyPath };
}

} // namespace

QString TestCertificates::openssl(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty())
        return QStringLiteral("openssl not found");
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.start(program, arguments);
    if (!process.waitForFinished(30'000) || process.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2")
            .arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

QString TestCertificates::makeIdentity(const QString &name, ServerIdentity *identity)
{
    QFile certificateFile(m_folder.filePath(name + QStringLiteral(".pem")));
    QFile keyFile(m_folder.filePath(name + QStringLiteral(".key")));
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + name;
    identity->certificate = QSslCertificate(certificateFile.readAll(), QSsl::Pem);
    identity->key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
    identity->derPath = m_folder.filePath(name + QStringLiteral(".der"));
    QFile der(identity->derPath);
    if (identity->certificate.isNull() || identity->key.isNull() || !der.open(QIODevice::WriteOnly)
        || der.write(identity->certificate.toDer()) <= 0)
        return QStringLiteral("cannot load ") + name;
    return {};
}

QString TestCertificates::make()
{
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder");
    const QString config = m_folder.filePath(QStringLiteral("openssl.cnf"));
    QFile configFile(config);
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(kOpensslConfig) <= 0)
        return QStringLiteral("cannot write the openssl configuration");
    configFile.close();

    const QStringList selfSigned = { QStringLiteral("req"), QStringLiteral("-x509"),
        QStringLiteral("-config"), config, QStringLiteral("-extensions"), QStringLiteral("server"),
        QStringLiteral("-days"), QStringLiteral("2") };
    QString error = openssl(selfSigned + newKeyArguments(QStringLiteral("self.key"))
        + QStringList { QStringLiteral("-out"), QStringLiteral("self.pem") });
    if (error.isEmpty())
        error = openssl(selfSigned + newKeyArguments(QStringLiteral("other.key"))
            + QStringList { QStringLiteral("-out"), QStringLiteral("other.pem") });
    if (error.isEmpty())
        error = openssl(
            QStringList { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"),
                config, QStringLiteral("-extensions"), QStringLiteral("authority"),
                QStringLiteral("-subj"), QStringLiteral("/CN=Kelbrin Test CA"),
                QStringLiteral("-days"), QStringLiteral("2") }
            + newKeyArguments(QStringLiteral("ca.key"))
            + QStringList { QStringLiteral("-out"), QStringLiteral("ca.pem") });
    if (error.isEmpty())
        error = openssl(QStringList { QStringLiteral("req"), QStringLiteral("-new"),
                            QStringLiteral("-config"), config }
            + newKeyArguments(QStringLiteral("leaf.key"))
            + QStringList { QStringLiteral("-out"), QStringLiteral("leaf.csr") });
    if (error.isEmpty())
        error = openssl({ QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
            QStringLiteral("leaf.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
            QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), config,
            QStringLiteral("-extensions"), QStringLiteral("server"), QStringLiteral("-out"),
            QStringLiteral("leaf.pem") });
    if (!error.isEmpty())
        return error;

    if (!(error = makeIdentity(QStringLiteral("self"), &this->selfSigned)).isEmpty()
        || !(error = makeIdentity(QStringLiteral("other"), &otherSelfSigned)).isEmpty()
        || !(error = makeIdentity(QStringLiteral("leaf"), &authoritySigned)).isEmpty())
        return error;
    const QList<QSslCertificate> authorities
        = QSslCertificate::fromPath(m_folder.filePath(QStringLiteral("ca.pem")));
    if (authorities.size() != 1)
        return QStringLiteral("cannot load the test CA");
    authority = authorities.first();
    return {};
}

TlsUpdateServer::TlsUpdateServer(const ServerIdentity &identity, QObject *parent)
    : QObject(parent)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    connect(
        &m_server, &QTcpServer::pendingConnectionAvailable, this, &TlsUpdateServer::acceptPending);
    m_server.listen(QHostAddress::LocalHost, 0);
}

void TlsUpdateServer::setReply(ServerReply reply)
{
    m_responder = [reply](const QByteArray &) { return reply; };
}

void TlsUpdateServer::acceptPending()
{
    while (m_server.hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection());
        if (!socket)
            continue;
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QIODevice::readyRead, this, [this, socket] { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void TlsUpdateServer::onReadyRead(QSslSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine().trimmed();
    socket->disconnect(this); // one request per connection
    m_requests.append(line);
    sendChunks(socket, m_responder ? m_responder(line) : ServerReply {});
}

void TlsUpdateServer::sendChunks(QSslSocket *socket, ServerReply reply)
{
    if (reply.chunks.isEmpty()) {
        if (reply.close)
            socket->disconnectFromHost();
        return;
    }
    socket->write(reply.chunks.takeFirst());
    socket->flush();
    if (reply.chunks.isEmpty() && reply.gapMs == 0) {
        sendChunks(socket, reply);
        return;
    }
    QPointer<QSslSocket> alive(socket);
    QTimer::singleShot(reply.gapMs, this, [this, alive, reply] {
        if (alive)
            sendChunks(alive, reply);
    });
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace kelbrin::testing
