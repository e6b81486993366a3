/*
 * Shows one message at a time over the window that is its parent. showToast sets the icon and
 * text, fits the height, places the widget and starts the timer that hides it. An event filter on
 * the window keeps the toast in place when the window is resized.
 */
#include "toast.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace kelbrin {

ToastHost::ToastHost(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_StyledBackground);
    // Clicks go through the toast to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(360);
    setStyleSheet(QStringLiteral(
        "QWidget#toast { background: #242036; border: 1px solid #A562FF; border-radius: 12px; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    m_icon = makeIconLabel(QStringLiteral("check_circle"), 20, colors::lightPurple);
    m_icon->setObjectName(QStringLiteral("toastIcon"));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = makeTextLabel(QString(), 13, Qt::white, true, this);
    m_text->setObjectName(QStringLiteral("toastText"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kVisibleMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

QString ToastHost::message() const
{
    return m_text->text();
}

void ToastHost::showToast(const QString &message, ToastKind kind)
{
    hide(); // the message on screen goes first
    // The constructor's icon matches the initial kind, done, so the icon is touched only when the
    // kind differs from the last one shown.
    if (kind != m_kind) {
        m_kind = kind;
        const bool failed = kind == ToastKind::failure;
        m_icon->setText(materialIcon(failed ? u"error_outline" : u"check_circle"));
        m_icon->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                  .arg((failed ? colors::danger : colors::lightPurple).name()));
    }
    m_text->setText(message);
    // As tall as the wrapped text needs at the toast's width: one line or two, never a
    // second line kept free for a one-line message.
    resize(width(), layout()->totalHeightForWidth(width()));
    // The position depends on the height, so this must follow the resize.
    place();
    show();
    raise();
    // Starting a running timer restarts it: a message replaced after 2 s gives the new one its own
    // 3 s, with no early hide from the old one.
    m_timer.start();
}

void ToastHost::place()
{
    // Centred, with 64 px left below: in a window of 1000 by 700 a toast 48 px high goes to x =
    // 320, y = 588.
    if (QWidget *window = parentWidget())
        move((window->width() - width()) / 2, window->height() - height() - 64);
}

bool ToastHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace kelbrin
