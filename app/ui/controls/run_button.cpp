/*
 * Draws a button that swaps its icon for a spinner and its label for another while running. The
 * wider of the two labels sets the width, so switching state never changes the size hint. New
 * labels or a new font only discard the remembered size, and the next sizeHint call measures
 * again. Painting also places the spinner, a child widget, since its spot depends on the label
 * shown.
 */
#include "run_button.h"

#include "busy_spinner.h"
#include "control_paint.h"
#include "text_block.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace kelbrin {

namespace {
constexpr int kRunIconSize = 16;
constexpr int kRunGap = 6;
constexpr int kRunPadding = 14;
} // namespace

RunButton::RunButton(const QString &iconName, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
{
    setCursor(Qt::PointingHandCursor);
    m_spinner = new BusySpinner(14, Qt::white, this);
    m_spinner->hide();
}

QFont RunButton::labelFont() const
{
    return rememberedPixelFont(font(), 12, true);
}

void RunButton::setLabels(const QString &idle, const QString &running)
{
    if (idle == m_idle && running == m_runningLabel)
        return;
    m_idle = idle;
    m_runningLabel = running;
    setText(m_running ? m_runningLabel : m_idle);
    forgetSize();
}

void RunButton::forgetSize()
{
    m_sizeHint = QSize();
    updateGeometry();
}

void RunButton::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    setText(m_running ? m_runningLabel : m_idle);
    m_spinner->setVisible(running);
    update();
}

QSize RunButton::sizeHint() const
{
    if (!m_sizeHint.isValid()) {
        // Every Run button of a list shows the same labels: they are measured once.
        const QFont font = labelFont();
        const int label
            = qMax(rememberedAdvance(font, m_idle), rememberedAdvance(font, m_runningLabel));
        // The fixed parts add up to 50, so a widest label of 60 gives a button 110 by 34.
        m_sizeHint = { 2 * kRunPadding + kRunIconSize + kRunGap + label, 34 };
    }
    return m_sizeHint;
}

void RunButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        forgetSize();
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractButton::changeEvent(event);
}

void RunButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors::primary;
    // A button disabled during its run keeps the full colour; only an idle disabled one fades.
    if (!isEnabled() && !m_running)
        fill = withAlpha(colors::primary, 0.45);
    else if (underMouse() && isEnabled())
        fill = fill.lighter(112);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);

    const QFontMetrics metrics(labelFont());
    const int contentWidth = kRunIconSize + kRunGap + metrics.horizontalAdvance(text());
    // Centres icon and label as one group, by the label shown now, so a shorter one leaves more
    // room at both sides.
    const int left = (width() - contentWidth) / 2;
    const QRect iconBox(left, (height() - kRunIconSize) / 2, kRunIconSize, kRunIconSize);
    if (m_running) {
        // center() of the 16-pixel box rounds down to offset 7, so a 14-pixel spinner would start
        // at 0; the extra pixel leaves one free on each side.
        m_spinner->move(iconBox.center() - QPoint(m_spinner->width() / 2, m_spinner->height() / 2)
            + QPoint(1, 1));
    } else {
        painter.setFont(materialIconFont(kRunIconSize + 2));
        painter.setPen(Qt::white);
        painter.drawText(iconBox.adjusted(-2, -2, 2, 2), Qt::AlignCenter, materialIcon(m_iconName));
    }
    painter.setFont(labelFont());
    painter.setPen(isEnabled() || m_running ? QColor(Qt::white) : withAlpha(Qt::white, 0.7));
    // right() is the box's last pixel, hence the 1 before the gap.
    painter.drawText(QRect(iconBox.right() + 1 + kRunGap, 0, width(), height()),
        Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace kelbrin
