#include "network_tweak_engine.h"

#include "powershell_script.h"
#include "script_quoting.h"
#include "system_paths.h"

#include <QStringList>

namespace kelbrin {
namespace {

// The scripts use single quotes only, so nothing in them depends on how a command line
// carries double quotes. Every name, path and value enters through quoteSingle.

const QString kInterfacesKey
    = QStringLiteral("HKLM:\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces");
const QString kTcpipParametersKey
    = QStringLiteral("HKLM:\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters");
const QString kPschedKey = QStringLiteral("HKLM:\\SOFTWARE\\Policies\\Microsoft\\Windows\\Psched");
const QString kSystemProfileKey = QStringLiteral(
    "HKLM:\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Multimedia\\SystemProfile");
const QString kQosKey = QStringLiteral("HKLM:\\SOFTWARE\\Policies\\Microsoft\\Windows\\QoS\\");

// The DNS servers that "use_static_dns" writes, and so the only ones it ever removes.
const QString kStaticDnsServers = QStringLiteral("1.1.1.1,1.0.0.1");

// A checked step stops the script with exit code 1 when it fails; a quiet one never does.
enum class Errors { checked, quiet };

QString errorAction(Errors errors)
{
    return errors == Errors::checked ? QStringLiteral(" -ErrorAction Stop")
                                     : QStringLiteral(" -ErrorAction SilentlyContinue");
}

// The whole script: its steps, then exit code 0; a checked step that fails ends it with 1.
QString wrapScript(const QStringList &steps)
{
    return QStringLiteral("try {\n    ") + steps.join(QStringLiteral("\n    "))
        + QStringLiteral("\n} catch { exit 1 }\nexit 0");
}

QString createKey(const QString &key)
{
    return QStringLiteral("if (-not (Test-Path -LiteralPath %1)) { New-Item -Path %1 -Force"
                          " -ErrorAction Stop | Out-Null }")
        .arg(quoteSingle(key));
}

QString setValue(const QString &target, const QString &name, const QString &value,
    const QString &type, Errors errors)
{
    return QStringLiteral("Set-ItemProperty -LiteralPath %1 -Name %2 -Value %3 -Type %4%5")
        .arg(target, quoteSingle(name), value, type, errorAction(errors));
}

QString removeValue(const QString &target, const QString &name)
{
    return QStringLiteral("Remove-ItemProperty -LiteralPath %1 -Name %2%3")
        .arg(target, quoteSingle(name), errorAction(Errors::quiet));
}

// A system tool run by its absolute path, its output discarded.
QString runTool(const QString &fileName, const QString &arguments)
{
    return systemToolCall(fileName) + QLatin1Char(' ') + arguments + QStringLiteral(" | Out-Null");
}

QString gpupdate()
{
    return runTool(QStringLiteral("gpupdate.exe"), QStringLiteral("/force"));
}

// Lists the interfaces into $interfaces and defines Test-HasAddress over one of them.
QString interfacesPrelude()
{
    return QStringLiteral(
        "$interfaces = @(Get-ChildItem -LiteralPath %1 -ErrorAction SilentlyContinue)\n"
        "    function Test-HasAddress($key) {\n"
        "        $p = Get-ItemProperty -LiteralPath $key.PSPath -ErrorAction SilentlyContinue\n"
        "        if ($null -eq $p) { return $false }\n"
        "        foreach ($name in @('IPAddress', 'DhcpIPAddress', 'DhcpServer', 'NameServer',"
        " 'DhcpNameServer')) {\n"
        "            $value = $p.$name\n"
        "            if (($null -ne $value) -and ((@($value) -join '').Trim() -ne '')) {"
        " return $true }\n"
        "        }\n"
        "        return $false\n"
        "    }")
        .arg(quoteSingle(kInterfacesKey));
}

// One value on every interface with addresses.
QStringList setOnAddressedInterfaces(const QString &name, const QString &value, const QString &type)
{
    return { interfacesPrelude(),
        QStringLiteral("foreach ($key in $interfaces) { if (Test-HasAddress $key) { %1 } }")
            .arg(setValue(QStringLiteral("$key.PSPath"), name, value, type, Errors::quiet)) };
}

// One value removed from every interface, with or without addresses.
QStringList removeFromAllInterfaces(const QString &name)
{
    return { interfacesPrelude(),
        QStringLiteral("foreach ($key in $interfaces) { %1 }")
            .arg(removeValue(QStringLiteral("$key.PSPath"), name)) };
}

// Takes the servers the tweak wrote out of "NameServer" wherever both are listed (which is
// when the state query reads the tweak as on), and keeps every other server there: a value
// that held only ours ends empty. The value is split exactly as the state query splits it.
QStringList removeStaticDns()
{
    return { interfacesPrelude(),
        QStringLiteral(
            "$ours = @(%1 -split ',')\n"
            "    foreach ($key in $interfaces) {\n"
            "        $p = Get-ItemProperty -LiteralPath $key.PSPath -ErrorAction SilentlyContinue\n"
            "        if ($null -eq $p) { continue }\n"
            "        $parts = @(([string]$p.NameServer -replace '\\s', '') -split '[,;]' |"
            " Where-Object { $_ -ne '' })\n"
            "        if (@($ours | Where-Object { $parts -contains $_ }).Count -eq $ours.Count) {\n"
            "            $kept = @($parts | Where-Object { $ours -notcontains $_ })\n"
            "            %2\n"
            "        }\n"
            "    }")
            .arg(quoteSingle(kStaticDnsServers),
                setValue(QStringLiteral("$key.PSPath"), QStringLiteral("NameServer"),
                    QStringLiteral("($kept -join ',')"), QStringLiteral("String"),
                    Errors::quiet)) };
}

const QStringList &ttlValueNames()
{
    static const QStringList names { QStringLiteral("DefaultTTL"),
        QStringLiteral("EnablePMTUBHDetect"), QStringLiteral("EnablePMTUDiscovery"),
        QStringLiteral("GlobalMaxTcpWindowSize") };
    return names;
}

QStringList ttlScript(bool on)
{
    const QString key = quoteSingle(kTcpipParametersKey);
    const QStringList values { QStringLiteral("64"), QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("65535") };
    QStringList steps;
    for (qsizetype i = 0; i < ttlValueNames().size(); ++i) {
        steps << (on ? setValue(key, ttlValueNames().at(i), values.at(i), QStringLiteral("DWord"),
                      Errors::quiet)
                     : removeValue(key, ttlValueNames().at(i)));
    }
    steps << runTool(QStringLiteral("netsh.exe"),
        on ? QStringLiteral("int tcp set global autotuninglevel=normal")
           : QStringLiteral("int tcp set global autotuninglevel=disabled"));
    return steps;
}

// A QoS policy that tags every packet of one program with DSCP 46.
QStringList qosScript(const QString &policy, const QString &program, bool on)
{
    const QString key = quoteSingle(kQosKey + policy);
    if (!on) {
        return { QStringLiteral("Remove-Item -LiteralPath %1 -Recurse -Force%2")
                     .arg(key, errorAction(Errors::quiet)),
            gpupdate() };
    }
    const QList<std::pair<QString, QString>> values {
        { QStringLiteral("Version"), QStringLiteral("1.0") },
        { QStringLiteral("Application Name"), program },
        { QStringLiteral("Protocol"), QStringLiteral("*") },
        { QStringLiteral("Local Port"), QStringLiteral("*") },
        { QStringLiteral("Local IP"), QStringLiteral("*") },
        { QStringLiteral("Local IP Prefix Length"), QStringLiteral("*") },
        { QStringLiteral("Remote Port"), QStringLiteral("*") },
        { QStringLiteral("Remote IP"), QStringLiteral("*") },
        { QStringLiteral("Remote IP Prefix Length"), QStringLiteral("*") },
        { QStringLiteral("DSCP Value"), QStringLiteral("46") },
        { QStringLiteral("Throttle Rate"), QStringLiteral("-1") },
    };
    QStringList steps { createKey(kQosKey + policy) };
    for (const auto &[name, data] : values)
        steps << setValue(key, name, quoteSingle(data), QStringLiteral("String"), Errors::quiet);
    steps << gpupdate();
    return steps;
}

std::optional<QStringList> scriptSteps(QStringView id, bool on)
{
    if (id == u"disable_qos_limit") {
        if (on) {
            return QStringList { createKey(kPschedKey),
                setValue(quoteSingle(kPschedKey), QStringLiteral("NonBestEffortLimit"),
                    QStringLiteral("0"), QStringLiteral("DWord"), Errors::checked) };
        }
        return QStringList { removeValue(
            quoteSingle(kPschedKey), QStringLiteral("NonBestEffortLimit")) };
    }
    if (id == u"disable_network_throttling") {
        // [int32]-1 is stored as the DWord 0xFFFFFFFF (4294967295), which lifts the limit;
        // 16 is the system's own default, written back rather than removed.
        return QStringList { setValue(quoteSingle(kSystemProfileKey),
            QStringLiteral("NetworkThrottlingIndex"),
            on ? QStringLiteral("([int32]-1)") : QStringLiteral("16"), QStringLiteral("DWord"),
            Errors::checked) };
    }
    if (id == u"enable_tcp_ack_frequency") {
        return on ? setOnAddressedInterfaces(
                   QStringLiteral("TcpAckFrequency"), QStringLiteral("1"), QStringLiteral("DWord"))
                  : removeFromAllInterfaces(QStringLiteral("TcpAckFrequency"));
    }
    if (id == u"disable_tcp_del_ack_ticks") {
        return on ? setOnAddressedInterfaces(
                   QStringLiteral("TCPDelAckTicks"), QStringLiteral("1"), QStringLiteral("DWord"))
                  : removeFromAllInterfaces(QStringLiteral("TCPDelAckTicks"));
    }
    if (id == u"enable_tcp_nodelay") {
        return on ? setOnAddressedInterfaces(
                   QStringLiteral("TcpNoDelay"), QStringLiteral("1"), QStringLiteral("DWord"))
                  : removeFromAllInterfaces(QStringLiteral("TcpNoDelay"));
    }
    if (id == u"use_static_dns") {
        return on ? setOnAddressedInterfaces(QStringLiteral("NameServer"),
                   quoteSingle(kStaticDnsServers), QStringLiteral("String"))
                  : removeStaticDns();
    }
    if (id == u"network_ttl_mtu_opt")
        return ttlScript(on);
    if (id == u"valorant_qos")
        return qosScript(
            QStringLiteral("Valorant"), QStringLiteral("VALORANT-Win64-Shipping.exe"), on);
    if (id == u"overwatch_qos")
        return qosScript(QStringLiteral("Overwatch"), QStringLiteral("Overwatch.exe"), on);
    return std::nullopt;
}

} // namespace

std::optional<QString> networkTweakScript(QStringView id, bool on)
{
    const std::optional<QStringList> steps = scriptSteps(id, on);
    if (!steps)
        return std::nullopt;
    return wrapScript(*steps);
}

QStringList networkPowerShellArguments(const QString &script)
{
    return powershellArguments({ QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                                   QStringLiteral("-WindowStyle"), QStringLiteral("Hidden") },
        script);
}

QCoro::Task<bool> applyNetworkTweak(ProcessRunner &runner, NetworkTweakItemPtr item, bool on)
{
    if (!item)
        co_return false;
    const std::optional<QString> script = networkTweakScript(item->id, on);
    if (!script)
        co_return false;
    try {
        const ProcessResult result = co_await runner.run(powershellPath(),
            networkPowerShellArguments(*script), RunOptions::limitedTo(kNetworkTweakLimitMs));
        if (!result.succeeded())
            co_return false;
    } catch (...) {
        co_return false;
    }
    item->applied = on;
    item->stateKnown = true;
    co_return true;
}

} // namespace kelbrin
