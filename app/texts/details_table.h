// The hand-written details tables of the catalogues: per key, what the setting does, whom it
// suits and an optional caution, in Korean, English, Japanese and Chinese, kept as constant
// source tables.
#pragma once

#include "setting_details.h"
#include "text_table_rows.h"

#include <QStringList>
#include <array>
#include <span>

namespace kelbrin {

struct DetailsTexts {
    const char16_t *what;
    const char16_t *recommendedFor;
    const char16_t *caution; // nullptr: no caution
};

struct DetailsEntry {
    const char16_t *key; // tweak id, service name, ...
    DetailsTexts ko, en, ja, zh;
};

// A table text; null gives the empty text.
QString detailsText(const char16_t *text);
SettingDetails toSettingDetails(const DetailsTexts &texts);
// The entry's texts in "ko", "en", "ja" or "zh"; null for any other code.
const DetailsTexts *detailsInLanguage(const DetailsEntry &entry, QStringView language);
// One of four fixed texts given as {ko, en, ja, zh}, chosen as pickByLanguage chooses.
QString pickFixedText(QStringView language, const std::array<const char16_t *, 4> &texts);

// The keys of a table, in table order.
QStringList detailsKeys(std::span<const DetailsEntry> entries);
// Per key the rows "<key>.what", "<key>.recommendedFor" and, where it has one, "<key>.caution".
QList<TextTableRow> detailsTableRows(const QString &table, std::span<const DetailsEntry> entries);

} // namespace kelbrin
