// Small file trees for the cleaner tests: files of a given size, links, and files that cannot
// be deleted; and how a CleanResult reads in a failed comparison.
#pragma once

#include "cleaner/engine/junk_cleaner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kelbrin::testing {

inline bool writeFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(QByteArray(size, 'x')) == size;
}

inline bool makeLink(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    return QFile::link(target, link);
}

// Moves what stands at path into the victim folder and puts a link to it in its place, so a
// walk that followed the link would reach the very same content.
inline bool replaceByLink(const QString &path, const QString &victimFolder)
{
    const QString target = victimFolder + "/" + QFileInfo(path).fileName();
    return QDir().mkpath(victimFolder) && QFile::rename(path, target) && QFile::link(target, path);
}

// [files, bytes] of the regular files below folder, as find counts them.
inline QPair<qint64, qint64> findTotals(const QString &folder)
{
    QProcess find;
    find.start(QStringLiteral("find"),
        { folder, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-printf"),
            QStringLiteral("%s\\n") });
    find.waitForFinished(-1);
    qint64 files = 0;
    qint64 bytes = 0;
    const QList<QByteArray> lines = find.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        ++files;
        bytes += line.toLongLong();
    }
    return { files, bytes };
}

// The same as a CleanResult with nothing skipped.
inline CleanResult findResult(const QString &folder)
{
    const QPair<qint64, qint64> totals = findTotals(folder);
    return CleanResult { totals.first, totals.second, 0 };
}

inline CleanResult measure(const QStringList &paths)
{
    return QCoro::waitFor(JunkCleaner::measurePathList(paths));
}

inline CleanResult remove(const QStringList &paths)
{
    return QCoro::waitFor(JunkCleaner::deletePathList(paths));
}

// Makes a file impossible to delete: a read-only folder for an ordinary user, the immutable
// attribute for root. False when neither is possible here.
class UndeletableFile
{
public:
    explicit UndeletableFile(QString path)
        : m_path(std::move(path))
    {
        if (::geteuid() != 0) {
            m_folder = QFileInfo(m_path).absolutePath();
            m_active = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            m_active = setImmutable(true);
        }
    }
    ~UndeletableFile() { release(); }
    UndeletableFile(const UndeletableFile &) = delete;
    UndeletableFile &operator=(const UndeletableFile &) = delete;

    bool active() const { return m_active; }
    void release()
    {
        if (!m_active)
            return;
        m_active = false;
        if (!m_folder.isEmpty())
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
            setImmutable(false);
    }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QString m_folder;
    bool m_active = false;
};

} // namespace kelbrin::testing

namespace kelbrin::testing {
// "[files, bytes, skipped n]", and ", refused" when the engine refused.
inline QByteArray describe(const CleanResult &result)
{
    return "[" + QByteArray::number(result.files) + ", " + QByteArray::number(result.bytes)
        + ", skipped " + QByteArray::number(result.skipped) + (result.refused ? ", refused]" : "]");
}
} // namespace kelbrin::testing

namespace QTest {
template <> inline char *toString(const kelbrin::CleanResult &result)
{
    return qstrdup(kelbrin::testing::describe(result).constData());
}
} // namespace QTest
