// The network page's actions on the main window state: the tweak and adapter card changes,
// the category chips and the network reset.
#include "main_window_state.h"
#include "network/engine/adapter_property_engine.h"
#include "network/engine/network_reset.h"
#include "network/engine/network_tweak_engine.h"
#include "texts/ui_texts.h"

#include <QPointer>

namespace kelbrin {

namespace {

// After an adapter card's change: the overall score follows at once, and a message says
// whether the change took. The messages are Korean in every language, like the option labels
// they name.
void reportAdapterChange(
    MainWindowState &state, const AdapterPropertyItem &item, bool took, const QString &outcome)
{
    state.refreshOverallScore();
    const QString title = item.localizedTitle(currentLanguage()) + QStringLiteral(": ");
    if (took)
        state.showToast(title + outcome);
    else
        state.showToast(title + QStringLiteral("설정을 적용하지 못했습니다."), ToastKind::failure);
}

} // namespace

// Member wrapper over the free function of the same name; the kelbrin:: prefix is needed because
// the unqualified name would find this member. A missing runner or a null item gives false before
// anything is run.
QCoro::Task<bool> MainWindowState::applyNetworkTweak(NetworkTweakItemPtr item, bool on)
{
    ProcessRunner *runner = m_deps.processRunner;
    if (!runner || !item)
        co_return false;
    QCoro::Task<bool> change = kelbrin::applyNetworkTweak(*runner, std::move(item), on);
    co_return co_await change;
}

void MainWindowState::setNetworkFilter(const QString &filter)
{
    networkFilter = filter;
    Q_EMIT changed();
}

// The result is not reported: the score is refreshed whether the change took or not. The QPointer
// is taken before the wait because the window state may be destroyed during it, and is tested
// before the first use afterwards.
QCoro::Task<> MainWindowState::toggleNetworkTweak(NetworkTweakItemPtr item, bool on)
{
    QPointer<MainWindowState> self(this);
    QCoro::Task<bool> change = applyNetworkTweak(std::move(item), on);
    co_await change;
    if (self && self->m_shown)
        self->refreshOverallScore();
}

QCoro::Task<> MainWindowState::toggleAdapterProperty(AdapterPropertyItemPtr item, bool on)
{
    ProcessRunner *runner = m_deps.processRunner;
    if (!item)
        co_return;
    QPointer<MainWindowState> self(this);
    bool took = false;
    // Without a runner nothing is attempted and took stays false, so the user gets the failure
    // message.
    if (runner) {
        // The item is copied in, not moved, because the message below still needs its title.
        QCoro::Task<bool> change = applyAdapterToggle(*runner, item, on);
        took = co_await change;
    }
    if (!self || !self->m_shown)
        co_return;
    // Here on means that the adapter feature is switched off, so the text for true says disabled
    // and the one for false says released.
    reportAdapterChange(
        *self, *item, took, on ? QStringLiteral("비활성화 적용됨") : QStringLiteral("해제됨"));
}

QCoro::Task<> MainWindowState::setAdapterPropertyValue(AdapterPropertyItemPtr item, QString value)
{
    ProcessRunner *runner = m_deps.processRunner;
    if (!item)
        co_return;
    QPointer<MainWindowState> self(this);
    bool took = false;
    if (runner) {
        QCoro::Task<bool> change = applyAdapterValue(*runner, item, value);
        took = co_await change;
    }
    if (!self || !self->m_shown)
        co_return;
    // The chosen value leads the outcome: for "Auto" the toast is the title, a colon, then "Auto
    // 설정이 적용되었습니다."
    reportAdapterChange(*self, *item, took, value + QStringLiteral(" 설정이 적용되었습니다."));
}

QCoro::Task<> MainWindowState::runNetworkReset()
{
    ProcessRunner *runner = m_deps.processRunner;
    if (networkResetRunning)
        co_return;
    QPointer<MainWindowState> self(this);
    // Set before the first wait, so a second request arriving while the reset runs returns at the
    // guard above. The signal comes after the flag so that listeners read the new value.
    networkResetRunning = true;
    Q_EMIT changed();
    showToast(translate("net_running_msg"));
    bool succeeded = false;
    if (runner) {
        QCoro::Task<bool> reset = resetNetworkStack(*runner);
        succeeded = co_await reset;
    }
    if (!self || !self->m_shown)
        co_return;
    self->networkResetRunning = false;
    Q_EMIT self->changed();
    if (succeeded)
        self->showToast(translate("net_complete_msg"));
    else
        self->showToast(translate("net_error_msg"), ToastKind::failure);
}

} // namespace kelbrin
