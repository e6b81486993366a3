// The downloaded installer on disk: written into a private folder made for this one download
// (only administrators may write it), then sealed, checked from the sealed file itself against
// the bytes that arrived and held until it has been started from where it lies, so that what
// starts is what was received and checked.
// Removed again with its folder unless it is kept for the hand-over.
#pragma once

#include "files/private_files.h"
#include "private_folder.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

namespace kelbrin {

class InstallerFile
{
public:
    InstallerFile() = default;
    InstallerFile(const InstallerFile &) = delete;
    InstallerFile &operator=(const InstallerFile &) = delete;
    ~InstallerFile();

    // Why the last step failed: the file could not be made, written or read; or it is not the
    // installer that was received or announced (the file on disk is no longer the one
    // written, or the announced digest differs).
    enum class Fault { None, File, Mismatch };

    // Makes a new private folder under `parentFolder` and creates `fileName` in it.
    bool create(const QString &parentFolder, const QString &fileName);
    bool write(QByteArrayView bytes);
    // Ends the writing: true when exactly `size` bytes were written, the sealed file read back
    // has the SHA-256 of the bytes written, and that is `announcedSha256Hex` when one was
    // announced (not empty). The file stays held from here on.
    bool finish(qint64 size, const QString &announcedSha256Hex);
    // The held file is still the one checked; asked right before it is started.
    bool unchanged();
    // Removes the folder and whatever was written into it.
    void remove();
    // The installer has been started: the file is let go and outlives this object.
    void keep();

    QString path() const { return m_path; }
    // Where the held file really lies, every link on the way resolved (on Windows the final
    // path of its handle): what it is started from. Empty when it is not held or cannot be
    // named.
    QString finalPath() const;
    QString folder() const { return m_folder.path(); }
    Fault fault() const { return m_fault; }
    const QString &error() const { return m_error; }

private:
    bool fail(Fault fault, const QString &error);
    bool failWith(const QString &what);

    PrivateFolder m_folder;
    files::SealedFile m_file;
    // Of the bytes as they arrived, to check the file on disk against.
    QCryptographicHash m_writtenHash { QCryptographicHash::Sha256 };
    QString m_path;
    Fault m_fault = Fault::None;
    QString m_error;
};

} // namespace kelbrin
