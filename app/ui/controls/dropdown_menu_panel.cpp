#include "dropdown_menu_panel.h"

#include "control_paint.h"
#include "dropdown_select.h"
#include "easing.h"
#include "ui/theme.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kelbrin {

namespace {

constexpr qreal kRadius = 10.0;
constexpr qreal kBorderWidth = 1.2;
constexpr qreal kGap = 4.0;
constexpr qreal kStartScale = 0.92;

struct MenuCurves {
    QEasingCurve fadeIn = easing::easeOut();
    QEasingCurve fadeOut = easing::easeIn();
    QEasingCurve growIn = easing::easeOutCubic();
    QEasingCurve shrinkOut = easing::easeInCubic();
};

const MenuCurves &menuCurves()
{
    static const MenuCurves curves;
    return curves;
}

} // namespace

DropdownMenuPanel::DropdownMenuPanel(DropdownSelect *owner, QWidget *window)
    : QWidget(window)
    , m_owner(owner)
    , m_window(window)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 128));
    setGraphicsEffect(shadow);
    for (QWidget *widget = owner; widget; widget = widget->parentWidget()) {
        m_followed.append(widget);
        if (widget == window)
            break;
    }
    qApp->installEventFilter(this);
}

DropdownMenuPanel::~DropdownMenuPanel()
{
    qApp->removeEventFilter(this);
}

void DropdownMenuPanel::detach()
{
    qApp->removeEventFilter(this);
    m_owner = nullptr;
    m_followed.clear();
}

void DropdownMenuPanel::follow()
{
    if (!m_owner || !m_window || !m_owner->isVisible() || m_owner->visibleRegion().isEmpty()) {
        hide();
        return;
    }
    const QPoint topLeft = m_owner->mapTo(m_window, QPoint(0, m_owner->height() + int(kGap)));
    setGeometry(
        QRect(topLeft, QSize(m_owner->width(), int(m_owner->values().size()) * kRowHeight)));
    show();
    raise();
}

bool DropdownMenuPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The barrier: any press elsewhere in the window closes the menu and goes on to its
        // target. Presses on the button are its own taps.
        if (!m_owner || !m_owner->isOpen() || !watched->isWidgetType())
            break;
        auto *target = static_cast<QWidget *>(watched);
        if (target->window() != m_window || target == this || isAncestorOf(target)
            || target == m_owner || m_owner->isAncestorOf(target))
            break;
        m_owner->closeOverlay();
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWidgetType() && m_followed.contains(static_cast<QWidget *>(watched)))
            follow();
        break;
    default:
        break;
    }
    return false;
}

qsizetype DropdownMenuPanel::rowAt(const QPointF &position) const
{
    if (!m_owner || !rect().contains(position.toPoint()))
        return -1;
    const auto row = qsizetype(position.y() / kRowHeight);
    return row < m_owner->values().size() ? row : -1;
}

void DropdownMenuPanel::paintEvent(QPaintEvent *)
{
    if (!m_owner)
        return;
    const MenuCurves &curves = menuCurves();
    const qreal t = m_owner->menuProgress();
    const bool opening = m_owner->isMenuOpening();
    const qreal opacity = (opening ? curves.fadeIn : curves.fadeOut).valueForProgress(t);
    const qreal scale = kStartScale
        + (1.0 - kStartScale) * (opening ? curves.growIn : curves.shrinkOut).valueForProgress(t);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    // Grows from its top centre.
    painter.translate(width() / 2.0, 0.0);
    painter.scale(scale, scale);
    painter.translate(-width() / 2.0, 0.0);

    const QColor accent = colors::lightPurple;
    const QRectF box = QRectF(rect()).adjusted(
        kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, colors::surface);

    painter.save();
    painter.setClipPath(shape);
    const QFont regular = fontOfPixels(font(), 12.5, logicalDpiY());
    const QFont bold = fontOfPixels(font(), 12.5, logicalDpiY(), true);
    const qsizetype current = m_owner->currentRow();
    const QStringList values = m_owner->values();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QRectF row(0, qreal(i) * kRowHeight, width(), kRowHeight);
        const bool selected = i == current;
        if (selected)
            painter.fillRect(row, colors::selectedChipFill);
        else if (i == m_hoveredRow)
            painter.fillRect(row, withAlpha(Qt::white, 0.05));
        painter.setFont(selected ? bold : regular);
        painter.setPen(selected ? accent : QColor(Qt::white));
        const QString label = painter.fontMetrics().elidedText(
            m_owner->rowLabel(i), Qt::ElideRight, int(row.width()) - 16);
        painter.drawText(row, Qt::AlignCenter | Qt::TextSingleLine, label);
    }
    painter.restore();

    painter.setPen(QPen(withAlpha(accent, 0.6), kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

void DropdownMenuPanel::mousePressEvent(QMouseEvent *event)
{
    m_pressedRow = event->button() == Qt::LeftButton ? rowAt(event->position()) : -1;
}

void DropdownMenuPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const qsizetype row = rowAt(event->position());
    const bool tapped = event->button() == Qt::LeftButton && row >= 0 && row == m_pressedRow;
    m_pressedRow = -1;
    if (tapped && m_owner && m_owner->isOpen())
        m_owner->chooseRow(row);
}

void DropdownMenuPanel::mouseMoveEvent(QMouseEvent *event)
{
    const qsizetype row = rowAt(event->position());
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        update();
    }
}

void DropdownMenuPanel::leaveEvent(QEvent *event)
{
    m_hoveredRow = -1;
    update();
    QWidget::leaveEvent(event);
}

} // namespace kelbrin
