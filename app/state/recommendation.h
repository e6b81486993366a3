// A proposed change: a tweak not applied yet, a service that can be disabled, or a general
// network tweak not applied yet. Built anew from the main window state's lists on every
// request; its source is the very item of the list, so applying it changes that item.
#pragma once

#include "network/network_items.h"
#include "optimizer/tweak_item.h"
#include "services/service_item.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <variant>

namespace kelbrin {

enum class RecommendationType { optimizer, service, network };

using RecommendationSource = std::variant<TweakItemPtr, ServiceItemPtr, NetworkTweakItemPtr>;

struct Recommendation {
    QString key; // "opt_" + tweak id, "svc_" + service name, "net_" + network tweak id
    QString titleKo;
    QString titleEn;
    QString descKo;
    QString descEn;
    RecommendationType type = RecommendationType::optimizer;
    RecommendationSource source;
    QString icon; // a name of the icon font

    // The source item's own texts; a service has no translated title of its own, so its
    // title is English for "en" and Korean for every other language.
    QString localizedTitle(QStringView language) const;
    QString localizedDescription(QStringView language) const;

    TweakItemPtr tweak() const;
    ServiceItemPtr service() const;
    NetworkTweakItemPtr networkTweak() const;

    static Recommendation fromTweak(const TweakItemPtr &item);
    static Recommendation fromService(const ServiceItemPtr &item);
    static Recommendation fromNetworkTweak(const NetworkTweakItemPtr &item);
};

using RecommendationList = QList<Recommendation>;

// Whether each area's items are recommended: a tweak that counts for the score and is not
// applied; a general or enterprise service whose state is known and that is not disabled; a
// "General" network tweak whose state is known and that is not applied.
bool isRecommendedTweak(const TweakItem &item);
bool isRecommendedService(const ServiceItem &item);
bool isRecommendedNetworkTweak(const NetworkTweakItem &item);

// The pending recommendations of the three lists: tweaks, then services, then network tweaks,
// each in list order; an area whose score is 100 contributes nothing.
RecommendationList buildRecommendations(const TweakList &tweaks, int tweakScore,
    const ServiceList &services, int servicesScore, const NetworkTweakList &networkTweaks,
    int networkScore);

// The texts of the recommendation runs. Outside the UI table they are Korean for "ko" and
// English for every other language.
enum class RecommendationRun { all, selected };
QString allRecommendationsAppliedText(QStringView language);
QString applyingRecommendationText(QStringView language, const QString &title);
QString recommendationFailedText(QStringView language, const QString &title);
// The toast at the end of a bulk run: success, all failed, or the counts with (in Korean) the
// first two failed titles.
QString recommendationRunSummary(
    RecommendationRun run, int succeeded, const QStringList &failedTitles, QStringView language);
// The dialog's counter: "Selected: 3 / 7".
QString recommendationCounterText(QStringView language, int selected, int total);

} // namespace kelbrin
