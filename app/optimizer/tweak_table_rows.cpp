#include "tweak_table_rows.h"

#include "tweak_catalogue.h"

namespace kelbrin {
namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QList<TextTableRow> optCategoryTableRows()
{
    QList<TextTableRow> rows;
    for (OptCategory category :
        { OptCategory::all, OptCategory::power, OptCategory::memory, OptCategory::input,
            OptCategory::apps, OptCategory::privacy, OptCategory::visual, OptCategory::fix }) {
        rows.append({ QStringLiteral("opt_categories"), optCategoryName(category),
            optCategoryLabel(category, u"ko"), optCategoryLabel(category, u"en"),
            optCategoryLabel(category, u"ja"), optCategoryLabel(category, u"zh") });
    }
    return rows;
}

QList<TextTableRow> tweakCatalogueTableRows()
{
    const QString table = QStringLiteral("tweaks");
    QList<TextTableRow> rows;
    for (const TweakItemPtr &item : buildTweakCatalogue()) {
        rows.append({ table, item->id + QStringLiteral(".title"), item->localizedTitle(u"ko"),
            item->localizedTitle(u"en"), item->localizedTitle(u"ja"),
            item->localizedTitle(u"zh") });
        rows.append({ table, item->id + QStringLiteral(".desc"), item->localizedDescription(u"ko"),
            item->localizedDescription(u"en"), item->localizedDescription(u"ja"),
            item->localizedDescription(u"zh") });
        rows.append({ table, item->id + QStringLiteral(".group"), item->groupTitleKo,
            item->groupTitleEn, item->groupTitleEn, item->groupTitleEn });
        const QString flags = QStringLiteral("group=%1 category=%2 isAction=%3 excludeFromScore=%4")
                                  .arg(item->groupKey, optCategoryText(item->category),
                                      boolText(item->isAction), boolText(item->excludeFromScore));
        rows.append({ table, item->id + QStringLiteral(".flags"), flags, flags, flags, flags });
    }
    return rows;
}

} // namespace kelbrin
