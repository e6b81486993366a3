#include "runner_entry.h"

#include "main_window_host.h"

#include <QApplication>

namespace kelbrin {

QString appLibraryPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/app.so");
}

int runMainWindow(const QString &appLibraryPath, const QStringList &arguments,
    PrepareHostWindow prepareHostWindow)
{
    MainWindowHost host(arguments);
    if (prepareHostWindow)
        prepareHostWindow(host);
    if (!host.open(appLibraryPath))
        return 1;
    return QApplication::exec();
}

} // namespace kelbrin
