#include "shell_shots.h"

#include "app_main.h"
#include "app_root.h"
#include "dialogs/modal_overlay.h"
#include "dialogs/setting_details_dialog.h"
#include "dialogs/usage_guide_dialog.h"
#include "fake_process_runner.h"
#include "fake_window_manager.h"
#include "frame/settings_dialog.h"
#include "main_window.h"
#include "monitor/system_usage.h"
#include "shot_writer.h"
#include "state/main_window_state.h"
#include "texts/ui_texts.h"

#include <QCoroTimer>
#include <QTimer>

namespace kelbrin {

namespace {

// The update check never finishes while the start-up screen is photographed.
QCoro::Task<bool> checkingForever(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    QTimer never;
    never.start(24 * 3600 * 1000);
    co_await never;
    co_return false;
}

QCoro::Task<bool> upToDate(ProgressCallback onProgress)
{
    onProgress(QStringLiteral("최신 버전 확인 중..."));
    co_return true;
}

// A steady, plausible sample so every shot shows the same figures.
void fixedSample(const UsageSink &apply)
{
    SystemUsage sample;
    sample.cpuPercent = 23.5;
    sample.memoryPercent = 61.2;
    sample.memoryTotalMb = 16270;
    sample.memoryUsedMb = 9957;
    sample.diskPercent = 48.0;
    sample.diskTotalGb = 476.3;
    sample.diskUsedGb = 228.6;
    sample.networkMbps = 3.4;
    sample.networkText = QStringLiteral("3.4 Mbps");
    apply(sample, QStringLiteral("13:07"));
}

SettingDetails sampleDetails(const QString &language)
{
    return { pickByLanguage(language,
                 QStringLiteral("Switches the power plan to maximum performance."),
                 QStringLiteral("電源プランを最大パフォーマンスに切り替えます。"),
                 QStringLiteral("전원 관리 옵션을 최고 성능으로 전환합니다."),
                 QStringLiteral("将电源计划切换为最高性能。")),
        pickByLanguage(language, QStringLiteral("Desktop PCs used for games and heavy work."),
            QStringLiteral("ゲームや重い作業に使うデスクトップPC。"),
            QStringLiteral("게임이나 무거운 작업을 하는 데스크톱 PC."),
            QStringLiteral("用于游戏和繁重工作的台式电脑。")),
        pickByLanguage(language, QStringLiteral("Laptops on battery drain faster."),
            QStringLiteral("バッテリー駆動のノートPCは消耗が早くなります。"),
            QStringLiteral("배터리로 쓰는 노트북은 더 빨리 닳습니다."),
            QStringLiteral("使用电池的笔记本电脑耗电更快。")) };
}

} // namespace

void shootShell(ShotWriter &shots, const QString &language)
{
    FakeProcessRunner runner;
    FakeWindowManager windowManager;
    AppServices services;
    services.processRunner = &runner;
    services.windowManager = &windowManager;
    services.refreshMonitor = fixedSample;
    services.updateCheck = checkingForever;

    {
        AppRoot root(services);
        root.resize(1180, 780);
        root.show();
        shots.write(&root, QStringLiteral("startup"), language, 300);
    }

    services.updateCheck = upToDate;
    AppRoot root(services);
    root.resize(1180, 780);
    root.show();
    settle(200);
    MainWindow *main = root.mainWindow();
    if (!main)
        return;
    main->state()->storedOverallScore = 72;
    main->state()->notifyChanged();
    shots.write(&root, QStringLiteral("main"), language, 300);

    main->showToast(translate("rescan_complete_msg"));
    shots.write(&root, QStringLiteral("toast"), language, 100);

    ModalOverlay *settings = showSettingsDialog(main);
    shots.write(&root, QStringLiteral("settings"), language, 200);
    settings->closeDialog();

    ModalOverlay *guide = showUsageGuide(main);
    shots.write(&root, QStringLiteral("guide"), language, 200);
    guide->closeDialog();

    ModalOverlay *details
        = showSettingDetails(main, QStringLiteral("POWER"), sampleDetails(language), language,
            pickByLanguage(language, QStringLiteral("Ultimate Performance"),
                QStringLiteral("究極のパフォーマンス"), QStringLiteral("최고의 성능"),
                QStringLiteral("卓越性能")));
    shots.write(&root, QStringLiteral("details"), language, 200);
    details->closeDialog();
    settle(50);
}

} // namespace kelbrin
