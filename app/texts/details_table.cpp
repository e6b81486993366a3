#include "details_table.h"

#include "ui_texts.h"

namespace kelbrin {

QString detailsText(const char16_t *text)
{
    if (!text)
        return {};
    return QString::fromRawData(
        reinterpret_cast<const QChar *>(text), qsizetype(std::char_traits<char16_t>::length(text)));
}

SettingDetails toSettingDetails(const DetailsTexts &texts)
{
    return { detailsText(texts.what), detailsText(texts.recommendedFor),
        detailsText(texts.caution) };
}

const DetailsTexts *detailsInLanguage(const DetailsEntry &entry, QStringView language)
{
    if (language == u"ko")
        return &entry.ko;
    if (language == u"en")
        return &entry.en;
    if (language == u"ja")
        return &entry.ja;
    if (language == u"zh")
        return &entry.zh;
    return nullptr;
}

QString pickFixedText(QStringView language, const std::array<const char16_t *, 4> &texts)
{
    return pickByLanguage(language, detailsText(texts[1]), detailsText(texts[2]),
        detailsText(texts[0]), detailsText(texts[3]));
}

QStringList detailsKeys(std::span<const DetailsEntry> entries)
{
    QStringList keys;
    for (const DetailsEntry &entry : entries)
        keys.append(detailsText(entry.key));
    return keys;
}

QList<TextTableRow> detailsTableRows(const QString &table, std::span<const DetailsEntry> entries)
{
    QList<TextTableRow> rows;
    for (const DetailsEntry &entry : entries) {
        const QString key = detailsText(entry.key);
        const auto row = [&](const QString &field, auto member) {
            rows.append({ table, key + QLatin1Char('.') + field, detailsText(entry.ko.*member),
                detailsText(entry.en.*member), detailsText(entry.ja.*member),
                detailsText(entry.zh.*member) });
        };
        row(QStringLiteral("what"), &DetailsTexts::what);
        row(QStringLiteral("recommendedFor"), &DetailsTexts::recommendedFor);
        if (entry.en.caution)
            row(QStringLiteral("caution"), &DetailsTexts::caution);
    }
    return rows;
}

} // namespace kelbrin
