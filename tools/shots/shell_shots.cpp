/*
 * Photographs the start-up screen, then the main window, a toast and the dialogs, all in one
 * language. Two ShotApp objects are used in turn: the first is held on the start-up screen and
 * destroyed at the end of its block, before the second one starts. The dialogs share the second
 * one's main window, so each is closed right after its shot and before the next opens.
 */
#include "shell_shots.h"

#include "services/service_details.h"
#include "shell/frame/settings_dialog.h"
#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "state/main_window_state.h"
#include "texts/ui_texts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/dialogs/setting_details_dialog.h"
#include "ui/dialogs/usage_guide_dialog.h"

namespace kelbrin {

namespace {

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
    {
        ShotAppOptions options;
        options.stayOnStartupScreen = true;
        ShotApp startup(std::move(options));
        shots.write(startup.window(), QStringLiteral("startup"), language, 300);
    }

    ShotApp app;
    MainWindow *main = app.mainWindow();
    // Null when the main window did not appear within ShotApp's wait. The remaining shots are then
    // skipped, and the writer's failure count does not show it.
    if (!main)
        return;
    app.waitForLoads();
    // The score is assigned straight to a field, so the notifyChanged() call after it has to
    // announce the change before the shot is taken.
    main->state()->storedOverallScore = 72;
    main->state()->notifyChanged();
    shots.write(app.window(), QStringLiteral("main"), language, 300);

    main->showToast(translate("rescan_complete_msg"));
    shots.write(app.window(), QStringLiteral("toast"), language, 100);

    ModalOverlay *settings = showSettingsDialog(main);
    shots.write(app.window(), QStringLiteral("settings"), language, 200);
    // No wait is needed here: the settle at the start of the next write() also runs the events of
    // this close.
    settings->closeDialog();

    ModalOverlay *guide = showUsageGuide(main);
    shots.write(app.window(), QStringLiteral("guide"), language, 200);
    guide->closeDialog();

    ModalOverlay *details
        = showSettingDetails(main, QStringLiteral("POWER"), sampleDetails(language), language,
            pickByLanguage(language, QStringLiteral("Ultimate Performance"),
                QStringLiteral("究極のパフォーマンス"), QStringLiteral("최고의 성능"),
                QStringLiteral("卓越性能")));
    shots.write(app.window(), QStringLiteral("details"), language, 200);
    details->closeDialog();

    // A service whose name is longer than the header's line, as its card's info button opens it.
    for (const ServiceItemPtr &service : std::as_const(main->state()->services)) {
        // Without a match no shot is written and no failure is counted.
        if (service->serviceName != u"DiagTrack")
            continue;
        ModalOverlay *longDetails = showSettingDetails(main, service->serviceName,
            serviceDetails(*service, language), language, service->localizedName(language),
            QStringLiteral("miscellaneous_services"));
        shots.write(app.window(), QStringLiteral("details-long"), language, 200);
        longDetails->closeDialog();
    }
    // Lets the last close be handled before app is destroyed on return.
    settle(50);
}

} // namespace kelbrin
