#include "installer_file.h"

#include <QDir>

namespace kelbrin {

InstallerFile::~InstallerFile()
{
    remove();
}

bool InstallerFile::fail(Fault fault, const QString &error)
{
    m_fault = fault;
    m_error = error;
    return false;
}

// A failure of the sealed file: another file in its place, or a system error.
bool InstallerFile::failWith(const QString &what)
{
    if (m_file.changed())
        return fail(Fault::Mismatch, QStringLiteral("The installer changed on disk."));
    return fail(Fault::File, what + fileErrorText(m_file.error()));
}

bool InstallerFile::create(const QString &parentFolder, const QString &fileName)
{
    // A fresh folder of our own: nothing planted beforehand can stand in for the installer,
    // and nobody without administrator rights can write into it.
    if (!m_folder.create(parentFolder, QStringLiteral("kelbrin-update-")))
        return fail(Fault::File, m_folder.error());
    m_path = QDir(m_folder.path()).filePath(fileName);
    if (!m_file.create(toNativeFilePath(m_path)))
        return failWith(QStringLiteral("Cannot write the installer: "));
    return true;
}

bool InstallerFile::write(QByteArrayView bytes)
{
    if (!m_file.write(bytes.data(), std::size_t(bytes.size())))
        return failWith(QStringLiteral("Cannot write the installer: "));
    m_writtenHash.addData(bytes);
    return true;
}

bool InstallerFile::finish(qint64 size, const QString &announcedSha256Hex)
{
    if (m_file.written() != quint64(size))
        return fail(Fault::File, QStringLiteral("The installer is shorter than announced."));
    if (!m_file.seal())
        return failWith(QStringLiteral("Cannot read the installer: "));
    // The digest of what lies on disk, read through the handle that stays held.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const std::int64_t got = m_file.read(buffer.data(), std::size_t(buffer.size()));
        if (got < 0)
            return failWith(QStringLiteral("Cannot read the installer: "));
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), qsizetype(got)));
    }
    const QString written = QString::fromLatin1(m_writtenHash.result().toHex());
    if (QString::fromLatin1(hash.result().toHex()) != written)
        return fail(Fault::Mismatch, QStringLiteral("The installer changed on disk."));
    if (!announcedSha256Hex.isEmpty() && written != announcedSha256Hex)
        return fail(Fault::Mismatch, QStringLiteral("The installer does not match its digest."));
    return true;
}

bool InstallerFile::unchanged()
{
    return m_file.unchanged() || failWith(QStringLiteral("Cannot check the installer: "));
}

QString InstallerFile::finalPath() const
{
    return fromNativeFilePath(m_file.finalPath());
}

void InstallerFile::remove()
{
    m_file.close();
    m_folder.remove();
    m_path.clear();
}

void InstallerFile::keep()
{
    m_file.close();
    m_folder.keep();
}

} // namespace kelbrin
