#pragma once

#include <QToolButton>

class QBoxLayout;

namespace kelbrin {

class WindowManager;

// The title bar's minimise and close buttons, drawn with the icon font.
QToolButton *makeWindowButton(const QString &iconName, const QString &objectName, QWidget *parent);
QToolButton *makeMinimizeButton(WindowManager *windowManager, QWidget *parent);
QToolButton *makeCloseButton(WindowManager *windowManager, QWidget *parent);

// The start-up screen's title row and the main window's title bar share their height, right
// inset and buttons, so the buttons stay in place when one screen replaces the other.
inline constexpr int kTitleRowHeight = 42;
inline constexpr int kTitleRowRightInset = 6;
// Adds the minimise and close buttons at the end of a title row.
void addWindowButtons(QBoxLayout *row, WindowManager *windowManager, QWidget *parent);

} // namespace kelbrin
