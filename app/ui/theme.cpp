#include "theme.h"

#include "scrollbar_reveal.h"
#include "texts/ui_texts.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

namespace kelbrin {

namespace {

QPalette appPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, colors::screenBackground);
    palette.setColor(QPalette::Base, colors::surface);
    palette.setColor(QPalette::AlternateBase, colors::surfaceRaised);
    palette.setColor(QPalette::Button, colors::surfaceRaised);
    palette.setColor(QPalette::Highlight, colors::primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::WindowText, colors::text);
    palette.setColor(QPalette::Text, colors::text);
    palette.setColor(QPalette::ButtonText, colors::text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, colors::grey);
    palette.setColor(QPalette::ToolTipBase, colors::surfaceRaised);
    palette.setColor(QPalette::ToolTipText, colors::text);
    palette.setColor(QPalette::Light, colors::border);
    palette.setColor(QPalette::Midlight, colors::border);
    palette.setColor(QPalette::Mid, colors::surfaceRaised);
    palette.setColor(QPalette::Dark, colors::surface);
    palette.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, colors::grey);
    return palette;
}

// Scrollbars: 6 px, radius 3, no track and no arrows; the thumb, light purple at half
// opacity, shows only while the bar is used (ScrollBarReveal).
const char *const kAppStyleSheet
    = "QScrollBar:vertical { width: 6px; background: transparent; border: none; margin: 0; }"
      "QScrollBar:horizontal { height: 6px; background: transparent; border: none; margin: 0; }"
      "QScrollBar::handle { background: transparent; border: none; border-radius: 3px; }"
      "QScrollBar[revealed=\"true\"]::handle { background: rgba(192, 132, 252, 128); }"
      "QScrollBar::handle:vertical { min-height: 24px; }"
      "QScrollBar::handle:horizontal { min-width: 24px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none;"
      " background: transparent; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
      "QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow,"
      " QScrollBar::right-arrow { width: 0; height: 0; background: transparent; }"
      "QToolTip { color: #F4F2FA; background: #242036; border: 1px solid #2B263E; }";

// The UI font of the current language for the windows made from now on, and for every
// window there is with all it holds. The style sheet stays as it is: setting it again would
// polish every widget of every page anew.
void applyUiFont()
{
    const QStringList families = uiFontFamilies(currentLanguage());
    QFont appFont = QApplication::font();
    if (appFont.families() != families) {
        appFont.setFamilies(families);
        QApplication::setFont(appFont);
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QFont font = window->font();
        if (font.families() == families)
            continue;
        font.setFamilies(families);
        window->setFont(font);
    }
}

} // namespace

QStringList uiFontFamilies(const QString &language)
{
    if (language == u"ja")
        return { QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI"), QStringLiteral("Segoe UI") };
    if (language == u"zh")
        return { QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei UI"),
            QStringLiteral("Segoe UI") };
    return { QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Malgun Gothic"),
        QStringLiteral("Segoe UI") };
}

void restyle(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() == sheet)
        return;
    widget->setStyleSheet(sheet);
    QFont own = widget->font();
    own.setResolveMask(own.resolveMask() & ~(QFont::FamilyResolved | QFont::FamiliesResolved));
    widget->setFont(own);
}

void applyAppTheme()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    static QPointer<QApplication> themed;
    if (!app || themed == app)
        return;
    themed = app;
    // One look on every system: the platform's own style would draw its own controls.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(appPalette());
    ScrollBarReveal::install();
    // A font set on a widget reaches everything inside it, style sheet or not, so a change of
    // the UI font is one pass over the widgets rather than a new polish of each.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    app->setStyleSheet(QString::fromLatin1(kAppStyleSheet));
    // So propagated, the palette reaches the windows made before the theme (the runner's
    // host and the root view in it) only when it is set on them.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setPalette(appPalette());
    applyUiFont();
    QObject::connect(
        &LanguageNotifier::instance(), &LanguageNotifier::languageChanged, app, &applyUiFont);
}

} // namespace kelbrin
