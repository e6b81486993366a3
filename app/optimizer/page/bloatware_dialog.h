// The confirmation asked before the preinstalled apps are removed.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <optional>

class QWidget;

namespace kelbrin {

class ModalOverlay;

// Opens the dialog over the window of `anchor`: Cancel closes it with false, Run with true,
// a click outside it or Escape without a result.
ModalOverlay *openBloatwareConfirmation(QWidget *anchor);

// Opens the dialog and completes with its result; no result when `anchor` is gone.
QCoro::Task<std::optional<bool>> confirmBloatwareRemoval(QPointer<QWidget> anchor);

} // namespace kelbrin
