// Writes a PNG of every screen in each language, so anyone can look at what a user sees:
//   kelbrin-shots OUTDIR
// Each area's shots sit in a file of their own (<area>_shots.cpp), called once per language.
#include "cleaner_shots.h"
#include "controls_shots.h"
#include "home_shots.h"
#include "network_shots.h"
#include "optimizer_shots.h"
#include "services_shots.h"
#include "shell_shots.h"
#include "shot_writer.h"
#include "terminal_shots.h"

#include "shell/app_main.h"
#include "texts/ui_texts.h"
#include "ui/theme.h"

#include <QApplication>
#include <QTextStream>

using namespace kelbrin;

namespace {

const QStringList kLanguages { QStringLiteral("ko"), QStringLiteral("en"), QStringLiteral("ja"),
    QStringLiteral("zh") };

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: kelbrin-shots OUTDIR\n";
        return 2;
    }
    QDir outDir(QString::fromLocal8Bit(argv[1]));
    outDir.mkpath(QStringLiteral("."));
    loadBundledFonts();
    applyAppTheme();
    ShotWriter shots(outDir);
    for (const QString &language : kLanguages) {
        setCurrentLanguage(language);
        shootShell(shots, language);
        shootControls(shots, language);
        shootHome(shots, language);
        shootTerminal(shots, language);
        shootCleaner(shots, language);
        shootNetwork(shots, language);
        shootServices(shots, language);
        shootOptimizer(shots, language);
    }
    return shots.failures() == 0 ? 0 : 1;
}
