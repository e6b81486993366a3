#include "network_table_rows.h"

#include "network_catalogue.h"

namespace kelbrin {
namespace {

QString labelAt(const std::optional<QStringList> &labels, qsizetype index)
{
    return labels && index < labels->size() ? labels->at(index) : QString();
}

} // namespace

QList<TextTableRow> networkTweakTableRows(const NetworkTweakList &tweaks)
{
    const QString table = QStringLiteral("network_tweaks");
    QList<TextTableRow> rows;
    for (const NetworkTweakItemPtr &tweak : tweaks) {
        if (!tweak)
            continue;
        const NetworkTweakItem &t = *tweak;
        rows.append({ table, t.id + QStringLiteral(".title"), t.localizedTitle(u"ko"),
            t.localizedTitle(u"en"), t.localizedTitle(u"ja"), t.localizedTitle(u"zh") });
        rows.append({ table, t.id + QStringLiteral(".desc"), t.localizedDescription(u"ko"),
            t.localizedDescription(u"en"), t.localizedDescription(u"ja"),
            t.localizedDescription(u"zh") });
    }
    return rows;
}

QList<TextTableRow> networkTweakTableRows()
{
    return networkTweakTableRows(buildNetworkTweakCatalogue());
}

QList<TextTableRow> adapterPropertyTableRows(const AdapterPropertyList &properties)
{
    const QString table = QStringLiteral("adapter_properties");
    QList<TextTableRow> rows;
    for (const AdapterPropertyItemPtr &property : properties) {
        if (!property)
            continue;
        const AdapterPropertyItem &p = *property;
        rows.append({ table, p.id + QStringLiteral(".title"), p.localizedTitle(u"ko"),
            p.localizedTitle(u"en"), p.localizedTitle(u"ja"), p.localizedTitle(u"zh") });
        rows.append({ table, p.id + QStringLiteral(".desc"), p.localizedDescription(u"ko"),
            p.localizedDescription(u"en"), p.localizedDescription(u"ja"),
            p.localizedDescription(u"zh") });
        if (!p.optionsKo)
            continue;
        const auto ko = p.optionLabels(u"ko");
        const auto en = p.optionLabels(u"en");
        const auto ja = p.optionLabels(u"ja");
        const auto zh = p.optionLabels(u"zh");
        for (qsizetype i = 0; i < p.optionsKo->size(); ++i) {
            rows.append({ table, p.id + QStringLiteral(".option.") + QString::number(i),
                labelAt(ko, i), labelAt(en, i), labelAt(ja, i), labelAt(zh, i) });
        }
    }
    return rows;
}

QList<TextTableRow> adapterPropertyTableRows()
{
    return adapterPropertyTableRows(buildAdapterPropertyCatalogue());
}

} // namespace kelbrin
