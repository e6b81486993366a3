// Which junk locations the cleaner refuses. It runs elevated and builds its locations from the
// user's environment, so a location must never be able to name a whole drive or the system.
#pragma once

#include "junk_environment.h"

#include <QStringList>

namespace kelbrin {

class LocationGuard
{
public:
    explicit LocationGuard(const JunkEnvironment &environment);

    // Refused: a path that is not absolute ("C:\...", "\\server\share\...", and "/..." off
    // Windows), holds a "." or ".." segment or a device prefix ("\\?\", "\\.\"), or is a drive
    // root, the Windows folder, System32, Program Files, the user profile root or a folder
    // above any of these. Compared without regard to case or to "/" versus "\".
    bool isRefused(QStringView path) const;

private:
    QList<QStringList> m_protected; // split the way splitLocation() splits
};

// The path as its root followed by its segments, lower case; empty when it is not absolute
// or not plain (see LocationGuard::isRefused).
QStringList splitLocation(QStringView path);

} // namespace kelbrin
