// Writes a PNG of every screen in each language, so anyone can look at what a user sees:
//   kelbrin-shots OUTDIR
#include "controls_shots.h"
#include "shot_writer.h"

#include "app_main.h"
#include "app_root.h"
#include "fake_process_runner.h"
#include "fake_window_manager.h"
#include "startup_screen.h"
#include "texts/ui_texts.h"

#include <QApplication>
#include <QCoroTimer>
#include <QTextStream>
#include <QTimer>

using namespace kelbrin;

namespace {

const QStringList kLanguages{QStringLiteral("ko"), QStringLiteral("en"), QStringLiteral("ja"),
                             QStringLiteral("zh")};

// The update check never finishes while the start-up screen is photographed.
QCoro::Task<bool> checkingForever(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    QTimer never;
    never.start(24 * 3600 * 1000);
    co_await never;
    co_return false;
}

void shootStartAndMain(ShotWriter &shots, const QString &language)
{
    FakeProcessRunner runner;
    FakeWindowManager windowManager;
    AppServices services;
    services.processRunner = &runner;
    services.windowManager = &windowManager;
    services.updateCheck = checkingForever;

    AppRoot startRoot(services);
    startRoot.resize(1180, 780);
    startRoot.show();
    shots.write(&startRoot, QStringLiteral("startup"), language, 300);

    services.updateCheck = checkForUpdateUnavailable;
    AppRoot mainRoot(services);
    mainRoot.resize(1180, 780);
    mainRoot.show();
    settle(200);
    shots.write(&mainRoot, QStringLiteral("main"), language, 300);
}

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
    ShotWriter shots(outDir);
    for (const QString &language : kLanguages) {
        setCurrentLanguage(language);
        shootStartAndMain(shots, language);
        shootControls(shots, language);
    }
    return shots.failures() == 0 ? 0 : 1;
}
