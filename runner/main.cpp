// The kelbrin runner: starts the UI engine with the app library beside it.
#include "environment/users_search_path.h"
#include "qt_environment.h"
#include "runner_entry.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    // The executable's own path, read before the application object exists.
    const std::optional<QString> usersSearchPath = kelbrin::confineToOwnFolders(
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    QApplication application(argc, argv);
    if (usersSearchPath)
        kelbrin::keepUsersSearchPath(*usersSearchPath);
    QApplication::setApplicationName(QStringLiteral("Kelbrin"));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst(); // the program name
    return kelbrin::runMainWindow(kelbrin::appLibraryPath(), arguments);
}
