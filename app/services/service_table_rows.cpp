/*
 * Flattens the service texts into rows of a table name, a key and four cells in the order Korean,
 * English, Japanese, Chinese. The "services" rows go through ServiceItem's localized getters, so
 * their cells include the fallback texts. The "service_translations" rows read the two translation
 * tables directly, so a gap there stays visible as an empty cell.
 */
#include "service_table_rows.h"

#include "service_catalogue.h"
#include "service_translations.h"
#include "texts/translation_tables.h"

namespace kelbrin {

QList<TextTableRow> serviceTableRows(const ServiceList &services)
{
    const QString table = QStringLiteral("services");
    QList<TextTableRow> rows;
    for (const ServiceItemPtr &service : services) {
        // A null entry adds no rows; the others add three each.
        if (!service)
            continue;
        const ServiceItem &s = *service;
        rows.append({ table, s.serviceName + QStringLiteral(".name"), s.localizedName(u"ko"),
            s.localizedName(u"en"), s.localizedName(u"ja"), s.localizedName(u"zh") });
        rows.append({ table, s.serviceName + QStringLiteral(".desc"), s.localizedDescription(u"ko"),
            s.localizedDescription(u"en"), s.localizedDescription(u"ja"),
            s.localizedDescription(u"zh") });
        rows.append({ table, s.serviceName + QStringLiteral(".note"), s.localizedNote(u"ko"),
            s.localizedNote(u"en"), s.localizedNote(u"ja"), s.localizedNote(u"zh") });
    }
    return rows;
}

QList<TextTableRow> serviceTableRows()
{
    return serviceTableRows(buildServiceCatalogue());
}

QList<TextTableRow> serviceTranslationTableRows()
{
    const QString table = QStringLiteral("service_translations");
    QList<TextTableRow> rows;
    // The Japanese table decides which services get rows; one found only in the Chinese table
    // would not appear.
    for (const ServiceTranslation &ja : serviceTranslationsJa()) {
        const QString name = fromTableText(ja.serviceName);
        // Matched by service name, not by position, so the two tables need not share an order.
        const ServiceTranslation *zh
            = findTranslation(serviceTranslationsZh(), &ServiceTranslation::serviceName, name);
        for (const auto &[suffix, field] : { std::pair { u".name", &ServiceTranslation::name },
                 std::pair { u".desc", &ServiceTranslation::desc },
                 std::pair { u".note", &ServiceTranslation::note } })
            rows.append({ table, name + QString::fromUtf16(suffix), {}, {},
                fromTableText(ja.*field), zh ? fromTableText(zh->*field) : QString() });
    }
    return rows;
}

} // namespace kelbrin
