// The recommendation runs: one item from the home page, the dialog's selection, or every
// pending recommendation at once. Each run holds the optimise-all running flag from its start
// to its end and reports in toasts.
#include "main_window_state.h"

#include "optimizer/engine/tweak_engine.h"
#include "texts/ui_texts.h"

#include <QDebug>
#include <QPointer>

namespace kelbrin {

namespace {
constexpr auto kSingleLogPrefix = "MainWindowState.applyRecommendation() failed:";
constexpr auto kBulkLogPrefix = "MainWindowState.applyRecommendations() failed for ";

void logItemFailure(const QString &key, const QString &error)
{
    qDebug().noquote() << QString::fromLatin1(kBulkLogPrefix) + key + QStringLiteral(": ") + error;
}

// Marks the item of a recommendation busy while a run changes it, so its card does not change
// it at the same time. Returns false when the item is busy already (a card is changing it).
template <typename Item> bool markItemBusy(const std::shared_ptr<Item> &item, bool busy)
{
    // The variant holds one kind, so for the other two kinds the pointer is null; they count as a
    // success and leave the result to the real item.
    if (!item)
        return true;
    if (busy && item->isBusy)
        return false;
    item->isBusy = busy;
    return true;
}

// At most one of the three calls touches an item, so a false result means nothing was marked and
// there is nothing to undo. Clearing with busy false cannot fail.
bool markBusy(const Recommendation &recommendation, bool busy)
{
    return markItemBusy(recommendation.tweak(), busy)
        && markItemBusy(recommendation.service(), busy)
        && markItemBusy(recommendation.networkTweak(), busy);
}
} // namespace

// The free function is qualified because the member of the same name hides it.
RecommendationList MainWindowState::buildRecommendations() const
{
    return kelbrin::buildRecommendations(
        tweaks, tweakScore(), services, servicesScore(), networkTweaks, networkScore());
}

// Applies one recommendation and returns whether it took, letting exceptions through after the
// busy mark is cleared. False also covers an item that a card is already changing. The
// recommendation is taken by value so that its shared pointer keeps the item alive across the
// waits.
QCoro::Task<bool> MainWindowState::changeRecommended(Recommendation recommendation)
{
    QPointer<MainWindowState> self(this);
    ProcessRunner *runner = m_deps.processRunner;
    if (!markBusy(recommendation, true))
        co_return false;
    notifyChanged();
    bool outcome = false;
    try {
        if (const TweakItemPtr item = recommendation.tweak()) {
            if (runner) {
                co_await TweakEngine::applyTweak(*runner, item->id, true);
                // The state is probed again after the change, so the outcome is what the probe
                // reads rather than the mere completion of applyTweak.
                item->isApplied = co_await TweakEngine::isTweakApplied(*runner, item->id);
                outcome = item->isApplied;
            }
        } else if (const ServiceItemPtr service = recommendation.service()) {
            // Marked busy above: the change itself, without the card's busy check.
            QCoro::Task<bool> disable = changeServiceStartType(service, ServiceStartType::disabled);
            outcome = co_await disable;
        } else if (const NetworkTweakItemPtr networkItem = recommendation.networkTweak()) {
            QCoro::Task<bool> apply = applyNetworkTweak(networkItem, true);
            outcome = co_await apply;
        }
    } catch (...) {
        // Without this release an exception would leave the item busy, and later attempts to mark
        // it would be refused.
        markBusy(recommendation, false);
        throw;
    }
    // Reaches the item through its shared pointer, so it is done even when the window state is
    // gone; only the notification needs self.
    markBusy(recommendation, false);
    if (self)
        self->notifyChanged();
    co_return outcome;
}

QCoro::Task<> MainWindowState::applyRecommendation(Recommendation recommendation)
{
    if (optimiseAllRunning)
        co_return;
    QPointer<MainWindowState> self(this);
    // Raised before the first wait, so another run started meanwhile stops at its
    // optimiseAllRunning check.
    markOptimiseAllRunning();
    const QString language = currentLanguage();
    showToast(applyingRecommendationText(language, recommendation.localizedTitle(language)));
    bool outcome = false;
    try {
        QCoro::Task<bool> change = changeRecommended(recommendation);
        outcome = co_await change;
        // Only the list the item belongs to is read again, also when the change reported false. An
        // exception from the reload lands in the same handlers and turns the outcome into a
        // failure.
        if (self) {
            switch (recommendation.type) {
            case RecommendationType::optimizer:
                co_await self->reloadTweaks();
                break;
            case RecommendationType::service:
                co_await self->reloadServices();
                break;
            case RecommendationType::network:
                co_await self->reloadNetwork();
                break;
            }
        }
    } catch (const std::exception &error) {
        qDebug() << kSingleLogPrefix << error.what();
        outcome = false;
    } catch (...) {
        qDebug() << kSingleLogPrefix << "unknown error";
        outcome = false;
    }
    if (!self || !self->m_shown)
        co_return;
    self->finishOptimiseAll();
    if (outcome) {
        self->showToast(translate("home_recommendation_applied"));
        co_return;
    }
    // In the language shown now: the user may have switched while the change ran.
    const QString now = currentLanguage();
    self->showToast(
        recommendationFailedText(now, recommendation.localizedTitle(now)), ToastKind::failure);
}

QCoro::Task<> MainWindowState::applyAllRecommendations()
{
    if (optimiseAllRunning)
        co_return;
    RecommendationList list = buildRecommendations();
    if (list.isEmpty()) {
        showToast(allRecommendationsAppliedText(currentLanguage()));
        co_return;
    }
    co_await runRecommendations(std::move(list), RecommendationRun::all);
}

// An empty selection ends silently, whereas applyAllRecommendations answers an empty list with a
// toast.
QCoro::Task<> MainWindowState::applySelectedRecommendations(RecommendationList selection)
{
    if (optimiseAllRunning || selection.isEmpty())
        co_return;
    co_await runRecommendations(std::move(selection), RecommendationRun::selected);
}

QCoro::Task<> MainWindowState::runRecommendations(RecommendationList list, RecommendationRun run)
{
    QPointer<MainWindowState> self(this);
    // A shared copy keeps the clock alive for the sleep below even if the window state is
    // destroyed meanwhile.
    const std::shared_ptr<CardClock> clock = m_deps.clock ? m_deps.clock : systemCardClock();
    markOptimiseAllRunning();
    showToast(translate("status_optimizing"));
    const qint64 started = clock->nowMs();
    RecommendationList failed;
    int succeeded = 0;
    // Items are changed one after another. The list lives in the coroutine frame, so the reference
    // stays valid over the wait. An error is logged and counts as a failure without stopping the
    // rest, so succeeded plus the size of failed equals the list size when the loop completes.
    for (const Recommendation &recommendation : list) {
        if (!self)
            co_return;
        bool outcome = false;
        try {
            QCoro::Task<bool> change = self->changeRecommended(recommendation);
            outcome = co_await change;
        } catch (const std::exception &error) {
            logItemFailure(recommendation.key, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            logItemFailure(recommendation.key, QStringLiteral("unknown error"));
        }
        if (outcome)
            ++succeeded;
        else
            failed << recommendation;
    }
    const qint64 elapsed = clock->nowMs() - started;
    // Short runs are stretched to kBulkRunMinimumMs in total: if that were 1000 and the items took
    // 300 ms, the sleep would be 700 ms.
    if (elapsed < kBulkRunMinimumMs) {
        QCoro::Task<> wait = clock->sleep(int(kBulkRunMinimumMs - elapsed));
        co_await wait;
    }
    // Tested again after each wait from here on, since the state can be destroyed during any of
    // them.
    if (!self)
        co_return;
    co_await self->reloadTweaks();
    if (!self)
        co_return;
    co_await self->reloadServices();
    if (!self)
        co_return;
    co_await self->reloadNetwork();
    if (!self || !self->m_shown)
        co_return;
    self->finishOptimiseAll();
    // Named in the language shown now: the user may have switched while the run went on.
    const QString language = currentLanguage();
    QStringList failedTitles;
    for (const Recommendation &recommendation : std::as_const(failed))
        failedTitles << recommendation.localizedTitle(language);
    self->showToast(recommendationRunSummary(run, succeeded, failedTitles, language),
        failed.isEmpty() ? ToastKind::done : ToastKind::failure);
}

} // namespace kelbrin
