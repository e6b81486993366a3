#include "installer_file.h"

#include <QDir>
#include <QTemporaryDir>

namespace kelbrin {

InstallerFile::~InstallerFile()
{
    remove();
}

bool InstallerFile::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool InstallerFile::create(const QString &parentFolder, const QString &fileName)
{
    // A fresh folder of our own: nothing planted beforehand can stand in for the installer.
    QTemporaryDir folder(QDir(parentFolder).filePath(QStringLiteral("kelbrin-update-XXXXXX")));
    if (!folder.isValid())
        return fail(QStringLiteral("Cannot make a download folder: ") + folder.errorString());
    folder.setAutoRemove(false);
    m_folder = folder.path();
    m_file.setFileName(QDir(m_folder).filePath(fileName));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("Cannot write the installer: ") + m_file.errorString());
    return true;
}

bool InstallerFile::write(QByteArrayView bytes)
{
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(QStringLiteral("Cannot write the installer: ") + m_file.errorString());
    m_hash.addData(bytes);
    m_written += bytes.size();
    return true;
}

bool InstallerFile::finish(qint64 size, const QString &sha256Hex)
{
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot write the installer: ") + m_file.errorString());
    if (m_written != size)
        return fail(QStringLiteral("The installer is shorter than announced."));
    if (QString::fromLatin1(m_hash.result().toHex()) != sha256Hex)
        return fail(QStringLiteral("The installer does not match its digest."));
    return true;
}

void InstallerFile::remove()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}

} // namespace kelbrin
