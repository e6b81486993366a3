/*
 * Makes the styled widgets that dialogs are put together from, and ties their texts to the UI
 * language. A factory's widget belongs to `parent`; without one, the caller must hand it to a
 * layout or another owner. Colours and sizes go into style sheets on the widgets themselves, which
 * callers may extend or replace.
 */
#include "dialog_parts.h"

#include "texts/ui_texts.h"
#include "ui/controls/text_label.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace kelbrin {

QFrame *makeDialogPanel(int width, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("dialogPanel"));
    panel->setFixedWidth(width);
    // The selector keeps the border on the panel alone: a bare QFrame rule would also frame the
    // labels inside, as QLabel is a QFrame.
    panel->setStyleSheet(QStringLiteral("QFrame#dialogPanel { background: #1C192A; border: 1px "
                                        "solid #2B263E; border-radius: 16px; }"));
    return panel;
}

QLabel *makeIconLabel(const QString &iconName, int pixelSize, const QColor &color, QWidget *parent)
{
    // A text label: a switch of the UI font leaves its icon font as it is, and it gives the size
    // it measured for its glyph back instead of measuring it again.
    auto *label = new TextLabel(materialIcon(iconName), parent);
    setIconFont(label, pixelSize);
    // name() gives #RRGGBB, so an alpha in `color` is dropped here; makeTextLabel keeps it through
    // HexArgb.
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(color.name()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *makeNamedLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new TextLabel(parent);
    label->setObjectName(objectName);
    // Shows text with tags in it literally; the default format would guess and might render it as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *makeTextLabel(
    const QString &text, int pixelSize, const QColor &color, bool bold, QWidget *parent)
{
    auto *label = new TextLabel(text, parent);
    // Bare declarations, each closed by a semicolon, so a caller can append more to the sheet,
    // where a later one wins over an earlier one.
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;"
                                        " background: transparent; border: none;")
                             .arg(color.name(QColor::HexArgb))
                             .arg(pixelSize)
                             .arg(bold ? 700 : 400));
    return label;
}

QPushButton *makePrimaryButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #A562FF; color: white; border: none; border-radius: 10px;"
        " padding: 0 22px; font-weight: 700; font-size: 13px; }"
        "QPushButton:hover { background: #B27BFF; }"
        "QPushButton:disabled { background: #3A3350; color: #9490A5; }"));
    return button;
}

QToolButton *makeIconButton(const QString &iconName, int pixelSize, const QString &objectName,
    const QString &styleSheet, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(materialIcon(iconName));
    setIconFont(button, pixelSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    // Comes last, so `styleSheet` should name no font: it would win over the icon font that the
    // glyph needs.
    button->setStyleSheet(styleSheet);
    return button;
}

QToolButton *makeCloseCross(QWidget *parent)
{
    // Nothing is connected to the cross here; the caller decides what a click does.
    return makeIconButton(QStringLiteral("close"), 20, QStringLiteral("closeCross"),
        QStringLiteral(
            "QToolButton { color: #9490A5; border: none; border-radius: 8px; padding: 4px; }"
            "QToolButton:hover { color: white; background: #2B263E; }"),
        parent);
}

QScrollArea *makeScrollArea(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar and a content that follows the viewport's width, the content has to
    // wrap or shrink; what is still too wide is cut off.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    content->setAttribute(Qt::WA_TranslucentBackground);
    // The scroll area owns `content` from here on and deletes it when another widget is set.
    scroll->setWidget(content);
    return scroll;
}

QFrame *makeDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #2B263E; border: none;"));
    return line;
}

void followLanguage(QWidget *owner, std::function<void()> setTexts)
{
    // Must run before the connect below, which moves `setTexts` away and leaves it unfit to call.
    // With `owner` as the context the connection ends when it is destroyed, so the function may
    // use the owner and its children.
    setTexts();
    QObject::connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, owner,
        std::move(setTexts));
}

} // namespace kelbrin
