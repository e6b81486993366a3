// The terminal under a flood of output: a real command printing 200,000 lines, three times,
// then one that prints without end until the dialog closes. Each step is a 50 ms slice of
// the run, so the stalls are those a user would feel while the output pours in.
#include "ui_bench.h"

#include "qt_process_runner.h"
#include "shell/main_window.h"
#include "terminal/page/terminal_dialog.h"
#include "terminal/page/terminal_page.h"
#include "ui/dialogs/modal_overlay.h"

#include <QPointer>

namespace kelbrin {

namespace {

constexpr int kSliceMs = 50;

QString floodLine()
{
    return currentShellHost() == ShellHost::Windows
        ? QStringLiteral("for /L %i in (1,1,200000) do @echo line %i")
        : QStringLiteral("seq -f 'line %g' 1 200000");
}

QString endlessLine()
{
    return currentShellHost() == ShellHost::Windows
        ? QStringLiteral("for /L %i in (0,0,1) do @echo output without end")
        : QStringLiteral("yes 'output without end'");
}

void floodTheTerminal(BenchContext &bench)
{
    MainWindow *window = bench.openMainWindow();
    QtProcessRunner runner; // real commands, not the app's scripted tools
    QPointer<ModalOverlay> overlay = openTerminalDialog(window, &runner);
    TerminalPageState *state = overlay->findChild<TerminalPage *>()->state();
    bench.pump(200);

    for (int round = 0; round < 3; ++round) {
        bench.step([&] { state->runCommand(floodLine()); }, kSliceMs);
        while (state->isRunning)
            bench.step([] {}, kSliceMs);
        bench.step([] {}, 2 * TerminalPageState::kScrollDelayMs + 100); // the scroll to the end
    }

    bench.step([&] { state->runCommand(endlessLine()); }, kSliceMs);
    for (int slice = 0; slice < 40; ++slice)
        bench.step([] {}, kSliceMs);
    bench.step([&] { overlay->closeDialog(); }, 200);
}

const UiScenarioRegistration registration("terminal_flood", 700, &floodTheTerminal);

} // namespace

} // namespace kelbrin
