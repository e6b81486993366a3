// The services page's actions on the main window state: a service's start type, the page's
// filters and its search text.
#include "main_window_state.h"

#include <QPointer>

namespace kelbrin {

QCoro::Task<bool> MainWindowState::setServiceStartType(ServiceItemPtr item, ServiceStartType type)
{
    // Busy while it changes, so no other card or run changes it at the same time: a second
    // request while the first runs is refused.
    if (!m_deps.processRunner || !item || item->isBusy)
        co_return false;
    item->isBusy = true;
    QCoro::Task<bool> change = changeServiceStartType(item, type);
    const bool confirmed = co_await change;
    item->isBusy = false;
    co_return confirmed;
}

QCoro::Task<bool> MainWindowState::changeServiceStartType(
    ServiceItemPtr item, ServiceStartType type)
{
    QPointer<MainWindowState> self(this);
    ProcessRunner *runner = m_deps.processRunner;
    if (!runner || !item)
        co_return false;
    // The engine stores the requested type before its first process runs: show it now.
    QCoro::Task<bool> change
        = kelbrin::setServiceStartType(*runner, item, type, m_deps.servicePause);
    if (m_shown)
        notifyChanged();
    const bool confirmed = co_await change;
    if (self && self->m_shown)
        self->notifyChanged();
    co_return confirmed;
}

QCoro::Task<bool> MainWindowState::toggleService(ServiceItemPtr item, bool on)
{
    QCoro::Task<bool> change = setServiceStartType(
        std::move(item), on ? ServiceStartType::automatic : ServiceStartType::disabled);
    co_return co_await change;
}

void MainWindowState::setServiceCategoryFilter(ServiceCategory category)
{
    serviceCategoryFilter = category;
    Q_EMIT changed();
}

void MainWindowState::setServiceStatusFilter(const QString &status)
{
    serviceStatusFilter = status;
    Q_EMIT changed();
}

void MainWindowState::setServiceSearchText(const QString &text)
{
    serviceSearchText = text;
    Q_EMIT changed();
}

void MainWindowState::clearServiceSearch()
{
    serviceSearchText.clear();
    Q_EMIT changed();
}

} // namespace kelbrin
