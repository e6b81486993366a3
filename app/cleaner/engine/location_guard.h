// Which junk locations the cleaner refuses. It runs elevated and builds some locations from the
// user's environment, so a location must never be able to name a whole drive or the system.
// The walkers ask it twice: about the location as written, and about the real place the
// location opened to (the resolved path of the open folder), so another spelling of a
// protected folder (an 8.3 short name, a mapped drive) is refused as well. The system's folders
// it protects are the system's own (JunkEnvironment::system), never those of a variable.
#pragma once

#include "junk_environment.h"

#include <QStringList>

namespace kelbrin {

class LocationGuard
{
public:
    explicit LocationGuard(const JunkEnvironment &environment);

    // Refused as a place to measure or empty: what isRefusedToRead refuses, and a path that
    // is, or lies inside, the Windows folder, Program Files, ProgramData or the user's profile,
    // unless it is, or lies inside, one of the junk folders that the cleaner itself names
    // there: the Windows Temp, Prefetch, Logs, Minidump and update download folders, the error
    // report folders, and the profile's AppData\Local\Temp, crash dumps, recent items and the
    // caches of its browsers and apps. So a TEMP of "C:\Windows\System32\drivers" or
    // "C:\Program Files\Vendor" is refused here.
    bool isRefused(QStringView path) const;

    // Refused even as a place that is only listed, or searched for log archives: a path that
    // is not absolute ("C:\...", and "/..." off Windows), holds a "." or ".." segment or a
    // stream suffix (":"), is a network path ("\\server\share\...", "//server/share/...", on
    // any machine, this one included: no junk folder lives on a share) or a device path
    // ("\\?\...", "\\.\...", even one that names a local drive), or is a drive root, the
    // Windows folder, System32, Program Files, the user profile, the profiles folder or a
    // folder above any of these. Off Windows the same holds for /usr, /etc, /bin, /boot, /home,
    // /root, /var and the home folder. Refused as well, with all that lies inside them: the
    // $Recycle.Bin (every user's Recycle Bin), Recovery and System Volume Information folders
    // at the root of any drive, and every folder in the profiles folder but the user's own
    // profile (the other users', Public, Default). The profiles folder is the one of PUBLIC,
    // of the account's profile, the system drive's "\Users" (and its old name "\Documents and
    // Settings") and "C:\Users"; the user's own profile is the account's
    // (JunkEnvironment::accountProfile), and there is none when that is unknown. Protected
    // folders count both as configured and where they really are, and a location that really
    // is on a share (a mapped drive) is refused there. Compared without regard to case, to "/"
    // versus "\", or to the trailing dots and spaces that Windows drops from a name.
    bool isRefusedToRead(QStringView path) const;

    // The same guard, except that it lets the Recycle Bin folders at the root of a drive be
    // read: for measuring the Recycle Bin itself, never for a walk that deletes (the Recycle
    // Bin is emptied only through Windows' own command).
    LocationGuard forMeasuringRecycleBin() const;

    // The same guard, refusing as well every place that does not lie inside the account's own
    // profile (as named or where it really is): for the folders named by LOCALAPPDATA, APPDATA
    // and USERPROFILE, which any process of the user may point anywhere. Everything is refused
    // when the account's profile is unknown.
    LocationGuard insideOwnProfile() const;
    // The same, letting through the inside of the system's Windows folder too: for the system
    // junk, whose folders lie in one or the other.
    LocationGuard insideOwnProfileOrWindows() const;
    // Whether the path lies inside the account's own profile, as named or where it really is.
    bool isInsideOwnProfile(QStringView path) const;

private:
    // The system folders whose insides hold nothing to clean but the known junk folders.
    enum class Inside { windows, programFiles, programData, profile };
    struct SystemFolder {
        QStringList split;
        Inside kind;
    };

    void protect(const QString &folder);
    void protectInside(const QString &folder, Inside kind);
    bool isRefusedToRead(const QStringList &location) const;
    bool isInsideSystemFolder(const QStringList &location) const;

    QList<QStringList> m_protected; // split the way splitLocation() splits
    QList<SystemFolder> m_systemFolders;
    QList<QStringList> m_profileFolders; // the profiles folders, split
    QList<QStringList> m_ownProfiles; // the user's own profile, split, as named and real
    QList<QStringList> m_windowsFolders; // the system's Windows folder, split, as named and real
    bool m_recycleBinReadable = false;
    // Only what lies inside one of m_within is let through.
    bool m_restricted = false;
    QList<QStringList> m_within;
};

// The path as its root followed by its segments, lower case, trailing dots and spaces of
// Windows names dropped; empty when it is not absolute or not plain (see
// LocationGuard::isRefusedToRead), which every network and device path is.
QStringList splitLocation(QStringView path);

} // namespace kelbrin
