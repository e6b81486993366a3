// The explanation of one setting, shown by the setting-details dialog. Each catalogue kind
// (tweaks, services, network) has a details table of its own.
#pragma once

#include <QString>

namespace kelbrin {

struct SettingDetails {
    QString what; // what it does
    QString recommendedFor; // whom and which situations it suits
    QString caution; // empty or blank: no caution

    bool hasCaution() const { return !caution.trimmed().isEmpty(); }
};

} // namespace kelbrin
