// The two PowerShell scripts of the registry-junk category: recent-document entries under
// HKCU and stale app-extension keys under HKEY_CLASSES_ROOT. Both print one count.
#pragma once

#include <QStringList>

namespace kelbrin {

// The app-extension keys the scripts look for, as PowerShell provider paths.
const QStringList &staleExtensionKeys();
// Counts the entries.
QString registryJunkScanScript();
// Removes the entries and counts what it tried to remove.
QString registryJunkCleanScript();

} // namespace kelbrin
