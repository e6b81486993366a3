// The optimizer page with the whole tweak catalogue: its first build, typing into its search
// field, its filter chips and monitor ticks while it is shown.
#include "ui_bench.h"

#include "optimizer/page/tweak_page.h"
#include "shell/main_window.h"
#include "state/main_window_state.h"
#include "ui/controls/chip_button.h"
#include "ui/controls/run_button.h"
#include "ui/controls/score_badge.h"

#include <QLineEdit>
#include <QTest>

namespace kelbrin {

namespace {

TweakPage *showOptimizer(BenchContext &bench)
{
    bench.openMainWindow();
    bench.state()->setPageIndex(1);
    bench.pump(100);
    return qobject_cast<TweakPage *>(bench.mainWindow()->currentPage());
}

void firstBuild(BenchContext &bench)
{
    bench.openMainWindow();
    bench.step([&] { bench.state()->setPageIndex(1); }, 100);
}

// 30 keys one by one: words typed and taken back, so the list shrinks and grows again.
void keystrokes(BenchContext &bench)
{
    TweakPage *page = showOptimizer(bench);
    if (!page)
        return;
    QLineEdit *field = page->searchField();
    field->setFocus();
    for (const char *word : { "game", "power", "memory" }) {
        for (const char *key = word; *key; ++key)
            bench.step([&] { QTest::keyClick(field, *key); }, 30);
        for (const char *key = word; *key; ++key)
            bench.step([&] { QTest::keyClick(field, Qt::Key_Backspace); }, 30);
    }
}

void filterChanges(BenchContext &bench)
{
    TweakPage *page = showOptimizer(bench);
    if (!page)
        return;
    const QList<QAbstractButton *> chips { page->categoryChip(OptCategory::power),
        page->categoryChip(OptCategory::privacy), page->statusChip(QStringLiteral("enabled")),
        page->categoryChip(OptCategory::visual), page->statusChip(QStringLiteral("disabled")),
        page->categoryChip(OptCategory::all), page->statusChip(QStringLiteral("all")),
        page->categoryChip(OptCategory::fix), page->categoryChip(OptCategory::memory),
        page->categoryChip(OptCategory::all) };
    for (QAbstractButton *chip : chips)
        bench.step([&] { QTest::mouseClick(chip, Qt::LeftButton); }, 40);
}

void monitorTicks(BenchContext &bench)
{
    if (!showOptimizer(bench))
        return;
    for (int tick = 0; tick < 60; ++tick)
        bench.step([&] { bench.applyMonitorSample(tick); }, 20);
}

const UiScenarioRegistration firstBuildScenario("optimizer_first_build", 200, &firstBuild);
const UiScenarioRegistration keystrokeScenario("optimizer_keystrokes", 210, &keystrokes);
const UiScenarioRegistration filterScenario("optimizer_filters", 220, &filterChanges);
const UiScenarioRegistration tickScenario("optimizer_monitor_ticks", 230, &monitorTicks);

} // namespace

} // namespace kelbrin
