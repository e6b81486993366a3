#include "network_state_queries.h"

#include "network_tweak_engine.h"
#include "powershell_json.h"
#include "system_paths.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace kelbrin {
namespace {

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

} // namespace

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
            property->currentValue = jsonScalarText(value);
        }
        property->stateKnown = true;
    }
}

QCoro::Task<void> queryNetworkTweakStates(ProcessRunner &runner, NetworkTweakList tweaks)
{
    try {
        const ProcessResult result = co_await runner.run(powershellPath(),
            networkPowerShellArguments(networkTweakQueryScript()),
            RunOptions::limitedTo(kNetworkQueryLimitMs));
        applyNetworkTweakQueryResult(tweaks, result);
    } catch (...) {
        // A failed read leaves the tweaks as they were.
    }
}

QCoro::Task<void> queryAdapterSettings(ProcessRunner &runner, AdapterPropertyList properties)
{
    try {
        const ProcessResult result = co_await runner.run(powershellPath(),
            networkPowerShellArguments(adapterQueryScript()),
            RunOptions::limitedTo(kNetworkQueryLimitMs, OutputEncoding::Utf8));
        applyAdapterQueryResult(properties, result);
    } catch (...) {
        // A failed read leaves the properties as they were.
    }
}

} // namespace kelbrin
