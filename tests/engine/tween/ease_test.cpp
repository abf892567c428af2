/*
 * Checks the easing functions against a table that gives a curve's value halfway and whether it
 * leaves 0..1 between its ends. One test samples the curves for end values, clamping and
 * overshoot, another checks that a chosen group never decreases, and the last turns curves into
 * names and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/ease.h"

namespace gf {
namespace {

struct EaseCase {
    Ease ease;
    float half;        // value at t = 0.5 (NaN: not checked)
    bool overshoots;   // leaves 0..1 somewhere inside
};

// Halfway values of the power curves follow from the exponent: InCubic gives 0.5^3 = 0.125 and
// OutCubic gives 1 - 0.125 = 0.875.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.5f, false},     {Ease::InSine, NAN, false},      {Ease::OutSine, NAN, false},
    {Ease::InOutSine, 0.5f, false},  {Ease::InQuad, 0.25f, false},    {Ease::OutQuad, 0.75f, false},
    {Ease::InOutQuad, 0.5f, false},  {Ease::InCubic, 0.125f, false},  {Ease::OutCubic, 0.875f, false},
    {Ease::InOutCubic, 0.5f, false}, {Ease::InQuart, 0.0625f, false}, {Ease::OutQuart, 0.9375f, false},
    {Ease::InOutQuart, 0.5f, false}, {Ease::InExpo, NAN, false},      {Ease::OutExpo, NAN, false},
    {Ease::InOutExpo, 0.5f, false},  {Ease::InBack, NAN, true},       {Ease::OutBack, NAN, true},
    {Ease::InOutBack, 0.5f, true},   {Ease::InBounce, NAN, false},    {Ease::OutBounce, NAN, false},
    {Ease::InOutBounce, 0.5f, false}, {Ease::InElastic, NAN, true},   {Ease::OutElastic, NAN, true},
    {Ease::InOutElastic, 0.5f, true}, {Ease::SmoothStep, 0.5f, false},
};

TEST(EaseTest, EveryCurveLandsExactlyOnItsEndsAndIsClampedOutside) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // The comparison is exact on purpose. The usual exponential formula gives 2^-10 and not 0
        // at the start, so such a curve needs its ends handled separately.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
        if (!std::isnan(c.half)) {
            EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-4f);
        }
        bool outside = false;
        for (int i = 1; i < 100; ++i) {
            const float v = EvaluateEase(c.ease, i / 100.0f);
            // The small margin keeps rounding from counting as overshoot.
            outside = outside || v < -1e-6f || v > 1.0f + 1e-6f;
        }
        EXPECT_EQ(outside, c.overshoots);
    }
}

TEST(EaseTest, SteadyCurvesNeverTurnBack) {
    // Back, elastic and bounce curves reverse direction by nature, so they are not in this list.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::SmoothStep, Ease::InSine, Ease::OutSine, Ease::OutExpo}) {
        SCOPED_TRACE(std::string(EaseName(e)));
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = EvaluateEase(e, i / 100.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(EaseTest, NamesRoundTrip) {
    // An unknown name gives an empty optional, which never equals a curve, so a missing name fails
    // here too.
    for (const auto& c : kCases) EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
    EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

}  // namespace
}  // namespace gf
