#include "adapter_property_engine.h"

#include "network/adapter_keywords.h"
#include "network_tweak_engine.h"
#include "script_quoting.h"
#include "system_paths.h"

namespace kelbrin {
namespace {

// The scripts use single quotes only; the keyword, the target label and every value they
// write enter through quoteSingle. Each adapter's properties are listed once and set through
// the listed property itself, so an adapter or property name is never read as a wildcard.

const QString kDisabledLabel = QStringLiteral("사용 안 함");
const QString kEnabledLabel = QStringLiteral("Rx/Tx 사용");

// The physical adapters ($adapters), their listed properties ($properties), the count of
// properties that took their value ($taken) and Set-Property, which sets one property by its
// display value and, when given, its registry value, then reads it back.
QString prelude(bool upFirst)
{
    return QStringLiteral(
        "$taken = 0\n"
        "$adapters = @(Get-NetAdapter -ErrorAction SilentlyContinue | Where-Object {"
        " ($_.InterfaceType -ne 24) -and ($_.InterfaceType -ne 131) }%1)\n"
        "$properties = @(Get-NetAdapterAdvancedProperty -ErrorAction SilentlyContinue)\n"
        "function Set-Property($p, [string]$displayValue, $registryValue) {\n"
        "    $p | Set-NetAdapterAdvancedProperty -DisplayValue $displayValue"
        " -ErrorAction SilentlyContinue\n"
        "    if ($null -ne $registryValue) {\n"
        "        $p | Set-NetAdapterAdvancedProperty -RegistryValue $registryValue"
        " -ErrorAction SilentlyContinue\n"
        "    }\n"
        "    $now = @(Get-NetAdapterAdvancedProperty -ErrorAction SilentlyContinue |"
        " Where-Object { ($_.Name -eq $p.Name) -and"
        " ($_.RegistryKeyword -eq $p.RegistryKeyword) }) | Select-Object -First 1\n"
        "    if ($null -eq $now) { return }\n"
        "    if (([string]$now.DisplayValue -eq $displayValue) -or (($null -ne"
        " $registryValue) -and ((@($now.RegistryValue) -join ',') -eq $registryValue))) {\n"
        "        $script:taken++\n"
        "    }\n"
        "}\n"
        "function Test-Disabled([string]$value) {\n"
        "    $l = $value.ToLower()\n"
        "    return (($l -like '*사용 안 함*') -or ($l -like '*disabled*') -or"
        " ($l -like '*비활성화*'))\n"
        "}\n")
        .arg(upFirst ? QStringLiteral(" | Sort-Object -Property Status -Descending") : QString());
}

// Visits every listed property of every adapter with $p, $dn (display name), $rk (keyword)
// and $values (its valid display values); ends with exit code 0 when any property took.
QString forEachProperty(const QString &body)
{
    return QStringLiteral(
        "foreach ($adapter in $adapters) {\n"
        "    foreach ($p in @($properties | Where-Object {"
        " $_.Name -eq $adapter.Name })) {\n"
        "        $dn = [string]$p.DisplayName\n"
        "        $rk = [string]$p.RegistryKeyword\n"
        "        $values = @($p.ValidDisplayValues | ForEach-Object { [string]$_ })\n"
        "%1"
        "    }\n"
        "}\n"
        "if ($taken -gt 0) { exit 0 }\n"
        "exit 1")
        .arg(body);
}

QString wrap(const QString &script)
{
    return QStringLiteral("try {\n") + script + QStringLiteral("\n} catch { exit 1 }");
}

// When a display name or keyword belongs to the property of a choice id; empty for none.
QString fitCondition(QStringView id)
{
    if (id == u"max_speed")
        return QStringLiteral("($rk -eq '*SpeedDuplex') -or ($dn -like '*Max Support Speed*') -or"
                              " ($dn -like '*Speed*Duplex*') -or ($dn -like '*Link Speed*')");
    if (id == u"ipv4_checksum")
        return QStringLiteral("($rk -eq '*IPChecksumOffloadIPv4') -or ($dn -like '*IPv4*Checksum*')"
                              " -or ($dn -like '*IPv4 체크섬*')");
    if (id == u"tcp_checksum")
        return QStringLiteral("($rk -eq '*TCPChecksumOffloadIPv4') -or ($dn -like '*TCP*Checksum*')"
                              " -or ($dn -like '*TCP 체크섬*')");
    if (id == u"udp_checksum")
        return QStringLiteral("($rk -eq '*UDPChecksumOffloadIPv4') -or ($dn -like '*UDP*Checksum*')"
                              " -or ($dn -like '*UDP 체크섬*')");
    if (id == u"wol_shutdown_speed")
        return QStringLiteral("($rk -eq 'WolShutdownLinkSpeed') -or (($dn -like '*WOL*') -and ($dn "
                              "-like '*Speed*'))");
    if (id == u"flow_control")
        return QStringLiteral("($rk -eq '*FlowControl') -or ($rk -eq 'FlowControl') -or"
                              " ($dn -like '*Flow Control*') -or ($dn -like '*흐름 제어*')");
    return {};
}

// When a valid display value ($v, $l in lower case) stands for the target label; empty when
// no value does.
QString valueCondition(const QString &target)
{
    const auto is = [&](const char16_t *label) {
        return target.compare(QString::fromUtf16(label), Qt::CaseInsensitive) == 0;
    };
    if (is(u"사용 안 함") || is(u"Disabled"))
        return QStringLiteral("Test-Disabled $v");
    if (is(u"Rx/Tx 사용") || is(u"Rx/Tx Enabled"))
        return QStringLiteral("(($l -like '*rx*') -or ($l -like '*enabled*') -or ($l -like"
                              " '*사용*')) -and -not (($l -like '*disabled*') -or ($l -like"
                              " '*사용 안 함*'))");
    if (is(u"속도 저하 안함") || is(u"Not Speed Down"))
        return QStringLiteral("($l -like '*not speed down*') -or ($l -like '*속도 저하 안함*') -or"
                              " ($l -like '*안 함*')");
    if (is(u"10 Mbps 먼저") || is(u"10 Mbps First"))
        return QStringLiteral("($l -like '*10 mbps*') -or ($v -eq '10MbpsFirst')");
    if (is(u"100 Mbps 먼저") || is(u"100 Mbps First"))
        return QStringLiteral("($l -like '*100 mbps*') -or ($v -eq '100MbpsFirst')");
    return {};
}

// The speed in Mbit/s that a label names: a number before "G" counts a thousand times, else
// a number before "M"; nothing without either.
QString speedFunction()
{
    return QStringLiteral(
        "function Get-NormSpeedMbps([string]$text) {\n"
        "    $culture = [Globalization.CultureInfo]::InvariantCulture\n"
        "    $m = [regex]::Match($text, '(\\d+(?:\\.\\d+)?)\\s*[Gg]')\n"
        "    if ($m.Success) { return [double]::Parse($m.Groups[1].Value, $culture) * 1000 }\n"
        "    $m = [regex]::Match($text, '(\\d+(?:\\.\\d+)?)\\s*[Mm]')\n"
        "    if ($m.Success) { return [double]::Parse($m.Groups[1].Value, $culture) }\n"
        "    return $null\n"
        "}\n");
}

QCoro::Task<bool> runAdapterScript(ProcessRunner &runner, QString script)
{
    try {
        const ProcessResult result = co_await runner.run(powershellPath(),
            networkPowerShellArguments(script), RunOptions::limitedTo(kAdapterChangeLimitMs));
        co_return result.succeeded();
    } catch (...) {
        co_return false;
    }
}

} // namespace

std::optional<QString> adapterToggleScript(QStringView id, bool on)
{
    const QString keyword = adapterToggleKeyword(id);
    if (keyword.isEmpty())
        return std::nullopt;
    // On: the first disabled-like value; off: the first enabled-like one that is not also
    // disabled-like. The registry value follows in either case.
    const QString choose = on
        ? QStringLiteral("        $choice = @($values | Where-Object { Test-Disabled $_ }) |"
                         " Select-Object -First 1\n"
                         "        if ($null -eq $choice) { $choice = 'Disabled' }\n")
        : QStringLiteral("        $choice = @($values | Where-Object { $l = $_.ToLower();"
                         " (($l -like '*사용*') -or ($l -like '*enabled*') -or ($l -like"
                         " '*활성화*')) -and -not (Test-Disabled $_) }) | Select-Object -First 1\n"
                         "        if ($null -eq $choice) { $choice = 'Enabled' }\n");
    const QString body = QStringLiteral("        if ($rk -ne $keyword) { continue }\n") + choose
        + QStringLiteral("        Set-Property $p $choice %1\n")
              .arg(quoteSingle(on ? QStringLiteral("0") : QStringLiteral("1")));
    return wrap(QStringLiteral("$keyword = %1\n").arg(quoteSingle(keyword)) + prelude(false)
        + forEachProperty(body));
}

std::optional<QString> adapterTargetLabel(const AdapterPropertyItem &item, const QString &value)
{
    if (!item.optionsKo)
        return std::nullopt;
    if (item.optionsKo->contains(value))
        return value;
    if (item.optionsEn && item.optionsEn->size() == item.optionsKo->size()) {
        const qsizetype index = item.optionsEn->indexOf(value);
        if (index >= 0)
            return item.optionsKo->at(index);
    }
    return std::nullopt;
}

std::optional<QString> adapterValueScript(QStringView id, const QString &target)
{
    const QString fits = fitCondition(id);
    if (fits.isEmpty())
        return std::nullopt;

    QString head = QStringLiteral("$target = %1\n").arg(quoteSingle(target));
    QString matches;
    if (id == u"max_speed") {
        head += speedFunction() + QStringLiteral("$wanted = Get-NormSpeedMbps $target\n");
        matches = QStringLiteral("($null -ne $wanted) -and ((Get-NormSpeedMbps $v) -eq $wanted)");
    } else {
        matches = valueCondition(target);
    }

    // Without a matching valid value the label is applied as it stands, except the two
    // on/off labels, which have driver spellings of their own.
    QString fallback = target;
    QString registryValue = QStringLiteral("$null");
    if (target == kDisabledLabel) {
        fallback = QStringLiteral("Disabled");
        registryValue = quoteSingle(QStringLiteral("0"));
    } else if (target == kEnabledLabel) {
        fallback = QStringLiteral("Rx & Tx Enabled");
        registryValue = quoteSingle(QStringLiteral("3"));
    }

    QString body = QStringLiteral("        if (-not (%1)) { continue }\n"
                                  "        $choice = $null\n")
                       .arg(fits);
    if (!matches.isEmpty()) {
        body += QStringLiteral("        foreach ($v in $values) {\n"
                               "            $l = $v.ToLower()\n"
                               "            if (%1) { $choice = $v; break }\n"
                               "        }\n")
                    .arg(matches);
    }
    body += QStringLiteral("        if ($null -eq $choice) { $choice = %1 }\n"
                           "        Set-Property $p $choice %2\n")
                .arg(quoteSingle(fallback), registryValue);
    return wrap(head + prelude(true) + forEachProperty(body));
}

QCoro::Task<bool> applyAdapterToggle(ProcessRunner &runner, AdapterPropertyItemPtr item, bool on)
{
    if (!item)
        co_return false;
    const std::optional<QString> script = adapterToggleScript(item->id, on);
    if (!script)
        co_return false;
    QCoro::Task<bool> run = runAdapterScript(runner, *script);
    if (!co_await run)
        co_return false;
    item->toggleState = on;
    item->stateKnown = true;
    co_return true;
}

QCoro::Task<bool> applyAdapterValue(
    ProcessRunner &runner, AdapterPropertyItemPtr item, QString value)
{
    if (!item)
        co_return false;
    const std::optional<QString> target = adapterTargetLabel(*item, value);
    if (!target)
        co_return false;
    const std::optional<QString> script = adapterValueScript(item->id, *target);
    if (!script)
        co_return false;
    QCoro::Task<bool> run = runAdapterScript(runner, *script);
    if (!co_await run)
        co_return false;
    item->currentValue = *target;
    item->stateKnown = true;
    co_return true;
}

} // namespace kelbrin
