#pragma once

#include "ui_text_keys.h"

namespace kelbrin {

struct UiTextRow {
    const char16_t *ko;
    const char16_t *en;
    const char16_t *ja;
    const char16_t *zh;
};

// Row i holds the texts of kUiTextKeys[i].
extern const std::array<UiTextRow, kUiTextKeys.size()> kUiTextRows;

} // namespace kelbrin
