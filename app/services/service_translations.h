// The Japanese and Chinese texts of the services that have them. Every other service shows
// its English texts in these languages.
#pragma once

#include <span>
#include <string_view>

namespace kelbrin {

struct ServiceTranslation {
    std::u16string_view serviceName;
    std::u16string_view name;
    std::u16string_view desc;
    std::u16string_view note;
};

std::span<const ServiceTranslation> serviceTranslationsJa();
std::span<const ServiceTranslation> serviceTranslationsZh();

} // namespace kelbrin
