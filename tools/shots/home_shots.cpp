#include "home_shots.h"

#include "home/recommendation_dialog.h"
#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "state/main_window_state.h"
#include "ui/dialogs/modal_overlay.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QScrollArea>
#include <QScrollBar>

namespace kelbrin {

namespace {

// A machine part way through: all but five tweaks applied, three services still starting on
// their own and the rest on demand, two general network tweaks not in force.
void storeAMixOfStates(MainWindowState &state)
{
    int pending = 0;
    for (const TweakItemPtr &item : state.tweaks) {
        const bool eligible
            = !item->isAction && !item->excludeFromScore && !item->isLowSpecDisabled;
        item->isApplied = !eligible || ++pending > 5;
    }
    int running = 0;
    for (const ServiceItemPtr &service : state.services) {
        service->stateKnown = true;
        const bool recommendable = service->category == ServiceCategory::general
            || service->category == ServiceCategory::enterprise;
        const bool stillOn = recommendable && ++running <= 3;
        service->startType = stillOn ? ServiceStartType::automatic : ServiceStartType::demand;
        service->running = stillOn;
    }
    int general = 0;
    for (const NetworkTweakItemPtr &tweak : state.networkTweaks) {
        tweak->stateKnown = true;
        tweak->applied = tweak->group != u"General" || ++general > 2;
    }
    state.refreshOverallScore();
}

} // namespace

void shootHome(ShotWriter &shots, const QString &language)
{
    ShotAppOptions options;
    options.liveMonitor = true;
    ShotApp app(std::move(options));
    MainWindow *main = app.mainWindow();
    if (!main)
        return;
    app.waitForLoads();
    MainWindowState &state = *app.state();
    storeAMixOfStates(state);
    // A short live history: samples 100 ms apart.
    for (int i = 0; i < MainWindowState::kHistoryLength; ++i) {
        state.refreshSystemMonitor();
        settle(100);
    }
    app.showPage(0);
    shots.write(app.window(), QStringLiteral("home"), language, 200);

    ModalOverlay *overlay = showRecommendationDialog(state, main);
    if (!overlay)
        return;
    if (auto *dialog = overlay->findChild<RecommendationDialog *>()) {
        // One item unticked, and the list scrolled to where the tweaks end and the services
        // and network tweaks begin.
        dialog->checkBoxes().value(1)->click();
        if (auto *list = dialog->findChild<QScrollArea *>(QStringLiteral("recommendationList"))) {
            settle(50);
            QWidget *tile = dialog->checkBoxes().value(3);
            if (tile)
                list->verticalScrollBar()->setValue(
                    tile->mapTo(list->widget(), QPoint(0, 0)).y() - 10);
        }
    }
    shots.write(app.window(), QStringLiteral("recommendations"), language, 200);
    overlay->closeDialog();
    settle(50);

    // Right after a bulk run: the suggestions' buttons whole again where the card moved back
    // up, and the run's summary in a toast.
    QCoro::waitFor(state.applyAllRecommendations());
    shots.write(app.window(), QStringLiteral("home-after-run"), language, 30);
}

} // namespace kelbrin
