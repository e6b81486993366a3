#include "service_table_rows.h"

#include "service_catalogue.h"
#include "service_translations.h"

namespace kelbrin {

QList<TextTableRow> serviceTableRows(const ServiceList &services)
{
    const QString table = QStringLiteral("services");
    QList<TextTableRow> rows;
    for (const ServiceItemPtr &service : services) {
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
    const auto text = [](std::u16string_view view) {
        return QString::fromUtf16(view.data(), qsizetype(view.size()));
    };
    QList<TextTableRow> rows;
    for (const ServiceTranslation &ja : serviceTranslationsJa()) {
        const ServiceTranslation *zh = nullptr;
        for (const ServiceTranslation &entry : serviceTranslationsZh())
            if (entry.serviceName == ja.serviceName)
                zh = &entry;
        const QString name = text(ja.serviceName);
        rows.append({table, name + QStringLiteral(".name"), {}, {}, text(ja.name), zh ? text(zh->name) : QString()});
        rows.append({table, name + QStringLiteral(".desc"), {}, {}, text(ja.desc), zh ? text(zh->desc) : QString()});
        rows.append({table, name + QStringLiteral(".note"), {}, {}, text(ja.note), zh ? text(zh->note) : QString()});
    }
    return rows;
}

} // namespace kelbrin
