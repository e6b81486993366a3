/*
 * Turns unapplied tweaks, services not yet disabled and general network tweaks into one list of
 * proposals, and words the messages shown while they are applied. buildRecommendations filters
 * each area's list with its own predicate and wraps the survivors through the matching factory. A
 * proposal keeps a shared pointer to its list item, so the text lookups can ask that item and use
 * the stored Korean and English copies otherwise. Nothing here changes an item.
 */
#include "recommendation.h"

#include "texts/ui_texts.h"

namespace kelbrin {

namespace {

QString byLanguage(QStringView language, const QString &ko, const QString &en)
{
    return language == u"en" ? en : ko;
}

// get_if yields null when the variant holds another kind, so callers get an empty pointer instead
// of an exception. The returned copy shares ownership with the source.
template <typename Item> std::shared_ptr<Item> sourceOf(const RecommendationSource &source)
{
    const auto *item = std::get_if<std::shared_ptr<Item>>(&source);
    return item ? *item : nullptr;
}

} // namespace

QString Recommendation::localizedTitle(QStringView language) const
{
    if (const TweakItemPtr item = tweak())
        return item->localizedTitle(language);
    if (const NetworkTweakItemPtr item = networkTweak())
        return item->localizedTitle(language);
    return byLanguage(language, titleKo, titleEn);
}

QString Recommendation::localizedDescription(QStringView language) const
{
    if (const TweakItemPtr item = tweak())
        return item->localizedDescription(language);
    if (const ServiceItemPtr item = service())
        return item->localizedDescription(language);
    if (const NetworkTweakItemPtr item = networkTweak())
        return item->localizedDescription(language);
    // Reached only when the pointer held in source is null, since the three branches above cover
    // the variant's kinds.
    return byLanguage(language, descKo, descEn);
}

TweakItemPtr Recommendation::tweak() const
{
    return sourceOf<TweakItem>(source);
}

ServiceItemPtr Recommendation::service() const
{
    return sourceOf<ServiceItem>(source);
}

NetworkTweakItemPtr Recommendation::networkTweak() const
{
    return sourceOf<NetworkTweakItem>(source);
}

// Aggregate initialisation: the values must stay in the field order of Recommendation. The item is
// dereferenced unchecked, so it must not be null. The prefix keeps the keys of the three areas
// apart even when their ids are equal.
Recommendation Recommendation::fromTweak(const TweakItemPtr &item)
{
    return { QStringLiteral("opt_") + item->id, item->titleKo, item->titleEn, item->descKo,
        item->descEn, RecommendationType::optimizer, item, QStringLiteral("speed") };
}

Recommendation Recommendation::fromService(const ServiceItemPtr &item)
{
    return { QStringLiteral("svc_") + item->serviceName, item->displayNameKo, item->displayNameEn,
        item->descriptionKo, item->descriptionEn, RecommendationType::service, item,
        QStringLiteral("design_services") };
}

Recommendation Recommendation::fromNetworkTweak(const NetworkTweakItemPtr &item)
{
    return { QStringLiteral("net_") + item->id, item->titleKo, item->titleEn, item->descriptionKo,
        item->descriptionEn, RecommendationType::network, item, QStringLiteral("wifi_tethering") };
}

// The first three conditions repeat isScoreEligible in scores.cpp; change both together, or the
// list would offer tweaks that do not move the score.
bool isRecommendedTweak(const TweakItem &item)
{
    return !item.isAction && !item.excludeFromScore && !item.isLowSpecDisabled && !item.isApplied;
}

// A service set to demand start is still proposed, since only the disabled start type ends the
// proposal. Caution and security services are left out even though disabling them adds to the
// score.
bool isRecommendedService(const ServiceItem &item)
{
    const bool category
        = item.category == ServiceCategory::general || item.category == ServiceCategory::enterprise;
    return category && item.stateKnown && item.startType != ServiceStartType::disabled;
}

bool isRecommendedNetworkTweak(const NetworkTweakItem &item)
{
    return item.group == u"General" && item.stateKnown && !item.applied;
}

RecommendationList buildRecommendations(const TweakList &tweaks, int tweakScore,
    const ServiceList &services, int servicesScore, const NetworkTweakList &networkTweaks,
    int networkScore)
{
    RecommendationList list;
    // A full score can be reached with items left over: with 14 eligible tweaks and 10 applied,
    // tweakScore divides by 10 and gives 100, so the remaining four are not proposed.
    if (tweakScore < 100) {
        for (const TweakItemPtr &item : tweaks)
            if (isRecommendedTweak(*item))
                list << Recommendation::fromTweak(item);
    }
    if (servicesScore < 100) {
        for (const ServiceItemPtr &item : services)
            if (isRecommendedService(*item))
                list << Recommendation::fromService(item);
    }
    if (networkScore < 100) {
        for (const NetworkTweakItemPtr &item : networkTweaks)
            if (isRecommendedNetworkTweak(*item))
                list << Recommendation::fromNetworkTweak(item);
    }
    return list;
}

QString allRecommendationsAppliedText(QStringView language)
{
    return language == u"ko" ? QStringLiteral("이미 모든 추천 최적화가 적용되어 있습니다.")
                             : QStringLiteral("All recommendations are already applied.");
}

QString applyingRecommendationText(QStringView language, const QString &title)
{
    return language == u"ko" ? title + QStringLiteral(" 적용 중...")
                             : QStringLiteral("Applying ") + title + QStringLiteral("...");
}

QString recommendationFailedText(QStringView language, const QString &title)
{
    return language == u"ko" ? title + QStringLiteral(" 적용에 실패했습니다.")
                             : QStringLiteral("Failed to apply ") + title + QStringLiteral(".");
}

QString recommendationRunSummary(
    RecommendationRun run, int succeeded, const QStringList &failedTitles, QStringView language)
{
    const bool all = run == RecommendationRun::all;
    const bool korean = language == u"ko";
    // This text comes from the UI table through translate, which is not given the language
    // argument; the branches below follow the argument.
    if (failedTitles.isEmpty())
        return all ? translate("home_opt_completed") : translate("home_recommendation_applied");
    if (succeeded == 0) {
        if (!korean)
            return QStringLiteral("Failed to apply optimizations.");
        return all ? QStringLiteral("최적화 적용에 실패했습니다.")
                   : QStringLiteral("설정 적용에 실패했습니다.");
    }
    const QString failed = QString::number(failedTitles.size());
    if (!korean) {
        const QString middle = all ? QStringLiteral(" completed (") : QStringLiteral(" applied (");
        return QString::number(succeeded) + middle + failed + QStringLiteral(" failed)");
    }
    // For a full run with 5 successes and the failures A, B and C this gives "5개 완료 (3개 실패: A, B
    // 외)", where 외 marks that further titles were cut. With two failures it is left out.
    const QString middle = all ? QStringLiteral("개 완료 (") : QStringLiteral("개 적용 완료 (");
    return QString::number(succeeded) + middle + failed + QStringLiteral("개 실패: ")
        + failedTitles.mid(0, 2).join(QStringLiteral(", "))
        + (failedTitles.size() >= 3 ? QStringLiteral(" 외") : QString()) + QStringLiteral(")");
}

QString recommendationCounterText(QStringView language, int selected, int total)
{
    const QString counts
        = QString::number(selected) + QStringLiteral(" / ") + QString::number(total);
    return language == u"ko" ? QStringLiteral("선택됨: ") + counts + QStringLiteral("개")
                             : QStringLiteral("Selected: ") + counts;
}

} // namespace kelbrin
