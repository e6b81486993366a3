#include "start_type_engine.h"

#include "powershell_script.h"
#include "script_quoting.h"
#include "service_state_query.h"
#include "system_paths.h"

#include <QCoroTimer>
#include <chrono>

namespace kelbrin {

namespace {

// What one start type means to each of the three ways of setting it. Converted by the value's
// name, never by its position in the enumeration.
struct StartTypeSettings {
    int registryStart;
    const char16_t *setServiceWord;
    const char16_t *scWord;
};

StartTypeSettings settingsOf(ServiceStartType type)
{
    switch (type) {
    case ServiceStartType::boot:
        return { 0, u"Boot", u"boot" };
    case ServiceStartType::system:
        return { 1, u"System", u"system" };
    case ServiceStartType::automatic:
        return { 2, u"Automatic", u"auto" };
    case ServiceStartType::demand:
        return { 3, u"Manual", u"demand" };
    case ServiceStartType::disabled:
        break;
    }
    return { 4, u"Disabled", u"disabled" };
}

QStringList hiddenPowershellArguments(const QString &script)
{
    return powershellArguments(
        { QStringLiteral("-NoProfile"), QStringLiteral("-WindowStyle"), QStringLiteral("Hidden") },
        script);
}

} // namespace

QCoro::Task<> pauseOnTimer(int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

QString startTypeScript(const QString &serviceName, ServiceStartType type)
{
    const StartTypeSettings settings = settingsOf(type);
    const QString name = quoteSingle(serviceName);
    const QString key
        = quoteSingle(QStringLiteral("HKLM:\\SYSTEM\\CurrentControlSet\\Services\\") + serviceName);
    // The registry write and Set-Service silence their own errors; sc.exe runs whatever they did.
    return QStringLiteral("Set-ItemProperty -LiteralPath %1 -Name 'Start' -Value %2 -Type DWord "
                          "-ErrorAction SilentlyContinue; Set-Service -Name %3 -StartupType %4 "
                          "-ErrorAction SilentlyContinue; %5 config %3 start= %6")
        .arg(key, QString::number(settings.registryStart), name,
            QString::fromUtf16(settings.setServiceWord), systemToolCall(QStringLiteral("sc.exe")),
            QString::fromUtf16(settings.scWord));
}

QStringList netArguments(const QString &serviceName, ServiceStartType type)
{
    // "/y" answers net's question, so the services that depend on this one stop too.
    if (type == ServiceStartType::disabled)
        return { QStringLiteral("stop"), serviceName, QStringLiteral("/y") };
    return { QStringLiteral("start"), serviceName };
}

QCoro::Task<bool> refreshService(ProcessRunner &runner, ServiceItemPtr item)
{
    if (!item)
        co_return false;
    // Read into a copy, so the item changes only when the system answered for it.
    auto reading = std::make_shared<ServiceItem>(*item);
    reading->stateKnown = false;
    QCoro::Task<> query = queryServiceStates(runner, ServiceList { reading });
    co_await query;
    if (!reading->stateKnown)
        co_return false;
    item->running = reading->running;
    item->startType = reading->startType;
    item->stateKnown = true;
    co_return true;
}

bool isPlainServiceName(const QString &serviceName)
{
    // The name ends the registry path of the service's key: a separator or ".." in it would
    // write Start under another key.
    return !serviceName.trimmed().isEmpty() && !serviceName.contains(QLatin1Char('\\'))
        && !serviceName.contains(QLatin1Char('/')) && !serviceName.contains(QLatin1String(".."));
}

QCoro::Task<bool> setServiceStartType(
    ProcessRunner &runner, ServiceItemPtr item, ServiceStartType type, ServicePause pause)
{
    if (!item || !isPlainServiceName(item->serviceName))
        co_return false;
    const ServiceStartType previousType = item->startType;
    item->startType = type;
    try {
        const QString powershell = powershellPath();
        const QStringList scriptArguments
            = hiddenPowershellArguments(startTypeScript(item->serviceName, type));
        QCoro::Task<ProcessResult> change = runner.run(
            powershell, scriptArguments, RunOptions::limitedTo(kStartTypeScriptLimitMs));
        const ProcessResult changed = co_await change;
        if (!changed.started()) {
            item->startType = previousType;
            co_return false;
        }
        // Exit codes and output are not judged: the re-read shows what happened. A stuck
        // step fails the change; the re-read still shows what it left behind.
        bool stuck = changed.timedOut();
        if (!stuck) {
            const QString net = systemTool(QStringLiteral("net.exe"));
            const QStringList serviceArguments = netArguments(item->serviceName, type);
            QCoro::Task<ProcessResult> startOrStop
                = runner.run(net, serviceArguments, RunOptions::limitedTo(kServiceControlLimitMs));
            const ProcessResult controlled = co_await startOrStop;
            stuck = controlled.timedOut();
        }
        if (pause) {
            QCoro::Task<> settle = pause(kServiceReReadDelayMs);
            co_await settle;
        }
        QCoro::Task<bool> reread = refreshService(runner, item);
        if (!co_await reread) {
            item->startType = previousType;
            item->stateKnown = false;
            co_return false;
        }
        co_return !stuck && item->startType == type;
    } catch (...) {
        item->startType = previousType;
        item->stateKnown = false;
        co_return false;
    }
}

QCoro::Task<bool> toggleService(
    ProcessRunner &runner, ServiceItemPtr item, bool on, ServicePause pause)
{
    QCoro::Task<bool> change = setServiceStartType(runner, std::move(item),
        on ? ServiceStartType::automatic : ServiceStartType::disabled, std::move(pause));
    co_return co_await change;
}

} // namespace kelbrin
