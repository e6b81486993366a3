#include "optimizer_shots.h"

#include "optimizer/page/tweak_page.h"
#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "state/main_window_state.h"
#include "ui/controls/chip_button.h"
#include "ui/controls/toggle_switch.h"
#include "ui/lists/card_list_view.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

namespace kelbrin {

namespace {

// The tweaks a tuned gaming machine typically has in force.
const QSet<QString> kApplied { QStringLiteral("mouse_acceleration"), QStringLiteral("power_plan"),
    QStringLiteral("win32_priority"), QStringLiteral("system_responsiveness"),
    QStringLiteral("disable_bg_apps"), QStringLiteral("game_mode"),
    QStringLiteral("advertising_id") };

} // namespace

void shootOptimizer(ShotWriter &shots, const QString &language)
{
    ShotApp app;
    app.waitForLoads();
    MainWindowState *state = app.state();
    if (!state)
        return;
    for (const TweakItemPtr &item : std::as_const(state->tweaks))
        item->isApplied = kApplied.contains(item->id);
    state->processorAt98 = true;
    app.showPage(1);
    auto *page = qobject_cast<TweakPage *>(app.mainWindow()->currentPage());
    if (!page)
        return;

    // The power group at the top, with the processor limit chooser; one of its cards busy,
    // its change waiting on the system's answer with the strip under way.
    if (TweakCard *powerPlan = page->card(QStringLiteral("power_plan")))
        page->listArea()->verticalScrollBar()->setValue(page->listArea()->rowTop(powerPlan) - 40);
    TweakCard *busy = page->card(QStringLiteral("game_tuning"));
    if (busy && busy->toggle()) {
        app.processRunner().holdAnswers();
        QTest::mouseClick(busy->toggle(), Qt::LeftButton);
    }
    shots.write(app.window(), QStringLiteral("optimizer"), language, 320);
    app.processRunner().release();
    settle(600);

    // A bulk run under way, with its bar under the header; the category chips turned to their
    // end with the mouse wheel.
    app.processRunner().holdAnswers();
    state->applyAllRecommendations();
    ChipButton *last = page->categoryChip(OptCategory::fix);
    QScrollArea *chipRow = nullptr;
    for (QWidget *up = last ? last->parentWidget() : nullptr; up && !chipRow;
         up = up->parentWidget())
        chipRow = qobject_cast<QScrollArea *>(up);
    if (chipRow) {
        QWidget *viewport = chipRow->viewport();
        const QPointF at(viewport->rect().center());
        for (int notch = 0; notch < 10; ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
    }
    shots.write(app.window(), QStringLiteral("optimizer-running"), language, 200);
    app.processRunner().release();
    for (int i = 0; i < 200 && state->optimiseAllRunning; ++i)
        settle(50);
}

} // namespace kelbrin
