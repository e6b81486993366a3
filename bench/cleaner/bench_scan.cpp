// Measures a folder with the junk cleaner's walker, as a scan of a category does.
//   kelbrin-bench-scan DIR      prints "files=N bytes=N seconds=S"
#include "junk_cleaner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

using namespace kelbrin;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: kelbrin-bench-scan DIR\n";
        return 2;
    }
    // The walker takes absolute paths only.
    const QString folder = QFileInfo(args.at(1)).absoluteFilePath();
    QElapsedTimer timer;
    timer.start();
    const CleanResult result = QCoro::waitFor(JunkCleaner::measurePathList({ folder }));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    out << "files=" << result.files << " bytes=" << result.bytes
        << " seconds=" << QString::number(seconds, 'f', 4) << '\n';
    return 0;
}
