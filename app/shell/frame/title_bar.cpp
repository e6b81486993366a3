/*
 * Lays out the top row of the window and paints its background, while the dragging comes from
 * WindowDragArea. The constructor builds everything and calls render once; later calls of render
 * only refresh the text of the language chip. The chip runs the callback handed in, and the window
 * buttons act on the window manager directly.
 */
#include "title_bar.h"

#include "texts/ui_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"
#include "window_buttons.h"
#include "window_manager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kelbrin {

TitleBar::TitleBar(
    WindowManager *windowManager, std::function<void()> onLanguageChip, QWidget *parent)
    : WindowDragArea(windowManager, parent)
{
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(kTitleRowHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, kTitleRowRightInset, 0);
    row->setSpacing(8);

    const QPixmap icon(QStringLiteral(":/icon.png"));
    // A missing or unreadable image gives a null pixmap, and the icon font's shield takes its
    // place. Otherwise the image is fitted into 20 by 20 with its proportions kept: 64 by 32
    // becomes 20 by 10.
    QLabel *iconLabel
        = icon.isNull() ? makeIconLabel(QStringLiteral("shield"), 20, colors::primary) : new QLabel;
    if (!icon.isNull())
        iconLabel->setPixmap(icon.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    iconLabel->setFixedSize(20, 20);
    // Mouse events pass through the icon and the title to the bar, so a drag can start on them
    // too.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(iconLabel);
    QLabel *title = makeTextLabel(QStringLiteral("Kelbrin PC Optimizer"), 13, Qt::white, true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    row->addStretch(1);

    m_languageChip = new QPushButton(this);
    m_languageChip->setObjectName(QStringLiteral("languageChip"));
    m_languageChip->setCursor(Qt::PointingHandCursor);
    m_languageChip->setFixedHeight(26);
    m_languageChip->setIcon(
        materialIconPixmap(QStringLiteral("language"), 14, colors::lightPurple));
    m_languageChip->setStyleSheet(
        QStringLiteral("QPushButton { color: #F4F2FA; background: #242036; border: 1px solid "
                       "#2B263E; border-radius: 13px;"
                       " padding: 0 10px; font-size: 11px; font-weight: 700; }"
                       "QPushButton:hover { border-color: #A562FF; }"));
    connect(m_languageChip, &QPushButton::clicked, this, [onLanguageChip] {
        if (onLanguageChip)
            onLanguageChip();
    });
    row->addWidget(m_languageChip);
    row->addSpacing(4);
    addWindowButtons(row, windowManager, this);
    render();
}

void TitleBar::render()
{
    // The language value itself is the label, in capitals: "en" would show as "EN".
    m_languageChip->setText(currentLanguage().toUpper());
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::screenBackground);
}

} // namespace kelbrin
