#include "environment_refresh.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace kelbrin {

namespace {

// A name that an environment entry "name=value" can hold: one with "=" in it would be read
// as a shorter name with another value, and so set a variable it does not name.
bool isVariableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('='));
}

// Windows ends an entry at the first NUL and reads what follows as an entry of its own.
bool holdsNul(const QString &text)
{
    return text.contains(QChar(u'\0'));
}

} // namespace

QString environmentRefreshScript()
{
    // The keys' own value names, so none of the properties PowerShell adds to an item it
    // reads (PSPath, PSProvider, ...) can pass for a variable.
    return QStringLiteral(
        "[Console]::OutputEncoding = New-Object System.Text.UTF8Encoding $false\n"
        "$machine = Get-Item -Path 'HKLM:\\SYSTEM\\CurrentControlSet\\Control\\Session "
        "Manager\\Environment' -ErrorAction SilentlyContinue\n"
        "$user = Get-Item -Path 'HKCU:\\Environment' -ErrorAction SilentlyContinue\n"
        "$sysPath = [System.Environment]::GetEnvironmentVariable('Path', 'Machine')\n"
        "$userPath = [System.Environment]::GetEnvironmentVariable('Path', 'User')\n"
        "$combinedPath = (@($sysPath, $userPath) | Where-Object { $_ }) -join ';'\n"
        "\n"
        "$result = @{}\n"
        "foreach ($key in @($machine, $user)) {\n"
        "\tif (-not $key) { continue }\n"
        "\tforeach ($name in $key.GetValueNames()) {\n"
        "\t\tif ($name -and $name -notlike '_*' -and $name -ne 'Path') {\n"
        "\t\t\t$result[$name] = [string]$key.GetValue($name)\n"
        "\t\t}\n"
        "\t}\n"
        "}\n"
        "$result['Path'] = $combinedPath\n"
        "$result | ConvertTo-Json\n");
}

EnvironmentMap environmentMapOf(const QProcessEnvironment &environment)
{
    EnvironmentMap map;
    const QStringList names = environment.keys();
    for (const QString &name : names)
        map.insert(name, environment.value(name));
    return map;
}

std::optional<EnvironmentMap> mergeRefreshedEnvironment(
    EnvironmentMap own, const QString &scriptOutput)
{
    const QString trimmed = scriptOutput.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isNull() || value.isUndefined() || !isVariableName(it.key())
            || holdsNul(it.key()))
            continue;
        QString text;
        if (value.isString())
            text = value.toString();
        else if (value.isBool())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.isDouble())
            text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        else if (value.isArray())
            text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        else
            text
                = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        if (!holdsNul(text))
            own.insert(it.key(), text);
    }
    return own;
}

QProcessEnvironment commandEnvironment(
    const EnvironmentMap &refreshed, const QProcessEnvironment &own)
{
    QProcessEnvironment environment;
    const QStringList ownNames = own.keys();
    for (const QString &name : ownNames)
        if (!refreshed.contains(name))
            environment.insert(name, own.value(name));
    for (auto it = refreshed.cbegin(); it != refreshed.cend(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

} // namespace kelbrin
