// The app's one dark theme and the colours that carry a meaning across pages and cards.
#pragma once

#include <QColor>
#include <QStringList>

class QWidget;

namespace kelbrin::colors {

inline const QColor primary { 0xA5, 0x62, 0xFF }; // buttons, active borders, progress
inline const QColor lightPurple { 0xC0, 0x84, 0xFC }; // selected chips, highlights, headers
inline const QColor green { 0x10, 0xB9, 0x81 }; // applied, normal
inline const QColor amber { 0xF5, 0x9E, 0x0B }; // high, warning
inline const QColor danger { 0xF4, 0x3F, 0x5E }; // failures, close
inline const QColor orangeAccent { 0xFF, 0xAB, 0x40 }; // disabled on weak machines
inline const QColor grey { 0x94, 0x90, 0xA5 }; // secondary text
inline const QColor surface { 0x1C, 0x19, 0x2A };
inline const QColor surfaceRaised { 0x24, 0x20, 0x36 };
inline const QColor border { 0x2B, 0x26, 0x3E };
inline const QColor selectedChipFill { 0x2A, 0x1C, 0x40 };
inline const QColor screenBackground { 0x0C, 0x0B, 0x12 };
inline const QColor contentPanel { 0x13, 0x11, 0x1C }; // the main window's page area
inline const QColor text { 0xF4, 0xF2, 0xFA };

} // namespace kelbrin::colors

namespace kelbrin {

// Style, palette, scrollbars and UI font of the whole application, so every window, dialog,
// overlay and page built later takes them; the UI font follows the current language from
// then on. Needs the QApplication; applying it again changes nothing.
void applyAppTheme();

// The UI font of a language: one family for Latin, digits and CJK alike, in the language's
// regional variant (Korean and English KR, Japanese JP, Chinese SC). The variants share
// their metrics, so nothing moves when the language changes. Then the system's own faces
// for machines without it.
QStringList uiFontFamilies(const QString &language);

// Gives `widget` the style sheet `sheet`, when it has another one. A style sheet set again
// would keep the font families the widget has at that moment, so that a later language
// switch left it in the former language's face: they go back to following its parent.
void restyle(QWidget *widget, const QString &sheet);

} // namespace kelbrin
