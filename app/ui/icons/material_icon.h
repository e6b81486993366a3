// The Material Design icon font, compiled into the app's resources. Icons are named as in
// the font's own list ("home", "cleaning_services", ...).
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QWidget;

namespace kelbrin {

// The glyph of an icon name; an unknown name gives the "help_outline" glyph.
QString materialIcon(QStringView name);
// True when the font has the icon.
bool hasMaterialIcon(QStringView name);
// The icon font at a pixel size. Loads the font from the resources on first use.
QFont materialIconFont(int pixelSize);
// Gives a widget that shows icon glyphs as its text the icon font, and marks it so. The UI
// font that follows the language leaves a family set on the widget itself alone.
void setIconFont(QWidget *widget, int pixelSize);
inline constexpr const char *kIconFontProperty = "materialIcon";
// The icon drawn in a colour, for buttons and images.
QPixmap materialIconPixmap(QStringView name, int pixelSize, const QColor &color);

} // namespace kelbrin
