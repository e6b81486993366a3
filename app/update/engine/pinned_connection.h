// The TLS channel to the update server, pinned to one certificate by its SHA-256 digest.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>

#include <QCoroTask>
#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

class QSslCertificate;

namespace kelbrin {

// SHA-256 of the bytes as 64 lower-case hexadecimal characters.
QString sha256Hex(QByteArrayView bytes);

// True exactly when the certificate's DER encoding has the pinned digest.
bool isPinnedCertificate(const QSslCertificate &certificate, const QString &pinnedHash);

// One open connection to the update server whose peer presented the pinned certificate.
// Every wait is bounded; failures throw UpdateError. Destroying it drops the connection.
class PinnedConnection : public QObject
{
    Q_OBJECT
public:
    ~PinnedConnection() override;

    // Connects and completes the TLS handshake within `timeout`. A certificate that the
    // system rejects is accepted only when it is the pinned one; after the handshake the
    // peer must be the pinned one whatever the system thinks of it.
    static QCoro::Task<std::unique_ptr<PinnedConnection>> open(
        QString host, quint16 port, QString pinnedHash, std::chrono::milliseconds timeout);

    // Writes the bytes and waits until they have left, at most `timeout`.
    QCoro::Task<> send(QByteArray bytes, std::chrono::milliseconds timeout);

    // The bytes that arrived next, or nothing once the server has closed the connection.
    // Throws a time-out when nothing comes before the deadline.
    QCoro::Task<std::optional<QByteArray>> nextChunk(QDeadlineTimer deadline);

private:
    explicit PinnedConnection(QString pinnedHash);

    struct Wake;
    // Suspends until the socket has news or the deadline passes; the caller looks again.
    Wake wake(QDeadlineTimer deadline);
    void onSocketNews();
    void resumeWaiting();
    void onSslErrors();

    QString m_pinnedHash;
    bool m_pinRefused = false;
    QTimer m_timer;
    std::coroutine_handle<> m_waiting;
    bool m_resumeQueued = false;
    QSslSocket m_socket;
};

} // namespace kelbrin
