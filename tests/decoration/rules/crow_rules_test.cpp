#include <gtest/gtest.h>

#include <vector>

#include "decoration/rules/crow_rules.h"

namespace glintfall {
namespace {

TEST(CrowRulesTest, EveryThirdCrowShowsAnAdvertisementAndTheCounterStaysInRange) {
    struct Case {
        int stored;
        int next;
        bool ad;
    };
    // Out-of-range values come from an edited store or an older build; none may skip or repeat an ad forever.
    const std::vector<Case> cases{{0, 1, false}, {1, 2, false}, {2, 0, true}, {3, 0, true}, {-4, 1, false}, {99, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const CrowRules::Payout payout = CrowRules::AfterKnockDown(c.stored);
        EXPECT_EQ(payout.counter, c.next);
        EXPECT_EQ(payout.showAd, c.ad);
    }
}

TEST(CrowRulesTest, TheChanceIsTenScaledDrawsAndAJumpingCrowNeverFalls) {
    EXPECT_FLOAT_EQ(CrowRules::Chance([] { return 0.0f; }), 0.0f);
    EXPECT_NEAR(CrowRules::Chance([] { return 0.999999f; }), 1.1f, 1e-4f);
    // A source that misbehaves is held to [0, 1].
    EXPECT_NEAR(CrowRules::Chance([] { return 5.0f; }), 1.1f, 1e-4f);
    EXPECT_FLOAT_EQ(CrowRules::Chance(nullptr), 0.0f);

    EXPECT_FALSE(CrowRules::KnocksDown(0.59f, false));
    EXPECT_TRUE(CrowRules::KnocksDown(0.6f, false));
    EXPECT_FALSE(CrowRules::KnocksDown(1.1f, true));
}

}  // namespace
}  // namespace glintfall
