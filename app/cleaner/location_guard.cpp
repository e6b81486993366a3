/*
 * Decides by text alone, without touching the disk, whether a location may be cleaned.
 * splitLocation() brings a path into one comparable form, a root followed by folded segments. The
 * constructor stores the protected folders in that form, and isRefused() splits its argument the
 * same way and compares the lists. m_protected is only read after construction.
 */
#include "location_guard.h"

#include <algorithm>

namespace kelbrin {
QStringList splitLocation(QStringView path)
{
    // Folding case and separators first lets every later test and comparison look for one spelling
    // only.
    QString text = path.toString().toCaseFolded();
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString root;
    QStringView rest;
    if (text.size() >= 3 && text.at(0).isLetter() && text.at(0).unicode() < 128
        && text.at(1) == QLatin1Char(':') && text.at(2) == QLatin1Char('\\')) {
        // "C:\Windows\Temp" gives "c:", "windows", "temp".
        root = text.left(2);
        rest = QStringView(text).mid(3);
    } else if (text.startsWith(QLatin1String("\\\\"))) {
        if (text.startsWith(QLatin1String("\\\\?\\")) || text.startsWith(QLatin1String("\\\\.\\")))
            return {}; // device paths bypass the usual rules
        // \\server\share is the root of a network location.
        const QStringList parts = QStringView(text).mid(2).toString().split(QLatin1Char('\\'));
        if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            return {};
        root = QLatin1String("\\\\") + parts.at(0) + QLatin1Char('\\') + parts.at(1);
        // For "\\srv\share\a" this skips 2 + 3 + 1 + 5 = 11 characters and leaves "\a";
        // SkipEmptyParts drops the empty piece before the separator.
        rest = QStringView(text).mid(2 + parts.at(0).size() + 1 + parts.at(1).size());
#ifndef Q_OS_WIN
    } else if (path.startsWith(u'/') && !path.startsWith(u"//")) {
        // A POSIX path: the cleaner's own tests walk real folders off Windows.
        root = QStringLiteral("\\");
        rest = QStringView(text).mid(1);
#endif
    } else {
        return {};
    }
    QStringList segments { root };
    for (const QStringView segment : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        // Refused rather than resolved: "c:\temp\..\windows" would otherwise not match
        // "c:\windows".
        if (segment == u"." || segment == u"..")
            return {};
        segments.append(segment.toString());
    }
    return segments;
}

LocationGuard::LocationGuard(const JunkEnvironment &environment)
{
    const QString systemDrive = environment.baseOr(u"SystemDrive", QStringLiteral("C:"));
    // The fixed path keeps C:\Windows protected even when the variables name another folder.
    // Repeats do no harm, since one match is enough.
    QStringList windowsFolders { environment.baseOr(u"WINDIR", QStringLiteral("C:\\Windows")),
        environment.base(u"SystemRoot"), QStringLiteral("C:\\Windows") };
    QStringList folders;
    for (const QString &windows : std::as_const(windowsFolders)) {
        if (windows.isEmpty())
            continue;
        folders << windows << windows + QLatin1String("\\System32");
    }
    folders << environment.base(u"ProgramFiles") << environment.base(u"ProgramFiles(x86)")
            << environment.base(u"ProgramW6432") << systemDrive + QLatin1String("\\Program Files")
            << systemDrive + QLatin1String("\\Program Files (x86)")
            << QStringLiteral("C:\\Program Files") << QStringLiteral("C:\\Program Files (x86)")
            << environment.base(u"USERPROFILE");
    for (const QString &folder : std::as_const(folders)) {
        const QStringList split = splitLocation(folder);
        if (!split.isEmpty())
            m_protected.append(split);
    }
}

bool LocationGuard::isRefused(QStringView path) const
{
    const QStringList location = splitLocation(path);
    if (location.size() < 2)
        return true; // not absolute, not plain, or a drive root
    // {c:, windows} matches the start of {c:, windows, system32} and is refused. {c:, windows,
    // temp} is longer than {c:, windows} and differs from the System32 list in its third segment,
    // so neither stops it.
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
