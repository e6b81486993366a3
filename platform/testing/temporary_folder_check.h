// What is wrong with the temporary folder a recorded child would get, for tests that check
// that no child of the app gets a TEMP or TMP the user can write (POSIX: mode and owner).
#pragma once

#include "testing/fake_process_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace kelbrin {

// Empty when the call's TEMP and TMP both name its temporary folder, and that is a real folder
// of this user's alone (mode 0700), made in the temporary folder. Asked while the folder
// exists: from the runner's handler, or after a start that keeps it.
inline QString temporaryFolderFault(const ProcessCall &call)
{
    const QString folder = call.temporaryFolder;
    const QString temp = QDir::fromNativeSeparators(call.environment.value(QStringLiteral("TEMP")));
    const QString tmp = QDir::fromNativeSeparators(call.environment.value(QStringLiteral("TMP")));
    if (folder.isEmpty() || temp != folder || tmp != folder)
        return QStringLiteral("TEMP (%1) and TMP (%2) are not its own folder (%3)")
            .arg(temp, tmp, folder);
    struct stat status {
    };
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("TEMP names no folder (%1)").arg(folder);
    if (!S_ISDIR(status.st_mode) || (status.st_mode & 07777) != 0700
        || status.st_uid != ::geteuid())
        return QStringLiteral("TEMP is not a private folder (%1)").arg(folder);
    if (QFileInfo(folder).absolutePath() != QFileInfo(QDir::tempPath()).canonicalFilePath())
        return QStringLiteral("TEMP is not made in the temporary folder (%1)").arg(folder);
    return {};
}

} // namespace kelbrin
