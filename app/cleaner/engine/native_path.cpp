/*
 * Converts between QString paths and the walker's native strings, one function for each direction,
 * using wide text on Windows and the file system's own byte encoding elsewhere.
 */
#include "native_path.h"

#include <QFile>

namespace kelbrin {

native::PathString toNativePath(const QString &path)
{
#ifdef Q_OS_WIN
    QString windowsPath = path;
    windowsPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return windowsPath.toStdWString();
#else
    QString posixPath = path;
    posixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFile::encodeName(posixPath).toStdString();
#endif
}

QString fromNativeName(const native::PathString &name)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

} // namespace kelbrin
