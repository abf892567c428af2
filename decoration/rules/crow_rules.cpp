/*
 * Turns random draws into a crow's chance and steps the stored counter that decides when an
 * advertisement is due.
 */
#include "decoration/rules/crow_rules.h"

#include <algorithm>

namespace glintfall {

float CrowRules::Chance(const Draw& draw) {
    float sum = 0.0f;
    for (int i = 0; i < kDraws; ++i) sum += std::clamp(draw ? draw() : 0.0f, 0.0f, 1.0f) * kDrawScale;
    return sum;
}

CrowRules::Payout CrowRules::AfterKnockDown(int counter) {
    // Stored 0 gives 1, 1 gives 2, and 2 resets to 0 with the ad.
    const int next = std::clamp(counter, 0, kCrowsPerAd - 1) + 1;
    if (next >= kCrowsPerAd) return {0, true};
    return {next, false};
}

}  // namespace glintfall
