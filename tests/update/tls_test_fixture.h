// Test fixtures of the update service: certificates made at test time with openssl, and a
// local TLS server on 127.0.0.1 that answers each request line with scripted chunks.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace kelbrin::testing {

struct ServerIdentity {
    QSslCertificate certificate;
    QSslKey key;
    QString derPath; // the certificate alone, DER encoded, for pinning
};

// Made once per test program in a temporary folder.
class TestCertificates
{
public:
    // Empty when all went well, else what failed.
    QString make();

    ServerIdentity selfSigned; // localhost / 127.0.0.1, signed by itself
    ServerIdentity otherSelfSigned; // the same names, another key
    QSslCertificate authority; // a CA the tests may make the system trust
    ServerIdentity authoritySigned; // localhost / 127.0.0.1, signed by that CA

    QString folder() const { return m_folder.path(); }

private:
    QString openssl(const QStringList &arguments);
    QString makeIdentity(const QString &name, ServerIdentity *identity);

    QTemporaryDir m_folder;
};

struct ServerReply {
    QList<QByteArray> chunks; // written one by one
    int gapMs = 0; // pause between two chunks
    bool close = true; // close the connection after the last chunk
};

// A TLS server on 127.0.0.1, port chosen by the system.
class TlsUpdateServer : public QObject
{
    Q_OBJECT
public:
    using Responder = std::function<ServerReply(const QByteArray &requestLine)>;

    explicit TlsUpdateServer(const ServerIdentity &identity, QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    // Answers every request with the same reply.
    void setReply(ServerReply reply);

    int connectionCount() const { return m_connections; }
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void acceptPending();
    void onReadyRead(QSslSocket *socket);
    void sendChunks(QSslSocket *socket, ServerReply reply);

    QSslServer m_server;
    Responder m_responder;
    int m_connections = 0;
    QList<QByteArray> m_requests;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();

} // namespace kelbrin::testing
