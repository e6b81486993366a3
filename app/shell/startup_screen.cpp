/*
 * Builds a centred column of icon, status line and spinner under a draggable title row, and drives
 * the update check from the first show event. The check is a coroutine: its progress callback
 * writes into the status line while it is suspended, and its result leaves through the finished
 * signal. The coroutine can outlive the widget, so after the wait it reaches the screen only
 * through a guarded pointer.
 */
#include "startup_screen.h"

#include "shell/frame/title_drag_area.h"
#include "shell/frame/window_buttons.h"
#include "ui/controls/busy_spinner.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace kelbrin {

StartupScreen::StartupScreen(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("startupScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, kTitleRowRightInset, 0);
    titleRow->setSpacing(8);
    auto *drag = new TitleDragArea(services.windowManager, this);
    drag->setFixedHeight(kTitleRowHeight);
    titleRow->addWidget(drag, 1);
    addWindowButtons(titleRow, services.windowManager, this);
    layout->addLayout(titleRow);

    layout->addStretch(1);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("startupIcon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/icon.png"))
                        .scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addSpacing(28);

    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("startupStatus"));
    m_statusLine->setAlignment(Qt::AlignCenter);
    QPalette statusPalette = m_statusLine->palette();
    statusPalette.setColor(QPalette::WindowText, colors::grey);
    m_statusLine->setPalette(statusPalette);
    QFont statusFont = m_statusLine->font();
    statusFont.setPixelSize(14);
    m_statusLine->setFont(statusFont);
    // The label has no text until the first progress message, so the minimum height reserves its
    // row and keeps the icon and spinner from shifting when text appears.
    m_statusLine->setMinimumHeight(22);
    layout->addWidget(m_statusLine);
    layout->addSpacing(18);

    auto *spinner = new BusySpinner(30, colors::primary, this);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The two equal stretches would centre the block; this fixed gap lifts it by half its size.
    // With 248 px to spare, 100 go above the icon and 148 below the spinner.
    layout->addSpacing(48);
}

void StartupScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, for example after being hidden,
    // so the flag keeps a second check from starting. It is set before the call because the
    // coroutine begins running at once, inside this handler.
    if (m_started)
        return;
    m_started = true;
    runUpdateCheck();
}

void StartupScreen::setStatusText(const QString &text)
{
    m_statusText = text;
    m_statusLine->setText(text);
}

QCoro::Task<> StartupScreen::runUpdateCheck()
{
    // Becomes null when the widget is destroyed, which can happen while the coroutine is suspended
    // below; a plain this would then dangle.
    QPointer<StartupScreen> self(this);
    // This value stands when no check is configured or when the check throws. Without a check
    // nothing suspends, so finished is emitted before showEvent returns.
    UpdateOutcome outcome = UpdateOutcome::Unconfirmed;
    if (m_services.updateCheck) {
        // Progress that arrives after this screen has gone is dropped.
        ProgressCallback onProgress = [self](const QString &text) {
            if (self)
                self->setStatusText(text);
        };
        try {
            outcome = co_await m_services.updateCheck(std::move(onProgress));
        } catch (...) {
            // The check absorbs its own failures; whatever escapes still ends in the main window.
        }
    }
    if (self)
        Q_EMIT self->finished(outcome);
}

} // namespace kelbrin
