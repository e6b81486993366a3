// Whether a process still runs, for tests that check a process tree has ended (Linux /proc).
#pragma once

#include <QFile>
#include <QString>

namespace kelbrin {

// True while a process of that id exists and is not a zombie.
inline bool processAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) != "Z";
}

} // namespace kelbrin
