/*
 * Builds the strip once in the constructor and fills its texts in render, so the labels and the
 * button stay empty until the first render. The last-check text is written on each call; the rest
 * is rewritten only after a language switch or a change of the rescan state. The members
 * m_renderedLanguage and m_rescanRunning remember what is on screen and decide this. A click on
 * the button runs the callback handed to the constructor.
 */
#include "status_bar.h"

#include "texts/ui_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"
#include "update/built_in_version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kelbrin {

StatusBar::StatusBar(std::function<void()> onRescan, bool latestVersionConfirmed, QWidget *parent)
    : QWidget(parent)
    , m_onRescan(std::move(onRescan))
{
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(36);
    auto *row = new QHBoxLayout(this);
    // The top margin of 1 px keeps the widgets off the border line that paintEvent draws in the
    // first pixel row.
    row->setContentsMargins(16, 1, 16, 0);
    row->setSpacing(14);
    m_lastCheck = makeTextLabel(QString(), 11, colors::grey);
    m_lastCheck->setObjectName(QStringLiteral("lastCheckLabel"));
    row->addWidget(m_lastCheck);
    m_rescan = new QPushButton(this);
    m_rescan->setObjectName(QStringLiteral("rescanButton"));
    m_rescan->setFlat(true);
    m_rescan->setIconSize(QSize(14, 14));
    // The size only, set apart from the style sheet: a font size in a style sheet set again
    // would keep the families of the font the button had then.
    QFont size;
    size.setPixelSize(11);
    m_rescan->setFont(size);
    connect(m_rescan, &QPushButton::clicked, this, [this] {
        // The button stays enabled during a rescan, so the click is dropped here. The flag holds
        // the state of the last render, and an empty callback is skipped because calling it would
        // throw.
        if (!m_rescanRunning && m_onRescan)
            m_onRescan();
    });
    row->addWidget(m_rescan);
    row->addStretch(1);
    m_version = makeTextLabel(QString(), 11, colors::grey);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    row->addWidget(m_version);

    m_latestMark = new QWidget(this);
    m_latestMark->setObjectName(QStringLiteral("latestVersionMark"));
    auto *markRow = new QHBoxLayout(m_latestMark);
    markRow->setContentsMargins(0, 0, 0, 0);
    markRow->setSpacing(6);
    auto *dot = new QLabel(m_latestMark);
    dot->setFixedSize(7, 7);
    dot->setStyleSheet(QStringLiteral("background: #10B981; border-radius: 3px;"));
    markRow->addWidget(dot);
    m_latestLabel = makeTextLabel(QString(), 11, colors::green, true, m_latestMark);
    markRow->addWidget(m_latestLabel);
    row->addWidget(m_latestMark);
    // Shown only when the update check confirmed that no newer version exists; after a
    // failed check the app cannot know.
    m_latestMark->setVisible(latestVersionConfirmed);
}

void StatusBar::render(const QString &lastCheckText, bool rescanRunning)
{
    // Before the first sample the monitor is said to be live, in the language shown now.
    m_lastCheck->setText(translate("home_last_check") + QStringLiteral(": ")
        + (lastCheckText.isEmpty() ? translate("home_live_monitoring") : lastCheckText));
    // An empty language means nothing was rendered yet, so the first call always gets past this
    // check. After that a call that brings only a new check time ends here, without touching the
    // button.
    if (!m_renderedLanguage.isEmpty() && m_renderedLanguage == currentLanguage()
        && rescanRunning == m_rescanRunning)
        return;
    const bool firstRender = m_renderedLanguage.isEmpty();
    m_renderedLanguage = currentLanguage();
    // A language switch alone changes words, not the icon, the cursor or the colour. This must be
    // worked out before m_rescanRunning is overwritten below, or the comparison would always find
    // the two equal.
    const bool restyle = firstRender || rescanRunning != m_rescanRunning;
    m_rescanRunning = rescanRunning;
    const QColor color = rescanRunning ? colors::lightPurple : colors::grey;
    m_rescan->setText(rescanRunning ? translate("status_scanning") : translate("status_rescan"));
    if (restyle) {
        m_rescan->setIcon(materialIconPixmap(u"refresh", 14, color));
        m_rescan->setCursor(rescanRunning ? Qt::ArrowCursor : Qt::PointingHandCursor);
        m_rescan->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; background: transparent;"
                           " padding: 2px 4px; }")
                .arg(color.name()));
    }
    m_version->setText(translate("app_version") + QLatin1Char(' ') + builtInVersion());
    m_latestLabel->setText(translate("status_latest_version"));
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // One pixel row across the full width, drawn at each repaint, so the line follows the width of
    // the bar.
    painter.fillRect(QRect(0, 0, width(), 1), colors::border);
}

} // namespace kelbrin
