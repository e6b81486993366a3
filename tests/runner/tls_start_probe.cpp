// Starts as the runner does (its environment confined before the application object exists,
// unless the first argument is --unconfined) and then starts Qt's TLS back end, as the update
// check does at start. Exits with 0 when TLS is available.
#include "qt_environment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSslSocket>

int main(int argc, char *argv[])
{
    const bool unconfined = argc > 1 && qstrcmp(argv[1], "--unconfined") == 0;
    if (!unconfined)
        kelbrin::confineToOwnFolders(
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    QCoreApplication application(argc, argv);
    return QSslSocket::supportsSsl() ? 0 : 2;
}
