// The PowerShell scripts of the network state queries. They use single quotes only, so nothing in
// them depends on how a command line carries double quotes.
#include "network/adapter_keywords.h"
#include "network_state_queries.h"
#include "script_quoting.h"
#include "texts/translation_tables.h"

#include <QStringList>

namespace kelbrin {

QString networkTweakQueryScript()
{
    return QStringLiteral(R"PS($ErrorActionPreference = 'SilentlyContinue'
function Test-Text($value, [string[]]$texts) {
    return (($null -ne $value) -and ($texts -contains [string]$value))
}
function Test-Qos([string]$path, [string]$application) {
    try {
        $q = Get-ItemProperty -Path $path -ErrorAction Stop
        return (([string]$q.'DSCP Value' -eq '46') -and ([string]$q.'Application Name' -eq $application))
    } catch { return $false }
}
$r = [ordered]@{}
try {
    $v = (Get-ItemProperty -Path 'HKLM:\SOFTWARE\Policies\Microsoft\Windows\Psched' -Name 'NonBestEffortLimit' -ErrorAction SilentlyContinue).NonBestEffortLimit
    $r['disable_qos_limit'] = (Test-Text $v @('0', '0x0'))
} catch { $r['disable_qos_limit'] = $false }
try {
    $v = (Get-ItemProperty -Path 'HKLM:\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Multimedia\SystemProfile' -Name 'NetworkThrottlingIndex' -ErrorAction SilentlyContinue).NetworkThrottlingIndex
    if ($null -ne $v) {
        $r['disable_network_throttling'] = (($v -eq 4294967295) -or ($v -eq -1) -or (Test-Text $v @('4294967295', '0xffffffff')))
    } else {
        $r['disable_network_throttling'] = $false
    }
} catch { $r['disable_network_throttling'] = $false }
$ack = $false
$delAck = $false
$noDelay = $false
$dns = $false
try {
    $keys = Get-ChildItem -Path 'HKLM:\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces' -ErrorAction SilentlyContinue
    foreach ($key in $keys) {
        $p = Get-ItemProperty -Path $key.PSPath -ErrorAction SilentlyContinue
        if ($null -eq $p) { continue }
        $hasAddress = $false
        foreach ($name in @('IPAddress', 'DhcpIPAddress', 'DhcpServer', 'NameServer', 'DhcpNameServer')) {
            $value = $p.$name
            if (($null -ne $value) -and ((@($value) -join '').Trim() -ne '')) { $hasAddress = $true }
        }
        if (-not $hasAddress) { continue }
        if (Test-Text $p.TcpAckFrequency @('0', '1', '0x0', '0x1')) { $ack = $true }
        if (Test-Text $p.TCPDelAckTicks @('1', '0x1')) { $delAck = $true }
        if (Test-Text $p.TcpNoDelay @('1', '0x1')) { $noDelay = $true }
        if ($null -ne $p.NameServer) {
            $parts = @(([string]$p.NameServer -replace '\s', '') -split '[,;]' | Where-Object { $_ -ne '' })
            if (($parts -contains '1.1.1.1') -and ($parts -contains '1.0.0.1')) { $dns = $true }
        }
    }
} catch {}
try {
    $v = (Get-ItemProperty -Path 'HKLM:\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters' -Name 'DefaultTTL' -ErrorAction SilentlyContinue).DefaultTTL
    $r['network_ttl_mtu_opt'] = (Test-Text $v @('64', '0x40'))
} catch { $r['network_ttl_mtu_opt'] = $false }
$r['valorant_qos'] = (Test-Qos 'HKLM:\SOFTWARE\Policies\Microsoft\Windows\QoS\Valorant' 'VALORANT-Win64-Shipping.exe')
$r['overwatch_qos'] = (Test-Qos 'HKLM:\SOFTWARE\Policies\Microsoft\Windows\QoS\Overwatch' 'Overwatch.exe')
$r['enable_tcp_ack_frequency'] = $ack
$r['disable_tcp_del_ack_ticks'] = $delAck
$r['enable_tcp_nodelay'] = $noDelay
$r['use_static_dns'] = $dns
ConvertTo-Json -InputObject $r -Compress
)PS");
}

QString adapterQueryScript()
{
    // The on/off properties are read by the same keywords that their setter writes.
    QString toggleLines;
    for (const AdapterToggleKeyword &entry : adapterToggleKeywords()) {
        toggleLines += QStringLiteral("        if ($rk -eq %1) { Set-First %2 $off }\n")
                           .arg(quoteSingle(fromTableText(entry.keyword)),
                               quoteSingle(fromTableText(entry.id)));
    }
    // Prints Korean labels: UTF-8 without a byte-order mark, read back as UTF-8.
    return QStringLiteral(
        R"PS([Console]::OutputEncoding = New-Object System.Text.UTF8Encoding $false
$ErrorActionPreference = 'SilentlyContinue'
$all = @(Get-NetAdapter -ErrorAction SilentlyContinue)
$adapters = @($all | Where-Object { ($_.InterfaceType -ne 24) -and ($_.InterfaceType -ne 131) } | Sort-Object -Property Status -Descending)
if ($adapters.Count -eq 0) { $adapters = $all }
$r = [ordered]@{}
function Set-First([string]$key, $value) {
    if (-not $r.Contains($key)) { $r[$key] = $value }
}
foreach ($adapter in $adapters) {
    $props = @(Get-NetAdapterAdvancedProperty -Name $adapter.Name -ErrorAction SilentlyContinue)
    if ($props.Count -eq 0) { continue }
    foreach ($p in $props) {
        $dn = [string]$p.DisplayName
        $rk = [string]$p.RegistryKeyword
        $dv = [string]$p.DisplayValue
        $rv = [string]$p.RegistryValue
        $off = (($rv -eq '0') -or ($dv -like '*사용 안 함*') -or ($dv -like '*Disabled*') -or ($dv -like '*비활성화*'))
        $onOff = if ($off) { '사용 안 함' } else { 'Rx/Tx 사용' }
%1        if (($rk -eq '*SpeedDuplex') -or ($dn -like '*EEE Max Support Speed*') -or ($dn -like '*Max Support Speed*') -or ($dn -like '*Link Speed*') -or ($dn -like '*속도*이중*') -or ($dn -like '*Speed*Duplex*')) {
            if (($dv -match '2\.5\s*[Gg]') -or ($rv -match '2500')) { Set-First 'max_speed' '2.5 Gbps' }
            elseif (($dv -match '1\s*[Gg]') -or ($rv -match '1000')) { Set-First 'max_speed' '1.0 Gbps' }
            elseif (($dv -match '100\s*[Mm]') -or ($rv -match '^100$')) { Set-First 'max_speed' '100 Mbps' }
        }
        if (($rk -eq '*IPChecksumOffloadIPv4') -or ($dn -like '*IPv4*Checksum*') -or ($dn -like '*IPv4 체크섬*')) { Set-First 'ipv4_checksum' $onOff }
        if (($rk -eq '*TCPChecksumOffloadIPv4') -or ($dn -like '*TCP*Checksum*') -or ($dn -like '*TCP 체크섬*')) { Set-First 'tcp_checksum' $onOff }
        if (($rk -eq '*UDPChecksumOffloadIPv4') -or ($dn -like '*UDP*Checksum*') -or ($dn -like '*UDP 체크섬*')) { Set-First 'udp_checksum' $onOff }
        if (($rk -eq 'WolShutdownLinkSpeed') -or (($dn -like '*WOL*') -and ($dn -like '*Speed*'))) {
            if (($rv -eq '0') -or ($dv -like '*10 Mbps*')) { Set-First 'wol_shutdown_speed' '10 Mbps 먼저' }
            elseif (($rv -eq '1') -or ($dv -like '*100 Mbps*')) { Set-First 'wol_shutdown_speed' '100 Mbps 먼저' }
            else { Set-First 'wol_shutdown_speed' '속도 저하 안함' }
        }
        if (($rk -eq '*FlowControl') -or ($rk -eq 'FlowControl') -or ($dn -like '*Flow Control*') -or ($dn -like '*흐름 제어*')) { Set-First 'flow_control' $onOff }
    }
}
ConvertTo-Json -InputObject $r -Compress
)PS")
        .arg(toggleLines);
}

} // namespace kelbrin
