// The network tuner's two records: a machine-wide network tweak and an advanced property of
// the physical network adapters.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <QList>
#include <memory>
#include <optional>

namespace kelbrin {

// One network tweak (TCP, QoS, DNS or game traffic) that is either in force or not.
class NetworkTweakItem
{
public:
    NetworkTweakItem(QString id, QString titleKo, QString titleEn, QString descriptionKo,
        QString descriptionEn, QString group, bool applied = false);

    // Fixed at construction. group is "General" or "Gaming", spelled exactly so.
    const QString id;
    const QString titleKo;
    const QString titleEn;
    const QString descriptionKo;
    const QString descriptionEn;
    const QString group;

    // Whether the tweak is in force: set by the network query and by a successful change.
    bool applied = false;
    // False until the network query has answered for this id (or a change has set
    // `applied`). An unread tweak is shown as unknown, counts for nothing in the score and
    // is never recommended.
    bool stateKnown = false;
    // Set while a recommendation run changes the tweak; its card does not act meanwhile.
    bool isBusy = false;

    // "ja"/"zh": that language's table entry of the id, else English; "en": English; any
    // other code (case-sensitive): Korean.
    QString localizedTitle(QStringView language) const;
    QString localizedDescription(QStringView language) const;
};

// One advanced property of the physical adapters: an on/off property (isToggle) or a choice
// among option labels.
class AdapterPropertyItem
{
public:
    AdapterPropertyItem(QString id, QString titleKo, QString titleEn, QString descriptionKo,
        QString descriptionEn, std::optional<QStringList> optionsKo,
        std::optional<QStringList> optionsEn, bool isToggle, QString currentValue = {},
        bool toggleState = false);

    // Fixed at construction.
    const QString id;
    const QString titleKo;
    const QString titleEn;
    const QString descriptionKo;
    const QString descriptionEn;
    // A choice property's options as Korean labels: the values its dropdown offers and
    // `currentValue` holds. Absent on on/off properties.
    const std::optional<QStringList> optionsKo;
    // The English labels of the same options, index for index; absent where optionsKo is.
    const std::optional<QStringList> optionsEn;
    const bool isToggle;

    // A choice property's Korean option label in force; "" for on/off properties.
    QString currentValue;
    // An on/off property's state: true when its setting is in force on the adapters.
    bool toggleState = false;
    // False until the adapter query has answered for this id (or a change has set the
    // value). An unread property is shown as unknown, counts for nothing in the score and
    // is never recommended.
    bool stateKnown = false;

    // Chosen like NetworkTweakItem's texts; "ja" and "zh" share one table.
    QString localizedTitle(QStringView language) const;
    QString localizedDescription(QStringView language) const;
    // The labels shown for the values of optionsKo: English for "en" when optionsEn holds
    // as many labels, else the Korean ones (Japanese and Chinese included). Absent without
    // options.
    std::optional<QStringList> optionLabels(QStringView language) const;
};

// The lists, cards, engines and recommendations share the same records.
using NetworkTweakItemPtr = std::shared_ptr<NetworkTweakItem>;
using NetworkTweakList = QList<NetworkTweakItemPtr>;
using AdapterPropertyItemPtr = std::shared_ptr<AdapterPropertyItem>;
using AdapterPropertyList = QList<AdapterPropertyItemPtr>;

} // namespace kelbrin
