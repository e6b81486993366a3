// The optimizer page's state changes and the actions of its tweak cards: switching a tweak,
// running a one-shot action, removing the preinstalled apps and the processor limit.
#include "main_window_state.h"

#include "optimizer/engine/tweak_engine.h"
#include "texts/ui_texts.h"

#include <QPointer>

namespace kelbrin {

namespace {

// The one-shot actions after which the whole catalogue is built and read anew.
bool rescansCatalogue(const QString &id)
{
    return id == u"fx_optimal_visuals" || id == u"refresh_system";
}

QString bloatwareFailureText(const QString &language)
{
    return language == u"ko" ? QStringLiteral(u"Bloatware 제거 중 오류가 발생했습니다.")
                             : QStringLiteral("Failed to remove bloatware.");
}

} // namespace

void MainWindowState::setTweakCategoryFilter(OptCategory category)
{
    categoryFilter = category;
    Q_EMIT changed();
}

void MainWindowState::setTweakStatusFilter(const QString &status)
{
    tweakStatusFilter = status;
    Q_EMIT changed();
}

void MainWindowState::setTweakSearchText(const QString &text)
{
    tweakSearchText = text;
    Q_EMIT changed();
}

QCoro::Task<> MainWindowState::toggleTweak(TweakItemPtr item, bool wanted)
{
    ProcessRunner *runner = m_deps.processRunner;
    if (!item || !runner)
        co_return;
    QPointer<MainWindowState> self(this);
    item->isBusy = true;
    Q_EMIT changed();

    QCoro::Task<bool> change = TweakEngine::applyTweak(*runner, item->id, wanted);
    co_await change;
    if (!self)
        co_return;
    QCoro::Task<bool> readBack = TweakEngine::isTweakApplied(*runner, item->id);
    const bool applied = co_await readBack;
    if (!self || !self->m_shown)
        co_return;

    item->isApplied = applied;
    item->isBusy = false;
    Q_EMIT self->changed();
    // The toast names the state read back; a change that did not take says so.
    const QString title = item->localizedTitle(currentLanguage());
    if (applied != wanted)
        self->showToast(title + u' ' + translate("opt_change_failed"), ToastKind::failure);
    else
        self->showToast(
            title + u' ' + (applied ? translate("opt_applied") : translate("opt_disabled")));
}

QCoro::Task<> MainWindowState::runOneShotTweak(TweakItemPtr item)
{
    if (!item)
        co_return;
    if (item->id == u"delete_bloatware") {
        QCoro::Task<> removal = deletePreinstalledAppsAction();
        co_await removal;
        co_return;
    }
    ProcessRunner *runner = m_deps.processRunner;
    if (!runner)
        co_return;
    QPointer<MainWindowState> self(this);
    item->isBusy = true;
    Q_EMIT changed();
    showToast(item->localizedTitle(currentLanguage()) + u' ' + translate("opt_running"));

    QCoro::Task<bool> action = TweakEngine::applyTweak(*runner, item->id, true);
    const bool succeeded = co_await action;
    if (!self || !self->m_shown)
        co_return;
    if (rescansCatalogue(item->id)) {
        QCoro::Task<> scan = self->scanTweaks();
        co_await scan;
        if (!self || !self->m_shown)
            co_return;
    } else {
        item->isBusy = false;
        Q_EMIT self->changed();
    }
    const QString title = item->localizedTitle(currentLanguage());
    if (succeeded)
        self->showToast(title + u' ' + translate("opt_completed"));
    else
        self->showToast(title + u' ' + translate("opt_run_failed"), ToastKind::failure);
}

QCoro::Task<> MainWindowState::deletePreinstalledAppsAction()
{
    if (preinstalledRemovalRunning || !m_deps.confirmBloatwareRemoval)
        co_return;
    QPointer<MainWindowState> self(this);
    ProcessRunner *runner = m_deps.processRunner;

    QCoro::Task<std::optional<bool>> confirmation = m_deps.confirmBloatwareRemoval();
    const std::optional<bool> answer = co_await confirmation;
    if (!self || !self->m_shown || answer != true || self->preinstalledRemovalRunning)
        co_return;

    TweakItemPtr item;
    for (const TweakItemPtr &candidate : std::as_const(self->tweaks)) {
        if (candidate->id == u"delete_bloatware") {
            item = candidate;
            break;
        }
    }
    self->preinstalledRemovalRunning = true;
    if (item)
        item->isBusy = true;
    Q_EMIT self->changed();
    self->showToast(translate("opt_removing_bloatware"));

    bool removed = false;
    if (runner) {
        QCoro::Task<bool> removal = TweakEngine::removePreinstalledApps(*runner);
        removed = co_await removal;
    }
    if (!self || !self->m_shown)
        co_return;
    if (removed)
        self->showToast(translate("opt_bloatware_removed"));
    else
        self->showToast(bloatwareFailureText(currentLanguage()), ToastKind::failure);
    self->preinstalledRemovalRunning = false;
    if (item)
        item->isBusy = false;
    Q_EMIT self->changed();
    QCoro::Task<> reload = self->reloadTweaks();
    co_await reload;
}

QCoro::Task<> MainWindowState::applyThermalMode(bool limitTo98)
{
    ProcessRunner *runner = m_deps.processRunner;
    if (!runner)
        co_return;
    QPointer<MainWindowState> self(this);
    QCoro::Task<bool> write = TweakEngine::setThermalLimit(*runner, limitTo98);
    const bool written = co_await write;
    if (!self || !self->m_shown)
        co_return;
    // The chooser shows the limit the commands set, never one they failed to set.
    if (!written) {
        self->showToast(translate("thermal_failed"), ToastKind::failure);
        co_return;
    }
    self->processorAt98 = limitTo98;
    Q_EMIT self->changed();
    self->showToast(limitTo98 ? translate("thermal_enabled") : translate("thermal_disabled"));
}

} // namespace kelbrin
