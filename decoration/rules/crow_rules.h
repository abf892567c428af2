#pragma once

#include <functional>

namespace glintfall {

// The crow's odds and its advertising counter, apart from the animation.
struct CrowRules {
    // A uniform draw in [0, 1).
    using Draw = std::function<float()>;

    static constexpr int kDraws = 10;
    static constexpr float kDrawScale = 0.11f;
    static constexpr float kJumpBelow = 0.6f;
    static constexpr int kCoinsPerCrow = 5;
    static constexpr int kCrowsPerAd = 3;
    static constexpr const char* kCounterKey = "CrowCounterKeyx";

    // The sum of ten draws, each scaled to [0, 0.11).
    static float Chance(const Draw& draw);
    // A tap on a jumping crow never knocks it down, whatever the chance.
    static bool KnocksDown(float chance, bool jumping) { return !jumping && chance >= kJumpBelow; }

    struct Payout {
        int counter = 0;  // the counter to store
        bool showAd = false;
    };
    // After one more crow down with `counter` stored before it. A stored value out of range (edited,
    // or from an older build) counts as the last before an advertisement.
    static Payout AfterKnockDown(int counter);
};

}  // namespace glintfall
