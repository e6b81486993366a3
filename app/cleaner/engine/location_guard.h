// Which junk locations the cleaner refuses. It runs elevated and builds its locations from the
// user's environment, so a location must never be able to name a whole drive or the system.
// The walkers ask it twice: about the location as written, and about the real place the
// location opened to (the resolved path of the open folder), so another spelling of a
// protected folder (an 8.3 short name, a mapped drive) is refused as well.
#pragma once

#include "junk_environment.h"

#include <QStringList>

namespace kelbrin {

class LocationGuard
{
public:
    explicit LocationGuard(const JunkEnvironment &environment);

    // Refused: a path that is not absolute ("C:\...", "\\server\share\...", and "/..." off
    // Windows), holds a "." or ".." segment, a stream suffix (":") or a device prefix ("\\?\",
    // "\\.\"), names an administrative share ("\\server\C$", "\\server\ADMIN$") or any share of
    // this machine ("\\localhost\...", "\\127.0.0.1\...", its own name), or is a drive root,
    // the Windows folder, System32, Program Files, the user profile or a folder above any of
    // these. Off Windows the same holds for /usr, /etc, /bin, /boot, /home, /root, /var and the
    // home folder. Protected folders count both as configured and where they really are.
    // Compared without regard to case, to "/" versus "\", or to the trailing dots and spaces
    // that Windows drops from a name.
    bool isRefused(QStringView path) const;

private:
    void protect(const QString &folder);
    bool isLocalServer(const QString &server) const;

    QList<QStringList> m_protected; // split the way splitLocation() splits
    QStringList m_machineNames; // lower case
};

// The path as its root followed by its segments, lower case, trailing dots and spaces of
// Windows names dropped; empty when it is not absolute or not plain (see
// LocationGuard::isRefused). The root of a network path is "\\server\share".
QStringList splitLocation(QStringView path);

} // namespace kelbrin
