#include "engine_drivers.h"

#include "cleaner/clean_category.h"
#include "cleaner/engine/junk_cleaner.h"
#include "network/engine/adapter_property_engine.h"
#include "network/engine/network_reset.h"
#include "network/engine/network_state_queries.h"
#include "network/engine/network_tweak_engine.h"
#include "network/network_catalogue.h"
#include "optimizer/engine/memory_cleaner.h"
#include "optimizer/engine/tweak_engine.h"
#include "optimizer/engine/tweak_scripts.h"
#include "optimizer/engine/tweak_settings.h"
#include "optimizer/tweak_catalogue.h"
#include "services/engine/service_state_query.h"
#include "services/engine/start_type_engine.h"
#include "services/service_catalogue.h"
#include "terminal/terminal_page_state.h"
#include "testing/fake_registry.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>

namespace kelbrin::testing {
namespace {

const QList<ServiceStartType> kStartTypes = { ServiceStartType::system, ServiceStartType::boot,
    ServiceStartType::automatic, ServiceStartType::demand, ServiceStartType::disabled };

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// The fake system: reg.exe answers from an in-memory registry, every other program exits with 0.
class Machine
{
public:
    explicit Machine(ScriptCollector &collector)
        : m_collector(collector)
    {
        runner.setHandler([this, answer = registry.handler()](const ProcessCall &call) {
            m_collector.watch(call);
            return answer(call);
        });
    }

    // Runs one engine call to its end and files its scripts under the place.
    template <typename T> void run(const QString &place, QCoro::Task<T> task)
    {
        QCoro::waitFor(std::move(task));
        m_collector.take(runner, place);
    }

    FakeProcessRunner runner;
    FakeRegistry registry;

private:
    ScriptCollector &m_collector;
};

QStringList tweakIds()
{
    QStringList ids = TweakEngine::oneShotIds() + TweakEngine::registryToggleIds()
        + TweakEngine::commandToggleIds();
    for (const TweakItemPtr &item : buildTweakCatalogue())
        ids.append(item->id);
    ids.removeDuplicates();
    return ids;
}

void driveTweaks(ScriptCollector &collector)
{
    const QStringList ids = tweakIds();
    // Windows 10 and 11 take different branches in a few tweaks.
    for (const QString &build : { QStringLiteral("19045"), QStringLiteral("22631") }) {
        Machine machine(collector);
        machine.registry.setString(tweaksettings::currentVersionKey.toString(),
            tweaksettings::buildNumber.toString(), build);
        const QString system = QStringLiteral(" (build %1)").arg(build);
        for (const QString &id : ids) {
            for (const bool on : { true, false }) {
                machine.run(QStringLiteral("tweak %1 %2").arg(id, onOff(on)) + system,
                    TweakEngine::applyTweak(machine.runner, id, on));
            }
            machine.run(QStringLiteral("tweak %1 probe").arg(id) + system,
                TweakEngine::isTweakApplied(machine.runner, id));
        }
        for (const int memoryGb : { 8, 32 }) {
            machine.run(QStringLiteral("tweak states with %1 GB").arg(memoryGb) + system,
                TweakEngine::detectTweakStates(machine.runner, buildTweakCatalogue(), memoryGb));
        }
    }
    Machine machine(collector);
    machine.run(QStringLiteral("preinstalled app removal"),
        TweakEngine::removePreinstalledApps(machine.runner));
    for (const bool limit : { true, false }) {
        machine.run(QStringLiteral("processor limit %1").arg(onOff(limit)),
            TweakEngine::setThermalLimit(machine.runner, limit));
    }
    machine.run(QStringLiteral("processor limit probe"),
        TweakEngine::isProcessorMaxStateAt98(machine.runner));
    machine.run(QStringLiteral("memory cleaner"), optimizeMemory(machine.runner));
}

void driveServices(ScriptCollector &collector)
{
    Machine machine(collector);
    const ServiceList services = buildServiceCatalogue();
    for (const ServiceItemPtr &service : services) {
        for (const ServiceStartType type : kStartTypes) {
            machine.run(QStringLiteral("service %1 start type %2")
                            .arg(service->serviceName, serviceStartTypeText(type)),
                setServiceStartType(machine.runner, service, type, {}));
        }
        for (const bool on : { true, false }) {
            machine.run(
                QStringLiteral("service %1 toggled %2").arg(service->serviceName, onOff(on)),
                toggleService(machine.runner, service, on, {}));
        }
        machine.run(QStringLiteral("service %1 refresh").arg(service->serviceName),
            refreshService(machine.runner, service));
    }
    machine.run(QStringLiteral("service query"), queryServiceStates(machine.runner, services));
}

void driveNetwork(ScriptCollector &collector)
{
    Machine machine(collector);
    const NetworkTweakList tweaks = buildNetworkTweakCatalogue();
    for (const NetworkTweakItemPtr &tweak : tweaks) {
        for (const bool on : { true, false }) {
            machine.run(QStringLiteral("network tweak %1 %2").arg(tweak->id, onOff(on)),
                applyNetworkTweak(machine.runner, tweak, on));
        }
    }
    machine.run(
        QStringLiteral("network tweak query"), queryNetworkTweakStates(machine.runner, tweaks));

    const AdapterPropertyList properties = buildAdapterPropertyCatalogue();
    for (const AdapterPropertyItemPtr &property : properties) {
        if (property->isToggle) {
            for (const bool on : { true, false }) {
                machine.run(QStringLiteral("adapter property %1 %2").arg(property->id, onOff(on)),
                    applyAdapterToggle(machine.runner, property, on));
            }
            continue;
        }
        const QStringList labels = property->optionsKo.value_or(QStringList())
            + property->optionsEn.value_or(QStringList());
        for (const QString &label : labels) {
            machine.run(QStringLiteral("adapter property %1 set to %2").arg(property->id, label),
                applyAdapterValue(machine.runner, property, label));
        }
    }
    machine.run(QStringLiteral("adapter query"), queryAdapterSettings(machine.runner, properties));
    machine.run(QStringLiteral("network reset"), resetNetworkStack(machine.runner));
}

// Every location of the cleaner lies in a folder of its own, with the upgrade leftovers there:
// the account's profile and the system's folders below root.
JunkEnvironment cleanerEnvironment(const QString &root, const QString &systemDrive)
{
    const QString profile = root + "/Users/a";
    return JunkEnvironment(
        { { "APPDATA", profile + "/AppData/Roaming" },
            { "LOCALAPPDATA", profile + "/AppData/Local" }, { "USERPROFILE", profile },
            { "TEMP", root + "/temp" }, { "TMP", root + "/temp" } },
        profile, SystemFolders { root + "/windows", root + "/programdata", systemDrive });
}

bool makeUpgradeLeftovers(const QString &systemDrive)
{
    for (const char *folder : { "Windows.old", "$Windows.~BT", "$WinREAgent" }) {
        if (!QDir().mkpath(systemDrive + QLatin1Char('/') + QLatin1String(folder)))
            return false;
    }
    return true;
}

void driveCleaner(ScriptCollector &collector)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    const QString systemDrive = root + QStringLiteral("/sysdrive");
    makeUpgradeLeftovers(systemDrive);
    Machine machine(collector);
    const JunkCleaner cleaner(machine.runner, cleanerEnvironment(root, systemDrive));
    const bool advancedMode = JunkCleaner::gameLogAdvancedMode;
    for (const bool advanced : { false, true }) {
        JunkCleaner::gameLogAdvancedMode = advanced;
        const QString mode = advanced ? QStringLiteral(" (advanced game logs)") : QString();
        for (const std::shared_ptr<CleanCategory> &category : buildCleanCategories()) {
            machine.run(QStringLiteral("cleaner %1 scan").arg(category->id) + mode,
                cleaner.scanCategoryById(category->id));
            machine.run(QStringLiteral("cleaner %1 clean").arg(category->id) + mode,
                cleaner.cleanCategoryById(category->id));
        }
    }
    JunkCleaner::gameLogAdvancedMode = advancedMode;
    machine.run(QStringLiteral("cleaner ready drives"), cleaner.listReadyDrives());
}

void driveTerminal(ScriptCollector &collector)
{
    Machine machine(collector);
    TerminalDependencies dependencies;
    dependencies.runner = &machine.runner;
    dependencies.host = ShellHost::Windows;
    TerminalPageState state(dependencies);
    machine.run(QStringLiteral("terminal environment refresh"), state.loadSystemEnvironment());
}

} // namespace

void driveEveryEngine(ScriptCollector &collector)
{
    driveTweaks(collector);
    driveServices(collector);
    driveNetwork(collector);
    driveCleaner(collector);
    driveTerminal(collector);
}

QStringList driveWithValue(
    ScriptCollector &collector, const QString &value, const QString &scratchFolder)
{
    Machine machine(collector);
    QStringList places;
    const auto run = [&](const QString &place, auto task) {
        machine.run(place, std::move(task));
        places.append(place);
    };

    const auto service = std::make_shared<ServiceItem>(value, QString(), QString(), QString(),
        QString(), QString(), QString(), ServiceCategory::general);
    // A name the start-type engine refuses runs nothing.
    for (const ServiceStartType type :
        isPlainServiceName(value) ? kStartTypes : QList<ServiceStartType>()) {
        run(QStringLiteral("service name, start type %1").arg(serviceStartTypeText(type)),
            setServiceStartType(machine.runner, service, type, {}));
    }
    run(QStringLiteral("service name, service query"),
        queryServiceStates(machine.runner, ServiceList { service }));

    for (const AdapterPropertyItemPtr &property : buildAdapterPropertyCatalogue()) {
        if (property->isToggle)
            continue;
        const auto item = std::make_shared<AdapterPropertyItem>(property->id, QString(), QString(),
            QString(), QString(), QStringList { value }, QStringList { value }, false);
        run(QStringLiteral("option label of adapter property %1").arg(property->id),
            applyAdapterValue(machine.runner, item, value));
    }

    if (!value.trimmed().isEmpty()) {
        // Folders that cannot be made run no script, which the caller reports.
        const QString systemDrive = scratchFolder + QLatin1Char('/') + value;
        makeUpgradeLeftovers(systemDrive);
        const JunkCleaner cleaner(machine.runner, cleanerEnvironment(scratchFolder, systemDrive));
        run(QStringLiteral("SystemDrive, upgrade leftovers"),
            cleaner.cleanCategoryById(QStringLiteral("windows_old")));
    }

    // Builders whose engine call takes its values from the code alone.
    const QString patternPlace = QStringLiteral("preinstalled app pattern");
    collector.add(
        tweakscripts::preinstalledAppsScript({ QStringLiteral("Microsoft.BingNews"), value }),
        patternPlace);
    places.append(patternPlace);
    const QString toolPlace = QStringLiteral("repair tool file name");
    collector.add(tweakscripts::repairWindowScript(value, QStringLiteral("/scannow")), toolPlace);
    places.append(toolPlace);
    return places;
}

} // namespace kelbrin::testing
