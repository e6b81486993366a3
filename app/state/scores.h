// The per-area scores and their mean, computed from the lists each time they are shown.
// An item whose state no probe has read yet counts as neither applied nor optimal, so a
// machine whose probes fail never reads as optimised.
#pragma once

#include "network/network_items.h"
#include "optimizer/tweak_item.h"
#include "services/service_item.h"

namespace kelbrin {

// A list counts with the reduced divisor (size minus 4, minus 3) only when its size exceeds
// its threshold by more than 1.
inline constexpr int kTweakScoreThreshold = 10;
inline constexpr int kNetworkScoreThreshold = 6;

// The nearest integer, halves away from zero, clamped to 0..100.
int roundScore(double value);

bool isScoreEligible(const TweakItem &item);
bool isItemApplied(const TweakItem &item);
bool isAdapterPropertyOptimal(const AdapterPropertyItem &item);

int tweakScore(const TweakList &tweaks);
int networkScore(const NetworkTweakList &tweaks, const AdapterPropertyList &properties);
int servicesScore(const ServiceList &services);
int overallScore(int tweak, int network, int services);

} // namespace kelbrin
