#include "tweak_table_rows.h"

#include "tweak_item.h"

namespace kelbrin {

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

} // namespace kelbrin
