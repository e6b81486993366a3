// A folder this app makes for one task, which a process without administrator rights cannot
// write: on Windows only SYSTEM and Administrators may (an access list of its own, nothing
// inherited from the folder it sits in), elsewhere only this user (mode 0700). Used where a
// child with administrator rights writes and then reads back files: downloads, compiled code.
#pragma once

#include "files/private_files.h"

#include <QString>

namespace kelbrin {

class PrivateFolder
{
public:
    PrivateFolder() = default;
    // Removes the folder and everything in it, unless it was kept.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    // Makes a new folder inside `parent`, named `prefix` and random letters. A name that
    // exists already is refused, never taken over. False with error() when it cannot.
    bool create(const QString &parent, const QString &prefix);

    bool isCreated() const { return !m_path.isEmpty(); }
    const QString &path() const { return m_path; } // in the app's form, "/" separators
    const QString &error() const { return m_error; }

    // The folder outlives this object.
    void keep() { m_path.clear(); }
    void remove();

private:
    QString m_path;
    QString m_error;
};

// A path in the form the Qt-free file code takes: native separators, UTF-16 on Windows, the
// file system's encoding elsewhere.
files::NativePath toNativeFilePath(const QString &path);
// The system's message for an error code of the Qt-free file code.
QString fileErrorText(int error);

} // namespace kelbrin
