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
    MainWindowHost host(appLibraryPath, arguments);
    if (prepareHostWindow)
        prepareHostWindow(host);
    if (!host.open())
        return 1;
    return QApplication::exec();
}

} // namespace kelbrin
