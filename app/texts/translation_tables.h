// Japanese and Chinese texts of catalogue records, kept in constant tables keyed by the
// record's id, and the rule by which the records choose a language.
#pragma once

#include <QString>
#include <span>
#include <string_view>

namespace kelbrin {

inline QString fromTableText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The entry whose key field equals `key`, or null.
template <typename Entry>
const Entry *findTranslation(
    std::span<const Entry> table, std::u16string_view Entry::*keyField, QStringView key)
{
    for (const Entry &entry : table)
        if (QStringView(entry.*keyField) == key)
            return &entry;
    return nullptr;
}

// Japanese and Chinese from their tables (English where a table has no entry), English for
// "en", Korean for any other code.
template <typename Entry>
QString pickTranslated(QStringView language, QStringView key, std::span<const Entry> ja,
    std::span<const Entry> zh, std::u16string_view Entry::*keyField,
    std::u16string_view Entry::*textField, const QString &english, const QString &korean)
{
    if (language != u"ja" && language != u"zh")
        return language == u"en" ? english : korean;
    const Entry *entry = findTranslation(language == u"ja" ? ja : zh, keyField, key);
    return entry ? fromTableText(entry->*textField) : english;
}

} // namespace kelbrin
