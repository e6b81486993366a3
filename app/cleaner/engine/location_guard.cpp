#include "location_guard.h"

#include "native_path.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace kelbrin {
namespace {

// Windows opens "Windows." and "Windows. ." as "Windows".
QString windowsName(QStringView segment)
{
    qsizetype end = segment.size();
    while (end > 0 && (segment.at(end - 1) == u'.' || segment.at(end - 1) == u' '))
        --end;
    return segment.first(end).toString();
}

bool isAdministrativeShare(QStringView share)
{
    return (share.size() == 2 && share.at(0).isLetter() && share.at(1) == u'$')
        || share == u"admin$" || share == u"ipc$";
}

} // namespace

QStringList splitLocation(QStringView path)
{
    QString text = path.toString().toCaseFolded();
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString root;
    QStringView rest;
    bool windows = true;
    if (text.size() >= 3 && text.at(0).isLetter() && text.at(0).unicode() < 128
        && text.at(1) == QLatin1Char(':') && text.at(2) == QLatin1Char('\\')) {
        root = text.left(2);
        rest = QStringView(text).mid(3);
    } else if (text.startsWith(QLatin1String("\\\\"))) {
        if (text.startsWith(QLatin1String("\\\\?\\")) || text.startsWith(QLatin1String("\\\\.\\")))
            return {}; // device paths bypass the usual rules
        // \\server\share is the root of a network location.
        const QStringList parts = QStringView(text).mid(2).toString().split(QLatin1Char('\\'));
        if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            return {};
        const QString server = windowsName(parts.at(0));
        const QString share = windowsName(parts.at(1));
        if (server.isEmpty() || share.isEmpty() || server.contains(u':') || share.contains(u':'))
            return {};
        root = QLatin1String("\\\\") + server + QLatin1Char('\\') + share;
        rest = QStringView(text).mid(2 + parts.at(0).size() + 1 + parts.at(1).size());
#ifndef Q_OS_WIN
    } else if (path.startsWith(u'/') && !path.startsWith(u"//")) {
        // A POSIX path: the cleaner's own tests walk real folders off Windows.
        root = QStringLiteral("\\");
        rest = QStringView(text).mid(1);
        windows = false;
#endif
    } else {
        return {};
    }
    QStringList segments { root };
    for (const QStringView segment : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (segment == u"." || segment == u"..")
            return {};
        if (!windows) {
            segments.append(segment.toString());
            continue;
        }
        const QString name = windowsName(segment);
        if (name.isEmpty() || name.contains(u':'))
            return {}; // only dots and spaces, or a stream of a file or folder
        segments.append(name);
    }
    return segments;
}

LocationGuard::LocationGuard(const JunkEnvironment &environment)
{
    const QString systemDrive = environment.baseOr(u"SystemDrive", QStringLiteral("C:"));
    const QStringList windowsFolders { environment.baseOr(u"WINDIR", QStringLiteral("C:\\Windows")),
        environment.base(u"SystemRoot"), QStringLiteral("C:\\Windows") };
    for (const QString &windows : windowsFolders) {
        if (windows.isEmpty())
            continue;
        protect(windows);
        protect(windows + QLatin1String("\\System32"));
    }
    const QStringList folders { environment.base(u"ProgramFiles"),
        environment.base(u"ProgramFiles(x86)"), environment.base(u"ProgramW6432"),
        systemDrive + QLatin1String("\\Program Files"),
        systemDrive + QLatin1String("\\Program Files (x86)"), QStringLiteral("C:\\Program Files"),
        QStringLiteral("C:\\Program Files (x86)"), environment.base(u"USERPROFILE") };
    for (const QString &folder : folders)
        protect(folder);
#ifndef Q_OS_WIN
    for (const char *folder : { "/usr", "/etc", "/bin", "/boot", "/home", "/root", "/var" })
        protect(QString::fromLatin1(folder));
    protect(environment.base(u"HOME"));
    protect(QDir::homePath());
#endif

    m_machineNames = { QStringLiteral("localhost"), QStringLiteral("::1"), QStringLiteral("[::1]"),
        QStringLiteral("0--1.ipv6-literal.net") };
    if (const QString name = environment.base(u"COMPUTERNAME").trimmed(); !name.isEmpty())
        m_machineNames.append(name.toCaseFolded());
}

void LocationGuard::protect(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QStringList split = splitLocation(folder);
    if (!split.isEmpty() && !m_protected.contains(split))
        m_protected.append(split);
    // Where it really is: through links, short names and mapped drives.
    native::PathString real;
    if (native::realPath(toNativePath(folder), real)) {
        const QStringList realSplit = splitLocation(fromNativeName(real));
        if (!realSplit.isEmpty() && !m_protected.contains(realSplit))
            m_protected.append(realSplit);
    }
}

bool LocationGuard::isLocalServer(const QString &server) const
{
    static const QRegularExpression loopback(QStringLiteral("^127(\\.\\d{1,3}){3}$"));
    return m_machineNames.contains(server) || loopback.match(server).hasMatch();
}

bool LocationGuard::isRefused(QStringView path) const
{
    const QStringList location = splitLocation(path);
    if (location.size() < 2)
        return true; // not absolute, not plain, or a drive root
    if (location.first().startsWith(QLatin1String("\\\\"))) {
        const QStringList root = location.first().mid(2).split(QLatin1Char('\\'));
        if (isLocalServer(root.at(0)) || isAdministrativeShare(root.at(1)))
            return true;
    }
    for (const QStringList &folder : m_protected) {
        // The location is the protected folder or lies above it.
        if (location.size() <= folder.size()
            && std::equal(location.cbegin(), location.cend(), folder.cbegin())) {
            return true;
        }
    }
    return false;
}

} // namespace kelbrin
