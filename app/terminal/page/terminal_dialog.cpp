#include "terminal_dialog.h"

#include "dialogs/modal_overlay.h"
#include "terminal_page.h"

namespace kelbrin {

ModalOverlay *openTerminalDialog(QWidget *context, ProcessRunner *runner)
{
    TerminalDependencies dependencies;
    dependencies.runner = runner;
    return ModalOverlay::open(context, new TerminalPage(std::move(dependencies)));
}

} // namespace kelbrin
