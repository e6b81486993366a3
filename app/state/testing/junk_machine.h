// A stand-in machine for the cleaner page in tests, shots and benchmarks: every junk location
// lies below one temporary folder, reached through the environment the JunkCleaner is given:
// the account's profile is root() + "/Users/a", the system's folders lie beside it. Never part
// of the app.
#pragma once

#include "cleaner/engine/junk_environment.h"
#include "state/app_services.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

namespace kelbrin {

class JunkMachine
{
public:
    // One file per category, at a path its locations cover (registry junk has none).
    struct CategoryFile {
        const char *categoryId;
        const char *path; // below root()
    };
    static const QList<CategoryFile> &categoryFiles();
    // The path of a category's file below root(); empty for registry junk.
    static QString categoryFile(QStringView categoryId);

    JunkMachine();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // The account's profile, below root().
    QString profile() const;
    // APPDATA, LOCALAPPDATA, USERPROFILE, TEMP and TMP, all below root().
    QHash<QString, QString> environment() const;
    // The Windows folder, ProgramData and the system drive, below root().
    SystemFolders systemFolders() const;
    // A JunkCleaner over this machine; its Recycle Bin is root() + "/bin".
    JunkCleanerFactory cleanerFactory() const;

    // Writes a file of `size` bytes (sparse, so large sizes cost no disk) at root() + path.
    bool addFile(const QString &path, qint64 size) const;
    // Gives each category's file `size` bytes (see categoryFiles()).
    bool addCategoryFile(QStringView categoryId, qint64 size) const;

private:
    QTemporaryDir m_dir;
};

} // namespace kelbrin
