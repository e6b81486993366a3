// A scan of every cleaner category through the cleaner page, over a generated tree of 100,000
// files in the junk folders. The walks run off the UI thread; the steps are the scan's start
// and then 50 ms slices of the page showing it go from category to category until it ends.
// Opening the page is not a step here (the page switches have their own scenario).
#include "ui_bench.h"

#include "state/main_window_state.h"
#include "state/testing/junk_machine.h"

#include <QDir>
#include <QFile>

namespace kelbrin {

namespace {

constexpr int kFiles = 100'000;
constexpr int kFilesPerFolder = 250;
constexpr int kScanLimitMs = 120'000;

// Folders of five categories share the files; each file has a size of its own (sparse, so the
// tree costs no disk).
void generateTree(const JunkMachine &machine)
{
    const QStringList roots {
        QStringLiteral("/temp/installer"),
        QStringLiteral("/Users/a/AppData/Local/Google/Chrome/User Data/Default/Cache/Cache_Data"),
        QStringLiteral("/Users/a/AppData/Roaming/Code/CachedData/bundles"),
        QStringLiteral("/Users/a/AppData/Local/NVIDIA/DXCache/shaders"),
        QStringLiteral("/windows/SoftwareDistribution/Download/packages"),
    };
    const int perRound = kFilesPerFolder * int(roots.size());
    for (int i = 0; i < kFiles; ++i) {
        // File i goes to root i % 5, into that root's folder "d<i / 1250>".
        const QString folder = machine.root() + roots.at(i % roots.size())
            + QStringLiteral("/d%1").arg(i / perRound);
        if (i % perRound < roots.size())
            QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/f%1.bin").arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.resize(512 + (i % 4096));
    }
}

void scanGeneratedTree(BenchContext &bench)
{
    JunkMachine machine;
    generateTree(machine);
    bench.services().makeJunkCleaner = machine.cleanerFactory();
    bench.openMainWindow();
    MainWindowState *state = bench.state();
    state->setPageIndex(2);
    bench.pump(300);
    bench.step([state] { state->scanAllCleanCategories(); }, 50);
    for (int waited = 0; state->cleanerScanning && waited < kScanLimitMs; waited += 50)
        bench.step([] {}, 50);
}

const UiScenarioRegistration registration("cleaner_scan", 400, &scanGeneratedTree);

} // namespace

} // namespace kelbrin
