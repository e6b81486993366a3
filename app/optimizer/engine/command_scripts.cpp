// Scripts of the one-shot actions, the command tweaks and the preinstalled-app removal.
#include "engine_internal.h"
#include "tweak_scripts.h"
#include "tweak_settings.h"

#include "powershell_script.h"
#include "script_quoting.h"
#include "system_paths.h"

namespace kelbrin::tweakscripts {

QString explorerRestartScript()
{
    // Windows usually restarts its shell by itself; start it only when it did not.
    return QStringLiteral("Start-Sleep -Milliseconds 500; if (-not (Get-Process -Name explorer "
                          "-ErrorAction SilentlyContinue)) { Start-Process -FilePath ")
        + quoteSingle(windowsFolderProgram(u"explorer.exe")) + QStringLiteral(" }");
}

QString repairWindowScript(const QString &toolFileName, const QString &toolArguments)
{
    // Start-Process hands the argument list on joined by blanks, so the window's -Command
    // runs the tool by its full path with its arguments. The window's PowerShell builds its
    // module path afresh, so its script sets it again.
    const QString command
        = withSystemModulePath(systemToolCall(toolFileName) + QLatin1Char(' ') + toolArguments);
    return QStringLiteral("Start-Process -FilePath ") + quoteSingle(tweakengine::powerShell())
        + QStringLiteral(" -ArgumentList '-NoProfile','-NoExit','-Command',")
        + quoteSingle(command);
}

QString audioRestartScript()
{
    return QStringLiteral("Stop-Service -Name Audiosrv -Force -ErrorAction SilentlyContinue; "
                          "Start-Service -Name Audiosrv -ErrorAction SilentlyContinue");
}

QString graphicsRestartScript()
{
    return QStringLiteral(
        "$gpus = Get-PnpDevice -Class Display -Status OK -ErrorAction SilentlyContinue; foreach "
        "($gpu in $gpus) { Disable-PnpDevice -InstanceId $gpu.InstanceId -Confirm:$false; "
        "Start-Sleep -Seconds 2; Enable-PnpDevice -InstanceId $gpu.InstanceId -Confirm:$false }");
}

QString contentDeliveryCleanupScript()
{
    return QStringLiteral("Remove-ItemProperty -Path ")
        + quoteSingle(QStringLiteral("HKCU:") + tweaksettings::contentDeliveryKey.mid(4).toString())
        + QStringLiteral(" -Name 'SubscribedContent-*Enabled' -ErrorAction SilentlyContinue");
}

QString hiberfileRemovalScript()
{
    return QStringLiteral(
        "Remove-Item -Path 'C:\\hiberfil.sys' -Force -ErrorAction SilentlyContinue");
}

const QStringList &preinstalledAppPatterns()
{
    static const QStringList patterns = {
        "Microsoft.PPIProjection",
        "Microsoft.BingNews",
        "Microsoft.GetHelp",
        "Microsoft.Getstarted",
        "Microsoft.Messaging",
        "Microsoft.Microsoft3DViewer",
        "Microsoft.MicrosoftOfficeHub",
        "Microsoft.MicrosoftSolitaireCollection",
        "Microsoft.NetworkSpeedTest",
        "Microsoft.News",
        "Microsoft.Office.Lens",
        "Microsoft.Office.OneNote",
        "Microsoft.Office.Sway",
        "Microsoft.OneConnect",
        "Microsoft.People",
        "Microsoft.Print3D",
        "Microsoft.RemoteDesktop",
        "Microsoft.SkypeApp",
        "Microsoft.StorePurchaseApp",
        "Microsoft.Office.Todo.List",
        "Microsoft.Whiteboard",
        "Microsoft.WindowsAlarms",
        "microsoft.windowscommunicationsapps",
        "Microsoft.WindowsFeedbackHub",
        "Microsoft.WindowsMaps",
        "Microsoft.WindowsSoundRecorder",
        "Microsoft.Xbox.TCUI",
        "Microsoft.XboxApp",
        "Microsoft.XboxGameOverlay",
        "Microsoft.XboxGamingOverlay",
        "Microsoft.XboxIdentityProvider",
        "Microsoft.XboxSpeechToTextOverlay",
        "Microsoft.ZuneMusic",
        "Microsoft.ZuneVideo",
        "*EclipseManager*",
        "*ActiproSoftwareLLC*",
        "*AdobeSystemsIncorporated.AdobePhotoshopExpress*",
        "*Duolingo-LearnLanguagesforFree*",
        "*PandoraMediaInc*",
        "*CandyCrush*",
        "*BubbleWitch3Saga*",
        "*Wunderlist*",
        "*Flipboard*",
        "*Twitter*",
        "*Facebook*",
        "*Spotify*",
        "*Minecraft*",
        "*Royal Revolt*",
        "*Sway*",
        "*Speed Test*",
        "*Dolby*",
    };
    return patterns;
}

QString preinstalledAppsScript(const QStringList &patterns)
{
    QStringList quoted;
    for (const QString &pattern : patterns)
        quoted << quoteSingle(pattern);
    return QStringLiteral("$ErrorActionPreference = 'SilentlyContinue'; $bloatware = @(")
        + quoted.join(QLatin1Char(','))
        + QStringLiteral(
            "); foreach ($app in $bloatware) { Get-AppxPackage -Name $app | Remove-AppxPackage "
            "-ErrorAction SilentlyContinue; Get-AppxPackage -Name $app -AllUsers | "
            "Remove-AppxPackage -AllUsers -ErrorAction SilentlyContinue; "
            "Get-AppxProvisionedPackage -Online | Where-Object { $_.DisplayName -like $app -or "
            "$_.PackageName -like $app } | Remove-AppxProvisionedPackage -Online -ErrorAction "
            "SilentlyContinue }");
}

} // namespace kelbrin::tweakscripts
