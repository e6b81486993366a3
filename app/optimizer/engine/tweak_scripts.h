// The PowerShell scripts of the tweak engine and the state probe, one line each.
#pragma once

#include <QString>
#include <QStringList>

namespace kelbrin::tweakscripts {

// Live-apply scripts: the setting takes effect for the signed-in user at once.
QString mouseScript(bool enable);
QString keyboardScript(bool enable);
QString windowAnimationScript(bool enable);
QString controlsScript(bool enable);
// One SystemParametersInfo call with a pointer-sized pvParam (0 on enable, 1 on revert).
QString systemParameterScript(const QString &className, int action, bool enable);

// Message-signalled interrupts of the PCI devices: set to 0 or 1, and read back.
QString interruptScript(int value);
QString interruptProbeScript();
// Store apps in the background (all but the essential ones): set, and read back.
QString backgroundAppsScript(int value);
QString backgroundAppsProbeScript();

// Starts Explorer again after it was ended, unless Windows already did.
QString explorerRestartScript();
// Opens a new PowerShell window that runs a system tool and stays open.
QString repairWindowScript(const QString &toolFileName, const QString &toolArguments);
QString audioRestartScript();
QString graphicsRestartScript();
QString contentDeliveryCleanupScript();
QString hiberfileRemovalScript();

// The preinstalled apps that removePreinstalledApps takes away, and its script.
const QStringList &preinstalledAppPatterns();
QString preinstalledAppsScript(const QStringList &patterns);

} // namespace kelbrin::tweakscripts
