// One entry of the tweak catalogue and the categories the optimizer page filters by.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace kelbrin {

// Declaration order is the order of the page's category chips.
enum class OptCategory { all, power, memory, input, apps, privacy, visual, fix };

// "OptCategory." followed by the value's name, e.g. "OptCategory.visual".
QString optCategoryText(OptCategory category);
// The value's name alone ("visual"), the key of its label row.
QString optCategoryName(OptCategory category);
// The category's label: Korean, Japanese or Chinese for "ko", "ja", "zh", English otherwise.
QString optCategoryLabel(OptCategory category, QStringView language);

// The two constant flags of an entry, given by name: TweakFlags{.isAction = true}.
struct TweakFlags {
    bool isAction = false; // one-shot action: Run button, never scored or recommended
    bool excludeFromScore = false; // left out of the tweak score and the recommendations
};

class TweakItem
{
public:
    TweakItem(QString id, QString titleKo, QString titleEn, QString descKo, QString descEn,
        OptCategory category, QString groupKey, QString groupTitleKo, QString groupTitleEn,
        TweakFlags flags = {});

    // Fixed at construction.
    const QString id;
    const QString titleKo;
    const QString titleEn;
    const QString descKo;
    const QString descEn;
    const OptCategory category;
    const QString groupKey;
    const QString groupTitleKo;
    const QString groupTitleEn;
    const bool isAction;
    const bool excludeFromScore;

    // Kept by the optimizer on the UI thread.
    bool isApplied = false;
    bool isBusy = false;
    bool isLowSpecDisabled = false;
    std::optional<QString> lowSpecReasonKo;
    std::optional<QString> lowSpecReasonOther;

    // The title in a language code; "ja"/"zh" from their maps or English, "en" English,
    // any other code Korean.
    QString localizedTitle(QStringView language) const;
    // The description chosen like the title, with the low-end machine note appended while the
    // entry is disabled for low specifications.
    QString localizedDescription(QStringView language) const;
};

// Cards, filters and recommendations share the records of the stored list.
using TweakItemPtr = std::shared_ptr<TweakItem>;
using TweakList = QList<TweakItemPtr>;

} // namespace kelbrin
