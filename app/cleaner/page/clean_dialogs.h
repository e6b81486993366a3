// The cleaner's two dialogs over the main window: the result of a clean, and the question
// asked before Windows upgrade leftovers are deleted.
#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace kelbrin {

class ModalOverlay;

// Opens the result dialog with the message and returns at once. Its one button, a click
// outside it and Escape close it.
ModalOverlay *showCleanCompleteDialog(QWidget *context, const QString &message);

// Opens the confirmation (Korean texts when `korean`, English otherwise) and completes with
// its result: true from the run button, false from cancel, nothing when it was closed another
// way or the window went.
QCoro::Task<std::optional<bool>> confirmUpgradeLeftoverDelete(QWidget *context, bool korean);

} // namespace kelbrin
