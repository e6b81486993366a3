// The downloaded installer on disk: written into a folder made for this one download,
// hashed while it is written, and removed again unless it is kept for the hand-over.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>

namespace kelbrin {

class InstallerFile
{
public:
    InstallerFile() = default;
    InstallerFile(const InstallerFile &) = delete;
    InstallerFile &operator=(const InstallerFile &) = delete;
    ~InstallerFile();

    // Makes a new folder under `parentFolder` and opens `fileName` in it for writing.
    bool create(const QString &parentFolder, const QString &fileName);
    bool write(QByteArrayView bytes);
    // Flushes and closes the file; true when it holds exactly `size` bytes whose SHA-256
    // is `sha256Hex`.
    bool finish(qint64 size, const QString &sha256Hex);
    // Removes the folder and whatever was written into it.
    void remove();
    // The file outlives this object (the installer has been started).
    void keep() { m_folder.clear(); }

    QString path() const { return m_file.fileName(); }
    QString folder() const { return m_folder; }
    const QString &error() const { return m_error; }

private:
    bool fail(const QString &error);

    QString m_folder;
    QFile m_file;
    QCryptographicHash m_hash { QCryptographicHash::Sha256 };
    qint64 m_written = 0;
    QString m_error;
};

} // namespace kelbrin
