// The installer download's reply: a header line "OK:<size>:<name>" ended by LF, then the
// installer's bytes until the server closes the connection. The name may be left out; a
// server may add the installer's SHA-256 as a fourth field ("OK:<size>:<name>:<sha256>"),
// which then must match; further fields are ignored.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kelbrin {

// What the download header announces.
struct InstallerHeader {
    qint64 size = 0; // above 0 and at most DownloadParser::kMaxInstallerBytes
    QString fileName; // a plain ".exe" name of safe characters
    // The installer's digest as announced, 64 lower-case hexadecimal characters; empty when
    // the header carries none.
    QString sha256;
};

// The file name to save the installer under: the last path part of the received name when
// it is a plain ".exe" name of letters, digits, ".", "-" and "_" that names no Windows device
// ("CON.exe", "nul.setup.exe"); otherwise the default name for `latestVersion` reduced the
// same way, and "KelbrinSetup.exe" when even that is not plain.
QString installerFileName(const QString &receivedName, const QString &latestVersion);

// Reads the reply chunk by chunk, in arrival order. The header may span any number of
// chunks; CR bytes in it are skipped. A reply that breaks the protocol is refused at the
// first chunk that shows it, before any of its body is passed on.
class DownloadParser
{
public:
    static constexpr qint64 kMaxInstallerBytes = 512LL * 1024 * 1024;
    static constexpr qsizetype kMaxHeaderBytes = 4096;

    explicit DownloadParser(QString latestVersion);

    struct Step {
        bool headerEnded = false; // the header line ended in this chunk
        QByteArrayView body; // the body bytes this chunk carries (a view into it)
        // For a chunk that is body only: the share of the installer received so far, in
        // whole percent (rounded down).
        std::optional<int> percent;
    };

    // Takes the next chunk. Nothing when the reply is unusable; error() says why, and every
    // later chunk is refused as well.
    std::optional<Step> feed(QByteArrayView chunk);

    bool headerComplete() const { return m_headerComplete; }
    const InstallerHeader &header() const { return m_header; }
    qint64 bodyReceived() const { return m_bodyReceived; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    bool parseHeader();
    std::nullopt_t fail(const QString &error);

    QString m_latestVersion;
    QByteArray m_headerBytes;
    bool m_headerComplete = false;
    InstallerHeader m_header;
    qint64 m_bodyReceived = 0;
    QString m_error;
};

} // namespace kelbrin
