/*
 * Computes a 0 to 100 score for tweaks, network settings and services, and their mean. Each area
 * counts or weighs its items, divides, and passes the quotient through roundScore, which does the
 * clamping; the raw value may therefore exceed 100. Empty lists score 100. The functions keep no
 * state, so they can be called in any order.
 */
#include "scores.h"

#include <cmath>

namespace kelbrin {

int roundScore(double value)
{
    const double rounded = std::round(value); // halves away from zero
    // The negated comparison also sends NaN to 0. Both bounds are tested before the cast, because
    // converting an out-of-range double to int is undefined.
    if (!(rounded > 0.0))
        return 0;
    return rounded >= 100.0 ? 100 : int(rounded);
}

bool isScoreEligible(const TweakItem &item)
{
    return !item.isAction && !item.excludeFromScore && !item.isLowSpecDisabled;
}

bool isItemApplied(const TweakItem &item)
{
    return item.isApplied;
}

bool isAdapterPropertyOptimal(const AdapterPropertyItem &item)
{
    if (!item.stateKnown)
        return false;
    if (item.isToggle)
        return item.toggleState;
    const QString &value = item.currentValue;
    // For this id and the next, having read any value is enough; other non-toggle ids need a label
    // meaning disabled.
    if (item.id == u"max_speed")
        return !value.isEmpty();
    if (item.id == u"wol_shutdown_speed")
        return !value.isEmpty(); // "속도", "Not Speed Down" or any other label
    return value == u"사용 안 함" || value.contains(u"Disabled") || value.contains(u"비활성");
}

int tweakScore(const TweakList &tweaks)
{
    int eligible = 0;
    int applied = 0;
    for (const TweakItemPtr &item : tweaks) {
        if (!isScoreEligible(*item))
            continue;
        ++eligible;
        if (isItemApplied(*item))
            ++applied;
    }
    if (eligible == 0)
        return 100;
    // With 14 eligible and 5 applied the divisor is 10 and the score 50.
    const int divisor = eligible - kTweakScoreThreshold > 1 ? eligible - 4 : 1;
    return roundScore(double(applied) / divisor * 100.0);
}

int networkScore(const NetworkTweakList &tweaks, const AdapterPropertyList &properties)
{
    int optimal = 0;
    for (const NetworkTweakItemPtr &tweak : tweaks)
        if (tweak->applied)
            ++optimal;
    for (const AdapterPropertyItemPtr &property : properties)
        if (isAdapterPropertyOptimal(*property))
            ++optimal;
    const int total = int(tweaks.size() + properties.size());
    if (total == 0)
        return 100;
    // With 15 entries and 9 optimal, 9 / 12 gives 75.
    const int divisor = total - kNetworkScoreThreshold > 1 ? total - 3 : 1;
    return roundScore(double(optimal) / divisor * 100.0);
}

int servicesScore(const ServiceList &services)
{
    if (services.empty())
        return 100;
    int sum = 0;
    for (const ServiceItemPtr &service : services) {
        if (!service->stateKnown)
            continue;
        if (service->startType == ServiceStartType::disabled) {
            switch (service->category) {
            case ServiceCategory::general:
                sum += 8;
                break;
            case ServiceCategory::caution:
            case ServiceCategory::enterprise:
                sum += 3;
                break;
            case ServiceCategory::security:
                sum += 1;
                break;
            }
        } else if (service->startType == ServiceStartType::demand) {
            sum += 1;
        }
    }
    // It takes about 300 points for a full score: ten disabled general services and four on demand
    // give 84, so 28.
    return roundScore(sum / 3.0);
}

int overallScore(int tweak, int network, int services)
{
    return roundScore((tweak + network + services) / 3.0);
}

} // namespace kelbrin
