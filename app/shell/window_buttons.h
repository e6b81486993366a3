#pragma once

#include <QToolButton>

namespace kelbrin {

class WindowManager;

// The title bar's minimise and close buttons, drawn with the icon font.
QToolButton *makeWindowButton(const QString &iconName, const QString &objectName, QWidget *parent);
QToolButton *makeMinimizeButton(WindowManager *windowManager, QWidget *parent);
QToolButton *makeCloseButton(WindowManager *windowManager, QWidget *parent);

} // namespace kelbrin
