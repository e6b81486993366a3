// The terminal as a modal dialog over the main window.
#pragma once

class QWidget;

namespace kelbrin {

class ModalOverlay;
class ProcessRunner;

// Opens the terminal over the window of `context` with the dimmed barrier (a click on it
// closes the dialog) and returns at once. Each opening starts afresh; closing the dialog
// ends a command that is still running. Commands run through `runner`.
ModalOverlay *openTerminalDialog(QWidget *context, ProcessRunner *runner);

} // namespace kelbrin
