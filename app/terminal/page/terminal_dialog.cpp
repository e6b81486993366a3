#include "terminal_dialog.h"

#include "terminal_page.h"
#include "ui/dialogs/modal_overlay.h"

namespace kelbrin {

ModalOverlay *openTerminalDialog(QWidget *context, ProcessRunner *runner)
{
    TerminalDependencies dependencies;
    dependencies.runner = runner;
    return ModalOverlay::open(context, new TerminalPage(std::move(dependencies)));
}

} // namespace kelbrin
