// The terminal given one very long line: a real command printing 3 MB without a line break,
// then one printing 50 MB of it, each followed to its end, then the dialog closes. Each step
// is a 50 ms slice of the run, so the stalls are those a user would feel while it shows.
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

// `megabytes` of "a" and no line break.
QString longLine(int megabytes)
{
    return currentShellHost() == ShellHost::Windows
        ? QStringLiteral("powershell -NoProfile -Command \"[Console]::Out.Write('a' * %1MB)\"")
              .arg(megabytes)
        : QStringLiteral("head -c %1M /dev/zero | tr '\\0' a").arg(megabytes);
}

void showOneLongLine(BenchContext &bench)
{
    MainWindow *window = bench.openMainWindow();
    QtProcessRunner runner; // real commands, not the app's scripted tools
    QPointer<ModalOverlay> overlay = openTerminalDialog(window, &runner);
    TerminalPageState *state = overlay->findChild<TerminalPage *>()->state();
    bench.pump(200);

    for (int megabytes : { 3, 50 }) {
        bench.step([&] { state->runCommand(longLine(megabytes)); }, kSliceMs);
        while (state->isRunning)
            bench.step([] {}, kSliceMs);
        bench.step([] {}, 2 * TerminalPageState::kScrollDelayMs + 100); // the scroll to the end
    }
    bench.step([&] { overlay->closeDialog(); }, 200);
}

const UiScenarioRegistration registration("terminal_long_line", 710, &showOneLongLine);

} // namespace

} // namespace kelbrin
