// The app's own version: shown in the status bar and the settings dialog, compared by the
// update check.
#pragma once

#include <QString>

namespace kelbrin {

inline QString builtInVersion()
{
    return QStringLiteral("1.1.3");
}

} // namespace kelbrin
