// Measures a folder with the junk cleaner's walker, as a scan of a category does.
//   kelbrin-bench-scan DIR      prints "files=N bytes=N seconds=S skipped=N"
// DIR must be a real folder with no link in its path: anything else is an error (exit code 1),
// never an empty measurement.
#include "cleaner/engine/junk_cleaner.h"
#include "cleaner/engine/native_path.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

using namespace kelbrin;

namespace {

// Why the walker would not measure the folder; empty when it would.
QString problemWith(const QString &folder)
{
    switch (native::entryKind(toNativePath(folder))) {
    case native::EntryKind::Directory:
        return {};
    case native::EntryKind::Missing:
        return QStringLiteral("no such folder");
    case native::EntryKind::Link:
        return QStringLiteral("a link stands in its path, and links are never walked");
    case native::EntryKind::File:
    case native::EntryKind::Other:
        break;
    }
    return QStringLiteral("not a folder");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: kelbrin-bench-scan DIR\n";
        return 2;
    }
    // The walker takes absolute paths only.
    const QString folder = QFileInfo(args.at(1)).absoluteFilePath();
    if (const QString problem = problemWith(folder); !problem.isEmpty()) {
        err << "kelbrin-bench-scan: " << folder << ": " << problem << '\n';
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const CleanResult result = QCoro::waitFor(JunkCleaner::measurePathList({ folder }));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    out << "files=" << result.files << " bytes=" << result.bytes
        << " seconds=" << QString::number(seconds, 'f', 4) << " skipped=" << result.skipped << '\n';
    return 0;
}
