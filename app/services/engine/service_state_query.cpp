#include "service_state_query.h"

#include "powershell_json.h"
#include "powershell_script.h"
#include "script_quoting.h"
#include "system_paths.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>

namespace kelbrin {
namespace {

// The start type the system reports, by its number or its name; nothing for a value that
// names none of the five (missing, null, another word, another number, an object).
std::optional<ServiceStartType> startTypeFromText(const QString &text)
{
    if (text == u"0" || text == u"Boot")
        return ServiceStartType::boot;
    if (text == u"1" || text == u"System")
        return ServiceStartType::system;
    if (text == u"2" || text == u"Automatic")
        return ServiceStartType::automatic;
    if (text == u"3" || text == u"Manual")
        return ServiceStartType::demand;
    if (text == u"4" || text == u"Disabled")
        return ServiceStartType::disabled;
    return std::nullopt;
}

} // namespace

QString serviceQueryScript(const ServiceList &services)
{
    QStringList names;
    for (const ServiceItemPtr &service : services) {
        if (service)
            names << service->serviceName;
    }
    // The names travel as one quoted literal and are compared exactly (no wildcards), so a
    // name can never change what the script does.
    return QStringLiteral(
        "$ErrorActionPreference = 'SilentlyContinue'\n"
        "$wanted = @(%1 -split ',')\n"
        "$found = @(Get-Service | Where-Object { $wanted -contains $_.Name } |\n"
        "    Where-Object { $null -ne $_.StartType } | ForEach-Object {\n"
        "    [pscustomobject]@{ Name = [string]$_.Name; Status = [string]$_.Status;"
        " StartType = [string]$_.StartType }\n"
        "})\n"
        "ConvertTo-Json -InputObject $found -Compress\n")
        .arg(quoteSingle(names.join(QLatin1Char(','))));
}

void applyServiceQueryOutput(const ServiceList &services, const QString &stdOut)
{
    const QByteArray output = stdOut.trimmed().toUtf8();
    if (output.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonArray elements
        = document.isArray() ? document.array() : QJsonArray { document.object() };

    // The whole index is built before any item is written, so a bad output changes nothing.
    QHash<QString, QJsonObject> byName;
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const QJsonValue name = object.value(QStringLiteral("Name"));
        if (name.isUndefined() || name.isNull())
            continue;
        byName.insert(jsonScalarText(name).toLower(), object);
    }
    for (const ServiceItemPtr &service : services) {
        if (!service)
            continue;
        const auto found = byName.constFind(service->serviceName.toLower());
        if (found == byName.constEnd())
            continue;
        const std::optional<ServiceStartType> startType
            = startTypeFromText(jsonScalarText(found->value(QStringLiteral("StartType"))));
        if (!startType) {
            // An answer without a readable start type says nothing: never "disabled".
            service->stateKnown = false;
            continue;
        }
        const QString status = jsonScalarText(found->value(QStringLiteral("Status")));
        service->running = status == u"4" || status == u"Running";
        service->startType = *startType;
        service->stateKnown = true;
    }
}

QStringList serviceQueryArguments(const ServiceList &services)
{
    return powershellArguments(
        { QStringLiteral("-NoProfile"), QStringLiteral("-WindowStyle"), QStringLiteral("Hidden") },
        serviceQueryScript(services));
}

QCoro::Task<void> queryServiceStates(ProcessRunner &runner, ServiceList services)
{
    if (services.empty())
        co_return;
    try {
        const ProcessResult result = co_await runner.run(powershellPath(),
            serviceQueryArguments(services), RunOptions::limitedTo(kServiceQueryLimitMs));
        // A query cut off at its limit printed half an answer at best.
        if (!result.timedOut())
            applyServiceQueryOutput(services, result.stdOut);
    } catch (...) {
        // A failed read leaves the services as they were.
    }
}

} // namespace kelbrin
