// Switching through the five pages of the main window and back to home, twice.
#include "ui_bench.h"

#include "state/main_window_state.h"

namespace kelbrin {

namespace {

void switchPages(BenchContext &bench)
{
    bench.openMainWindow();
    MainWindowState *state = bench.state();
    for (int round = 0; round < 2; ++round) {
        for (int page : { 1, 2, 3, 4, 0 })
            bench.step([&] { state->setPageIndex(page); }, 50);
    }
}

const UiScenarioRegistration registration("shell_page_switches", 100, &switchPages);

} // namespace

} // namespace kelbrin
