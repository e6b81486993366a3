// Building blocks shared by the app's dialogs and cards.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace kelbrin {

// The dark dialog surface with rounded corners and a thin border, `width` px wide.
QFrame *makeDialogPanel(int width, QWidget *parent = nullptr);
// A glyph of the icon font as a label.
QLabel *makeIconLabel(
    const QString &iconName, int pixelSize, const QColor &color, QWidget *parent = nullptr);
// A plain-text label named for the style rules that select on it.
QLabel *makeNamedLabel(const QString &objectName, QWidget *parent = nullptr);
// A text label with a colour, pixel size and weight.
QLabel *makeTextLabel(const QString &text, int pixelSize, const QColor &color, bool bold = false,
    QWidget *parent = nullptr);
// A filled button in the primary colour with white text.
QPushButton *makePrimaryButton(const QString &text, QWidget *parent = nullptr);
// A flat button showing one glyph of the icon font, styled by `styleSheet`.
QToolButton *makeIconButton(const QString &iconName, int pixelSize, const QString &objectName,
    const QString &styleSheet, QWidget *parent = nullptr);
// The small close cross of a dialog's header.
QToolButton *makeCloseCross(QWidget *parent = nullptr);
// A frameless, vertically scrolling area over the dialog surface that shows `content`.
QScrollArea *makeScrollArea(QWidget *content, QWidget *parent = nullptr);
// A one-pixel divider line.
QFrame *makeDivider(QWidget *parent = nullptr);
// Runs `setTexts` now and again after each language switch, for as long as `owner` lives: a
// dialog that stays open while the user switches shows the new language's texts.
void followLanguage(QWidget *owner, std::function<void()> setTexts);

} // namespace kelbrin
