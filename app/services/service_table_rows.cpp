#include "service_table_rows.h"

#include "service_catalogue.h"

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

} // namespace kelbrin
