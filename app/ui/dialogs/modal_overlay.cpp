/*
 * Lays a dimmed child widget over a window, centres a panel on it and reports one result when it
 * closes. Event filters on the window and the panel keep the size and place right. Clicks, Escape
 * and the close functions meet in finish(), where m_finished lets `finished` go out once; the
 * destructor sends an empty result if finish() never ran. closed() turns that signal into
 * something to await.
 */
#include "modal_overlay.h"

#include <QCoroSignal>
#include <QKeyEvent>
#include <QPainter>

namespace kelbrin {

ModalOverlay::ModalOverlay(QWidget *window, QWidget *panel)
    : QWidget(window)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("modalOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Makes the overlay the panel's owner. It comes before open() calls show(), so the panel
    // appears along with the overlay.
    m_panel->setParent(this);
    setGeometry(window->rect());
    window->installEventFilter(this);
    m_panel->installEventFilter(this);
    placePanel();
}

ModalOverlay::~ModalOverlay()
{
    // Gone with its window: whoever awaits the dialog still hears that it closed.
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(std::nullopt);
    }
}

ModalOverlay *ModalOverlay::open(QWidget *anchor, QWidget *panel)
{
    QWidget *window = anchor->window();
    auto *overlay = new ModalOverlay(window, panel);
    overlay->show();
    overlay->raise();
    // Without the focus, Escape would go to a widget of the window beneath.
    overlay->setFocus(Qt::PopupFocusReason);
    return overlay;
}

ModalOverlay *ModalOverlay::topmost(QWidget *anchor)
{
    // raise() moves a widget to the end of its parent's children, so the search from the back
    // meets the topmost first. Closed overlays still waiting for deletion are skipped.
    const QList<ModalOverlay *> overlays
        = anchor->window()->findChildren<ModalOverlay *>(Qt::FindDirectChildrenOnly);
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it)
        if (!(*it)->m_finished)
            return *it;
    return nullptr;
}

void ModalOverlay::placePanel()
{
    m_panel->adjustSize();
    QSize size
        = m_panel->sizeHint().expandedTo(m_panel->minimumSize()).boundedTo(m_panel->maximumSize());
    // Text that wraps needs more height at the panel's width than its size hint tells.
    if (m_panel->hasHeightForWidth())
        size.setHeight(qMax(size.height(), m_panel->heightForWidth(size.width())));
    // Leaves 24 px on each side: a window of 1000 x 700 allows a panel of up to 952 x 652.
    size = size.boundedTo(this->size() - QSize(48, 48));
    m_panel->resize(size);
    m_panel->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    }
    // New content (texts in another language) may need another size.
    if (watched == m_panel && event->type() == QEvent::LayoutRequest)
        placePanel();
    // The filter just watches; the window and the panel still handle their events.
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138)); // the dimmed barrier
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses that the panel's widgets ignore come up here too, so the place has to be checked.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        closeDialog();
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        closeDialog();
    else
        QWidget::keyPressEvent(event);
}

void ModalOverlay::finish(std::optional<bool> result)
{
    if (m_finished)
        return;
    // Set before the signal, so a listener that closes the dialog again changes nothing.
    m_finished = true;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    hide();
    Q_EMIT finished(result);
    // Not deleted at once, as the call may come from a button inside the panel that is still
    // handling its click.
    deleteLater();
}

void ModalOverlay::closeDialog()
{
    finish(std::nullopt);
}
void ModalOverlay::closeDialogWithTrue()
{
    finish(true);
}
void ModalOverlay::closeDialogWithFalse()
{
    finish(false);
}

QCoro::Task<std::optional<bool>> ModalOverlay::closed(QPointer<ModalOverlay> overlay)
{
    // An overlay already deleted gives no result at once. The result is not stored, so this has to
    // be awaited while the dialog is still open.
    if (!overlay)
        co_return std::nullopt;
    const auto result = co_await qCoro(overlay.data(), &ModalOverlay::finished);
    co_return result;
}

namespace {
// Walks up from the widget itself, so with nested overlays the nearest one wins. `inside` must not
// be null, as topmost() asks it for its window; with no open dialog the result is null and the
// callers do nothing.
ModalOverlay *holdingOverlay(QWidget *inside)
{
    for (QWidget *w = inside; w; w = w->parentWidget())
        if (auto *overlay = qobject_cast<ModalOverlay *>(w))
            return overlay;
    return ModalOverlay::topmost(inside);
}
} // namespace

void closeDialog(QWidget *inside)
{
    if (ModalOverlay *overlay = holdingOverlay(inside))
        overlay->closeDialog();
}

void closeDialogWithTrue(QWidget *inside)
{
    if (ModalOverlay *overlay = holdingOverlay(inside))
        overlay->closeDialogWithTrue();
}

void closeDialogWithFalse(QWidget *inside)
{
    if (ModalOverlay *overlay = holdingOverlay(inside))
        overlay->closeDialogWithFalse();
}

} // namespace kelbrin
