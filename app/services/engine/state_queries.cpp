#include "state_queries.h"

#include "system_paths.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <exception>
#include <optional>

namespace kelbrin {
namespace {

// A JSON scalar as PowerShell meant it: 4 reads "4", "Running" reads "Running".
QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

// The one JSON object a network script prints, or nothing when the run did not succeed.
std::optional<QJsonObject> networkScriptObject(const ProcessResult &result)
{
    if (!result.succeeded())
        return std::nullopt;
    const QByteArray output = result.stdOut.trimmed().toUtf8();
    if (output.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

ServiceStartType startTypeFromText(const QString &text)
{
    if (text == u"0" || text == u"Boot")
        return ServiceStartType::boot;
    if (text == u"1" || text == u"System")
        return ServiceStartType::system;
    if (text == u"2" || text == u"Automatic")
        return ServiceStartType::automatic;
    if (text == u"3" || text == u"Manual")
        return ServiceStartType::demand;
    return ServiceStartType::disabled;
}

QStringList powershellArguments(bool nonInteractive, const QString &script)
{
    QStringList arguments { QStringLiteral("-NoProfile") };
    if (nonInteractive)
        arguments << QStringLiteral("-NonInteractive");
    arguments << QStringLiteral("-WindowStyle") << QStringLiteral("Hidden")
              << QStringLiteral("-Command") << script;
    return arguments;
}

} // namespace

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
        byName.insert(jsonText(name).toLower(), object);
    }
    for (const ServiceItemPtr &service : services) {
        if (!service)
            continue;
        const auto found = byName.constFind(service->serviceName.toLower());
        if (found == byName.constEnd())
            continue;
        const QString status = jsonText(found->value(QStringLiteral("Status")));
        service->running = status == u"4" || status == u"Running";
        service->startType = startTypeFromText(jsonText(found->value(QStringLiteral("StartType"))));
        service->stateKnown = true;
    }
}

void applyNetworkTweakQueryResult(const NetworkTweakList &tweaks, const ProcessResult &result)
{
    const std::optional<QJsonObject> object = networkScriptObject(result);
    if (!object)
        return;
    for (const NetworkTweakItemPtr &tweak : tweaks) {
        if (!tweak || !object->contains(tweak->id))
            continue;
        const QJsonValue value = object->value(tweak->id);
        tweak->applied = value.isBool() && value.toBool();
        tweak->stateKnown = true;
    }
}

void applyAdapterQueryResult(const AdapterPropertyList &properties, const ProcessResult &result)
{
    const std::optional<QJsonObject> object = networkScriptObject(result);
    if (!object)
        return;
    for (const AdapterPropertyItemPtr &property : properties) {
        if (!property || !object->contains(property->id))
            continue;
        const QJsonValue value = object->value(property->id);
        if (property->isToggle) {
            property->toggleState = value.isBool() && value.toBool();
        } else {
            // A label is a text (or a number); anything else is no answer at all.
            if (!value.isString() && !value.isDouble())
                continue;
            property->currentValue = jsonText(value);
        }
        property->stateKnown = true;
    }
}

QCoro::Task<void> queryServiceStates(ProcessRunner &runner, ServiceList services)
{
    if (services.empty())
        co_return;
    try {
        const ProcessResult result = co_await runner.run(
            powershellPath(), powershellArguments(false, serviceQueryScript(services)));
        applyServiceQueryOutput(services, result.stdOut);
    } catch (...) {
        // A failed read leaves the services as they were.
    }
}

QCoro::Task<void> queryNetworkTweakStates(ProcessRunner &runner, NetworkTweakList tweaks)
{
    try {
        const ProcessResult result = co_await runner.run(
            powershellPath(), powershellArguments(true, networkTweakQueryScript()));
        applyNetworkTweakQueryResult(tweaks, result);
    } catch (...) {
        // A failed read leaves the tweaks as they were.
    }
}

QCoro::Task<void> queryAdapterSettings(ProcessRunner &runner, AdapterPropertyList properties)
{
    try {
        RunOptions options;
        options.encoding = OutputEncoding::Utf8;
        const ProcessResult result = co_await runner.run(
            powershellPath(), powershellArguments(true, adapterQueryScript()), options);
        applyAdapterQueryResult(properties, result);
    } catch (...) {
        // A failed read leaves the properties as they were.
    }
}

} // namespace kelbrin
