// The Japanese and Chinese texts of the network items that have them. Every other item shows
// its English texts in these languages.
#pragma once

#include <span>
#include <string_view>

namespace kelbrin {

struct NetworkTranslation {
    std::u16string_view id;
    std::u16string_view title;
    std::u16string_view desc;
};

std::span<const NetworkTranslation> networkTweakTranslationsJa();
std::span<const NetworkTranslation> networkTweakTranslationsZh();
// Read for Japanese and Chinese alike. Empty: both show every property's English texts.
std::span<const NetworkTranslation> adapterPropertyTranslations();

} // namespace kelbrin
