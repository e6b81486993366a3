// The adapter registry keyword behind each on/off adapter property. The adapter query and the
// property setter read this one table, so a switch always shows what its setter changes.
#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <string_view>

namespace kelbrin {

struct AdapterToggleKeyword {
    std::u16string_view id;
    std::u16string_view keyword;
};

// In lookup order: "disable_eee", "disable_wol_shutdown", "disable_power_saving",
// "disable_gigabit_lite".
std::span<const AdapterToggleKeyword> adapterToggleKeywords();

// The keyword of an on/off property id (exact comparison), or an empty text for any other id.
QString adapterToggleKeyword(QStringView id);

} // namespace kelbrin
