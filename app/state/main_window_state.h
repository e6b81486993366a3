// The main window's state: the page shown, the catalogue lists with their loading flags and
// filters, the busy flags of the long actions, the live usage figures with their histories
// and the stored overall score. Every page is built from it. A change means: change fields,
// then emit changed().
#pragma once

#include "app_services.h"
#include "catalogue_probes.h"
#include "cleaner/clean_category.h"
#include "monitor/system_monitor_service.h"
#include "network/network_items.h"
#include "optimizer/tweak_item.h"
#include "recommendation.h"
#include "services/engine/start_type_engine.h"
#include "services/service_item.h"
#include "toast_kind.h"
#include "ui/cards/card_clock.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kelbrin {

class JunkCleaner;
class ProcessRunner;

struct MainWindowDependencies {
    ProcessRunner *processRunner = nullptr;
    CatalogueProbes *probes = nullptr;
    MonitorRefresh refreshMonitor; // empty: the machine's own monitor
    ServicePause servicePause = pauseOnTimer; // the start-type engine's wait before its re-read
    // Asks whether to remove the preinstalled apps: true, false, or no answer (dismissed).
    // Empty: never confirmed.
    std::function<QCoro::Task<std::optional<bool>>()> confirmBloatwareRemoval;
    std::shared_ptr<CardClock> clock; // empty: the real clock (the bulk runs' minimum)
    JunkCleanerFactory makeJunkCleaner; // empty: this machine's own junk locations
    // Asks before Windows upgrade leftovers are deleted (Korean texts when `korean`): true,
    // false, or no answer (dismissed). Empty: never confirmed.
    std::function<QCoro::Task<std::optional<bool>>(bool korean)> confirmUpgradeLeftoverDelete;
    // Shows a finished clean's result and returns at once. Empty: not shown.
    std::function<void(const QString &message)> showCleanCompleteDialog;
};

class MainWindowState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHistoryLength = 15;
    static constexpr int kMonitorIntervalMs = 1500;

    explicit MainWindowState(MainWindowDependencies dependencies, QObject *parent = nullptr);
    ~MainWindowState() override;

    // Starts the monitor and schedules the start-up scan of every catalogue. Once.
    void initialize();
    // The state stops counting as shown: late results are dropped from here on.
    void dispose();
    bool isShown() const { return m_shown; }

    // Emits changed() without changing a field: every view rebuilds.
    void notifyChanged() { Q_EMIT changed(); }
    // Shows a floating message in the main window; nothing once the state is gone. A failure
    // shows an error mark in place of the check.
    void showToast(const QString &message, ToastKind kind = ToastKind::done);

    ProcessRunner *processRunner() const { return m_deps.processRunner; }

    // Page shown: 0 home, 1 optimizer, 2 cleaner, 3 network, 4 services.
    int pageIndex = 0;
    void setPageIndex(int index);

    // Busy flags of the long actions.
    bool optimiseAllRunning = false;
    bool preinstalledRemovalRunning = false;
    bool ramCleanRunning = false;
    bool rescanRunning = false;
    bool monitorStarted = false;

    // The last usage sample.
    double cpuPercent = 0.0;
    double memoryPercent = 0.0;
    qint64 memoryTotalMb = 16384;
    qint64 memoryUsedMb = 7864;
    double diskPercent = 0.0;
    double diskTotalGb = 0.0;
    double diskUsedGb = 0.0;
    double networkMbps = 0.0;
    QString networkText = QStringLiteral("0.0 Kbps");
    QString lastCheckText; // the time of the last sample; empty before the first
    QList<double> cpuHistory = zeroHistory();
    QList<double> memoryHistory = zeroHistory();
    QList<double> diskHistory = zeroHistory();
    QList<double> networkHistory = zeroHistory();

    int storedOverallScore = 100;

    // The cleaner page: the categories are built once, with the state.
    CleanCategoryList cleanCategories = buildCleanCategories();
    bool cleanerScanning = false;
    bool cleanerCleaning = false;
    qint64 selectedBytes = 0;
    qint64 selectedFiles = 0;
    bool cleanerHasScanned = false;

    // The optimizer page.
    TweakList tweaks;
    bool tweaksLoading = false;
    OptCategory categoryFilter = OptCategory::all;
    QString tweakSearchText;
    QString tweakStatusFilter = QStringLiteral("all"); // "all", "enabled", "disabled"
    bool processorAt98 = false;

    // The network page.
    NetworkTweakList networkTweaks;
    AdapterPropertyList adapterItems;
    bool networkLoading = false;
    bool networkResetRunning = false;
    QString networkFilter = QStringLiteral("all");

    // The services page.
    ServiceList services;
    bool servicesLoading = false;
    ServiceCategory serviceCategoryFilter = ServiceCategory::general;
    QString serviceSearchText;
    QString serviceStatusFilter = QStringLiteral("all");

    // Where each page's list was scrolled to, kept across rebuilds.
    int tweakListScroll = 0;
    int cleanerScroll = 0;
    int servicesScroll = 0;
    int networkScroll = 0;

    static QList<double> zeroHistory() { return QList<double>(kHistoryLength, 0.0); }

    // Monitor.
    void startMonitoring();
    void applySystemUsage(const SystemUsage &sample, const QString &clockText);
    void refreshSystemMonitor();

    // State changes of the scans, reloads and long actions.
    void markTweaksLoading();
    void storeTweaks(TweakList list, bool processorMaxStateAt98);
    void finishTweakReload(bool processorMaxStateAt98);
    void markNetworkLoading();
    void storeNetworkItems(
        NetworkTweakList networkTweakList, AdapterPropertyList adapterPropertyList);
    void clearNetworkLoading();
    void markServicesLoading();
    void storeServices(ServiceList list);
    void clearServicesLoading();
    void markOptimiseAllRunning();
    void finishOptimiseAll();
    void markRamCleanRunning();
    void clearRamCleanRunning();
    void markRescanRunning();
    void finishRescan();
    // Stores overallScore() as the stored overall score (after a network change).
    void refreshOverallScore();

    // The start-up load: the three scans side by side.
    QCoro::Task<> scanSystemState();
    QCoro::Task<> scanTweaks();
    QCoro::Task<> scanNetwork();
    QCoro::Task<> scanServices();

    // Re-reads the stored lists in place.
    QCoro::Task<> reloadTweaks();
    QCoro::Task<> reloadNetwork();
    QCoro::Task<> reloadServices();
    // The status bar's rescan; refused while a rescan or a recommendation run goes on.
    QCoro::Task<> rescanAll();

    // A service's start type, changed in place (service_actions.cpp). The views rebuild as
    // soon as the requested type is stored and again when the re-read is in. True only when
    // the re-read confirms the requested type; the recommendations count that as applied.
    // Refused (false) while the item is busy with another change.
    QCoro::Task<bool> setServiceStartType(ServiceItemPtr item, ServiceStartType type);
    // On: automatic start; off: disabled.
    QCoro::Task<bool> toggleService(ServiceItemPtr item, bool on);
    // The services page's filters and search text, each one state change.
    void setServiceCategoryFilter(ServiceCategory category);
    void setServiceStatusFilter(const QString &status);
    void setServiceSearchText(const QString &text);
    void clearServiceSearch();

    // The home page's RAM clean: frees memory, refreshes the figures and reports in a toast.
    QCoro::Task<> runRamCleaner();

    // The optimizer page's filters and its tweak cards' actions (state/tweak_actions.cpp).
    // A toast names the tweak in the language shown when the toast shows, also when the user
    // switched languages while the action ran.
    void setTweakCategoryFilter(OptCategory category);
    void setTweakStatusFilter(const QString &status);
    void setTweakSearchText(const QString &text);
    QCoro::Task<> toggleTweak(TweakItemPtr item, bool wanted);
    QCoro::Task<> runOneShotTweak(TweakItemPtr item);
    QCoro::Task<> deletePreinstalledAppsAction();
    QCoro::Task<> applyThermalMode(bool limitTo98);
    // The cleaner page (state/cleaner_actions.cpp). A scan measures the categories one after
    // the other; a clean deletes the selected ones. Neither starts while the other runs.
    void recomputeCleanTotals();
    QCoro::Task<> scanAllCleanCategories();
    QCoro::Task<> cleanSelectedCategories();
    void toggleCleanCategorySelection(
        const std::shared_ptr<CleanCategory> &category, bool selected);
    void selectAllCleanCategories();
    void deselectAllCleanCategories();
    // The game-log card's mode chips: switch the mode and, after a first scan, scan again.
    void setGameLogNormalMode();
    void setGameLogAdvancedMode();
    // Open the Windows tools; nobody waits for them.
    void launchStorageSense();
    void launchDiskCleanup();
    // The page's one cleaner, made on first use; none without a process runner or once the
    // state is gone. Stopped when the state is disposed.
    JunkCleaner *junkCleaner();

    // Network actions (network_actions.cpp).
    // Puts the tweak in force (true) or takes it back; true when its script exited with 0,
    // which also sets the item's applied flag. Leaves the stored overall score alone.
    QCoro::Task<bool> applyNetworkTweak(NetworkTweakItemPtr item, bool on);
    // The network page's chip: stores the value as the chip passes it.
    void setNetworkFilter(const QString &filter);
    // A tweak card's switch: applies the tweak, then stores the overall score. No toast.
    QCoro::Task<> toggleNetworkTweak(NetworkTweakItemPtr item, bool on);
    // An adapter card's switch and dropdown: change every physical adapter, store the overall
    // score and say in a toast whether the change took.
    QCoro::Task<> toggleAdapterProperty(AdapterPropertyItemPtr item, bool on);
    QCoro::Task<> setAdapterPropertyValue(AdapterPropertyItemPtr item, QString value);
    // The reset card's button: the seven reset commands, with a toast before and after.
    // Ignored while a reset runs.
    QCoro::Task<> runNetworkReset();

    // Recommendations: the pending changes of the three lists and the runs that apply them
    // (recommendation_actions.cpp). One run at a time: each is refused while the optimise-all
    // running flag is set.
    static constexpr int kBulkRunMinimumMs = 1200;
    RecommendationList buildRecommendations() const;
    QCoro::Task<> applyRecommendation(Recommendation recommendation);
    QCoro::Task<> applyAllRecommendations();
    QCoro::Task<> applySelectedRecommendations(RecommendationList selection);

    int tweakScore() const;
    int networkScore() const;
    int servicesScore() const;
    int overallScore() const;

Q_SIGNALS:
    void changed();
    // A usage sample was stored: the live figures, their histories and the stored overall
    // score moved. Views repaint those figures only; nothing is rebuilt.
    void usageChanged();
    void toastRequested(const QString &message, kelbrin::ToastKind kind);

private:
    void onMonitorTick();
    QCoro::Task<> runReloads();
    QCoro::Task<> runRecommendations(RecommendationList list, RecommendationRun run);
    QCoro::Task<bool> changeRecommended(Recommendation recommendation);
    // A service's start type changed and re-read, for a caller that marked the item busy.
    QCoro::Task<bool> changeServiceStartType(ServiceItemPtr item, ServiceStartType type);
    void selectEveryCleanCategory(bool selected);
    void switchGameLogMode(bool advanced);

    MainWindowDependencies m_deps;
    QTimer m_monitorTimer;
    bool m_shown = true;
    bool m_initialized = false;
    std::unique_ptr<JunkCleaner> m_junkCleaner;
};

} // namespace kelbrin
