// Scripts that apply a registry change to the signed-in user's desktop at once, and the
// scripts behind the interrupt and background-app settings.
#include "tweak_scripts.h"
#include "tweak_settings.h"

#include "script_quoting.h"

namespace kelbrin::tweakscripts {
namespace {

const QString flags = QStringLiteral("0x03"); // write to the user profile, broadcast the change

// Pads to four hexadecimal digits, so 0x17 becomes "0x0017" in the script.
QString hex(int action)
{
    return QStringLiteral("0x%1").arg(action, 4, 16, QLatin1Char('0'));
}

// The C# source of a class with one SystemParametersInfo import; `pvParam` is its C# type.
QString typeSource(const QString &className, const QString &pvParam, const QString &extraTypes = {})
{
    // The extra types go after the using lines because C# allows using directives only ahead of
    // type declarations. The type of pvParam varies since some actions take a number there and
    // others an array or a structure.
    return QStringLiteral("using System; using System.Runtime.InteropServices; ") + extraTypes
        + QStringLiteral("public class ") + className
        + QStringLiteral(" { [DllImport(\"user32.dll\", SetLastError = true)] public static "
                         "extern bool SystemParametersInfo(uint uiAction, uint uiParam, ")
        + pvParam + QStringLiteral(" pvParam, uint fWinIni); }");
}

QString typeMissing(const QString &className)
{
    // PSTypeName's Type is null until the class is loaded. The text ends inside an open brace,
    // which each caller has to close after its Add-Type command.
    return QStringLiteral("if (-not ([System.Management.Automation.PSTypeName]")
        + quoteSingle(className) + QStringLiteral(").Type) { ");
}

// Adds the type once per process; errors of Add-Type are ignored.
QString addTypeQuietly(const QString &className, const QString &source)
{
    // Single quotes let the C# source keep its own double quotes unchanged. The closing "}; " ends
    // the block opened by typeMissing and lets the next statement follow on the same line.
    return typeMissing(className) + QStringLiteral("Add-Type -TypeDefinition ")
        + quoteSingle(source) + QStringLiteral(" -ErrorAction SilentlyContinue }; ");
}

// The input scripts silence everything and guard Add-Type with a try block of its own.
QString addTypeGuarded(const QString &className, const QString &source)
{
    // The preference stays in force for the rest of the script, including the calls that follow.
    // The try block is there for terminating errors, such as a failed compilation.
    return QStringLiteral("$ErrorActionPreference = \"SilentlyContinue\"; ")
        + typeMissing(className) + QStringLiteral("try { Add-Type -TypeDefinition ")
        + quoteSingle(source) + QStringLiteral(" } catch {} }; ");
}

// For example, call("Win32Keyboard", 0x000B, "31", "0") gives
// "[Win32Keyboard]::SystemParametersInfo(0x000b, 31, 0, 0x03) | Out-Null". Out-Null discards the
// returned bool so that it does not land in the script's output.
QString call(const QString &className, int action, const QString &uiParam, const QString &pvParam)
{
    return QLatin1Char('[') + className + QStringLiteral("]::SystemParametersInfo(") + hex(action)
        + QStringLiteral(", ") + uiParam + QStringLiteral(", ") + pvParam + QStringLiteral(", ")
        + flags + QStringLiteral(") | Out-Null");
}

// If Add-Type failed, the class is unknown and the call raises an error; the empty catch lets the
// script end normally.
QString quietly(const QString &calls)
{
    return QStringLiteral("try { ") + calls + QStringLiteral(" } catch {}");
}

QString essentialAppsArray()
{
    QStringList quoted;
    for (const QString &app : tweaksettings::essentialBackgroundApps())
        quoted << quoteSingle(app);
    // Two apps a and b become "$essential = @('a','b'); ", ready for the next statement to be
    // appended.
    return QStringLiteral("$essential = @(") + quoted.join(QLatin1Char(','))
        + QStringLiteral("); ");
}

// Lists the background-app subkeys and sets $keep for each essential one; `body` runs per
// subkey ($_) with $keep set.
QString forEachBackgroundApp(const QString &body)
{
    // mid(4) drops the leading hive name and "HKCU:" replaces it, because PowerShell reaches the
    // registry through a drive. The key constant must therefore start with the four letters HKCU.
    // The -like test finds an essential name anywhere in the subkey name, ignoring case, and the
    // break leaves only the inner foreach.
    return essentialAppsArray() + QStringLiteral("Get-ChildItem -Path ")
        + quoteSingle(
            QStringLiteral("HKCU:") + tweaksettings::backgroundAccessKey.mid(4).toString())
        + QStringLiteral(" -ErrorAction SilentlyContinue | ForEach-Object { $name = "
                         "$_.PSChildName; $keep = $false; foreach ($e in $essential) { if ($name "
                         "-like ('*' + $e + '*')) { $keep = $true; break } }; ")
        + body + QStringLiteral(" }");
}

// Every PCI device with its interrupt-properties key in $k; `body` runs per device.
QString forEachPciDevice(const QString &body)
{
    // The device ID doubles as the path below Enum, so each device leads straight to its own key.
    // That key may not exist, and the body has to test for it.
    return QStringLiteral(
               "Get-CimInstance -ClassName Win32_PnPEntity | Where-Object { $_.PNPDeviceID -like "
               "'PCI*' } | ForEach-Object { $k = 'HKLM:\\SYSTEM\\CurrentControlSet\\Enum\\' + "
               "$_.PNPDeviceID + '\\Device Parameters\\Interrupt "
               "Management\\MessageSignaledInterruptProperties'; ")
        + body + QStringLiteral(" }");
}

} // namespace

QString mouseScript(bool enable)
{
    const QString className = QStringLiteral("Win32Mouse");
    // Thresholds and acceleration only: the user's pointer speed stays as it is.
    const QString values = enable ? QStringLiteral("0, 0, 0") : QStringLiteral("6, 10, 1");
    // The class must exist before the call, so the Add-Type part comes first. The cast makes
    // PowerShell pass a real int array, as the import declares, instead of an object array.
    return addTypeGuarded(className, typeSource(className, QStringLiteral("int[]")))
        + quietly(call(className, 0x0004, QStringLiteral("0"),
            QStringLiteral("[int[]](") + values + QLatin1Char(')')));
}

QString keyboardScript(bool enable)
{
    // Both settings travel in uiParam, with pvParam left at 0: applying sends 0 and 31, reverting
    // sends 1 and 30.
    const QString className = QStringLiteral("Win32Keyboard");
    // Repeat delay and repeat speed only: the foreground lock time-out stays as it is.
    return addTypeGuarded(className, typeSource(className, QStringLiteral("uint")))
        + quietly(call(className, 0x0017, enable ? QStringLiteral("0") : QStringLiteral("1"),
                      QStringLiteral("0"))
            + QStringLiteral("; ")
            + call(className, 0x000B, enable ? QStringLiteral("31") : QStringLiteral("30"),
                QStringLiteral("0")));
}

QString windowAnimationScript(bool enable)
{
    const QString className = QStringLiteral("Win32Anim");
    // The field order and sizes must match the native structure, as the API reads it from memory
    // directly.
    const QString record = QStringLiteral("[StructLayout(LayoutKind.Sequential)] public struct "
                                          "ANIMATIONINFO { public uint cbSize; public int "
                                          "iMinAnimate; } ");
    // cbSize must be filled in before the call because Windows checks it; two 4-byte fields make
    // 8. The same size is passed as uiParam, and [ref] hands over the structure's address.
    return addTypeQuietly(
               className, typeSource(className, QStringLiteral("ref ANIMATIONINFO"), record))
        + quietly(QStringLiteral("$ai = New-Object ANIMATIONINFO; $ai.cbSize = "
                                 "[uint32][System.Runtime.InteropServices.Marshal]::SizeOf($ai); "
                                 "$ai.iMinAnimate = ")
            + (enable ? QStringLiteral("0") : QStringLiteral("1")) + QStringLiteral("; ")
            + call(className, 0x0049, QStringLiteral("$ai.cbSize"), QStringLiteral("[ref]$ai")));
}

QString controlsScript(bool enable)
{
    const QString className = QStringLiteral("Win32FxControls");
    // Only the lowest bit of the first byte changes: 0x9F becomes 0x9E when applied and 0x9F again
    // when reverted. The other bits hold unrelated preferences and must survive.
    const QString bit = enable ? QStringLiteral("$m[0] = $m[0] -band 0xFE")
                               : QStringLiteral("$m[0] = $m[0] -bor 0x01");
    // The mask is read, changed and written back as a whole. If it is absent the step is skipped,
    // so no partial mask is created. The byte[] cast keeps the value binary.
    const QString maskStep
        = QStringLiteral("$p = 'HKCU:\\Control Panel\\Desktop'; $m = (Get-ItemProperty -Path $p "
                         "-Name UserPreferencesMask -ErrorAction SilentlyContinue)."
                         "UserPreferencesMask; if ($m) { ")
        + bit
        + QStringLiteral("; Set-ItemProperty -Path $p -Name UserPreferencesMask -Value "
                         "([byte[]]$m) -ErrorAction SilentlyContinue }; ");
    return maskStep + addTypeQuietly(className, typeSource(className, QStringLiteral("IntPtr")))
        + quietly(call(className, 0x1043, QStringLiteral("0"),
            enable ? QStringLiteral("[IntPtr]0") : QStringLiteral("[IntPtr]1")));
}

// Applying passes 0 and reverting passes 1, in pvParam. The class is added once per name, so calls
// sharing a PowerShell process may reuse a name only with this same IntPtr signature.
QString systemParameterScript(const QString &className, int action, bool enable)
{
    return addTypeQuietly(className, typeSource(className, QStringLiteral("IntPtr")))
        + quietly(call(className, action, QStringLiteral("0"),
            enable ? QStringLiteral("[IntPtr]0") : QStringLiteral("[IntPtr]1")));
}

QString interruptScript(int value)
{
    // The Test-Path check matters: New-Item with -Force on an existing registry key would recreate
    // it and lose its values. For a missing key, -Force also creates the missing parents.
    return forEachPciDevice(
        QStringLiteral("if (-not (Test-Path -LiteralPath $k)) { New-Item -Path $k -Force | "
                       "Out-Null }; Set-ItemProperty -LiteralPath $k -Name MSISupported -Value ")
        + QString::number(value) + QStringLiteral(" -Type DWord -ErrorAction SilentlyContinue"));
}

QString interruptProbeScript()
{
    // ForEach-Object runs its block in the script's own scope, so $found is still set after the
    // loop. The -not $found test skips the remaining devices, because a break there would end more
    // than the loop. One device with the value 1 is enough for ENABLED.
    return QStringLiteral("$found = $false; ")
        + forEachPciDevice(QStringLiteral(
            "if (-not $found -and (Test-Path -LiteralPath $k)) { $v = (Get-ItemProperty "
            "-LiteralPath $k -Name MSISupported -ErrorAction SilentlyContinue).MSISupported; if "
            "($v -eq 1) { $found = $true } }"))
        + QStringLiteral("; if ($found) { 'ENABLED' } else { 'DISABLED' }");
}

QString backgroundAppsScript(int value)
{
    const QString v = QString::number(value);
    // Both values are written together so they agree, and essential apps are left untouched in
    // either direction. Reverting writes 0 and does not delete the values.
    return forEachBackgroundApp(
        QStringLiteral("if (-not $keep) { Set-ItemProperty -Path $_.PSPath -Name DisabledByUser "
                       "-Value ")
        + v
        + QStringLiteral(" -Type DWord -ErrorAction SilentlyContinue; Set-ItemProperty -Path "
                         "$_.PSPath -Name Disabled -Value ")
        + v + QStringLiteral(" -Type DWord -ErrorAction SilentlyContinue }"));
}

QString backgroundAppsProbeScript()
{
    // ENABLED means the tweak is on, that is, at least one app outside the essential list is
    // disabled. Essential ones are skipped as in backgroundAppsScript, so an app the tweak never
    // touches cannot count.
    return QStringLiteral("$n = 0; ")
        + forEachBackgroundApp(QStringLiteral(
            "if (-not $keep -and (Get-ItemProperty -Path $_.PSPath -Name DisabledByUser "
            "-ErrorAction SilentlyContinue).DisabledByUser -eq 1) { $n++ }"))
        + QStringLiteral("; if ($n -gt 0) { 'ENABLED' } else { 'DISABLED' }");
}

} // namespace kelbrin::tweakscripts
