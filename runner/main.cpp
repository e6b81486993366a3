// The kelbrin runner: starts the UI engine with the app library beside it.
#include "runner_entry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelbrin"));
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst(); // the program name
    return kelbrin::runMainWindow(kelbrin::appLibraryPath(), arguments);
}
