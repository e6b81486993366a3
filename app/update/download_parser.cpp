#include "download_parser.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace kelbrin {

namespace {

constexpr qsizetype kMaxFileNameLength = 100;

QString lastPathPart(const QString &name)
{
    const qsizetype separator = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    return name.mid(separator + 1);
}

bool isSafeNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'.' || c == u'-' || c == u'_';
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices on Windows, in any case and
// with any extension: "nul.exe" opens the null device, not a file.
bool isDeviceName(const QString &name)
{
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(name.section(u'.', 0, 0)).hasMatch();
}

// A name that can only mean a file of its own in the download folder, and runs as a program.
bool isPlainInstallerName(const QString &name)
{
    static const QString extension = QStringLiteral(".exe");
    return name.size() > extension.size() && name.size() <= kMaxFileNameLength
        && !name.startsWith(u'.') && name.endsWith(extension, Qt::CaseInsensitive)
        && std::all_of(name.begin(), name.end(), isSafeNameCharacter) && !isDeviceName(name);
}

bool isSha256Hex(const QString &text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

} // namespace

QString installerFileName(const QString &receivedName, const QString &latestVersion)
{
    const QString received = lastPathPart(receivedName);
    if (isPlainInstallerName(received))
        return received;
    const QString fallback
        = lastPathPart(QStringLiteral("KelbrinSetup-") + latestVersion + QStringLiteral(".exe"));
    if (isPlainInstallerName(fallback))
        return fallback;
    return QStringLiteral("KelbrinSetup.exe");
}

DownloadParser::DownloadParser(QString latestVersion)
    : m_latestVersion(std::move(latestVersion))
{ }

std::nullopt_t DownloadParser::fail(const QString &error)
{
    m_error = error;
    return std::nullopt;
}

std::optional<DownloadParser::Step> DownloadParser::feed(QByteArrayView chunk)
{
    if (failed())
        return std::nullopt;
    Step step;
    qsizetype position = 0;
    const bool bodyOnly = m_headerComplete;
    if (!m_headerComplete) {
        for (; position < chunk.size(); ++position) {
            const char byte = chunk[position];
            if (byte == '\n')
                break;
            if (byte != '\r')
                m_headerBytes.append(byte);
        }
        if (m_headerBytes.size() > kMaxHeaderBytes)
            return fail(QStringLiteral("The download header is too long."));
        if (position == chunk.size())
            return step; // the header goes on in the next chunk
        ++position; // past the LF
        if (!parseHeader())
            return std::nullopt;
        m_headerComplete = true;
        step.headerEnded = true;
    }
    step.body = chunk.sliced(position);
    if (step.body.size() > m_header.size - m_bodyReceived)
        return fail(QStringLiteral("The installer is longer than announced."));
    m_bodyReceived += step.body.size();
    if (bodyOnly)
        step.percent = int(double(m_bodyReceived) / double(m_header.size) * 100.0);
    return step;
}

bool DownloadParser::parseHeader()
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = QString(decoder.decode(m_headerBytes)).trimmed();
    if (decoder.hasError()) {
        fail(QStringLiteral("The download header is not valid UTF-8."));
        return false;
    }
    if (!text.startsWith(QStringLiteral("OK:"))) {
        fail(QStringLiteral("The update server refused the download."));
        return false;
    }
    // OK:<size>[:<name>[:<sha256>]]; fields after the digest are ignored.
    const QStringList fields = text.split(u':');
    bool sizeParses = false;
    const qint64 size = fields.value(1).toLongLong(&sizeParses);
    if (!sizeParses || size <= 0 || size > kMaxInstallerBytes) {
        fail(QStringLiteral("The download header announces no usable size."));
        return false;
    }
    // A digest, once sent, is held to: a field that is not one refuses the download.
    const QString digest = fields.value(3).toLower();
    if (fields.size() > 3 && !isSha256Hex(digest)) {
        fail(QStringLiteral("The download header's installer digest is not a SHA-256."));
        return false;
    }
    m_header.size = size;
    m_header.fileName = installerFileName(fields.value(2), m_latestVersion);
    m_header.sha256 = digest;
    return true;
}

} // namespace kelbrin
