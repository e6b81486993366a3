// Sixty monitor ticks on the home dashboard, each a step: the usage cards, their trend strips
// and the overview's figures follow every sample.
#include "ui_bench.h"

#include "state/main_window_state.h"

namespace kelbrin {

namespace {

void tickOnHome(BenchContext &bench)
{
    bench.openMainWindow();
    bench.state()->setPageIndex(0);
    bench.pump(100);
    for (int n = 0; n < 60; ++n)
        bench.step([&bench, n] { bench.applyMonitorSample(n); }, 30);
}

const UiScenarioRegistration registration("home_ticks", 300, &tickOnHome);

} // namespace

} // namespace kelbrin
