/*
 * Turns linear tween progress into eased progress and maps curves to and from their names.
 * EvaluateEase settles the ends itself and passes only values strictly between 0 and 1 to Curve,
 * so the formulas need not be exact at the limits. A new curve needs an enum value, a case in
 * Curve and a row in kNames.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace gf {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// The in-out variant squeezes each swing into half the time, so it uses a larger overshoot
// constant, about 2.595.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, each shifted to its own low point. Neighbours meet at 1: at t
// = 1/d the first gives 7.5625 / 2.75² = 1, and the second gives 0.25 + 0.75 = 1. The low points
// 0.75, 0.9375 and 0.984375 make every bounce shallower than the last.
float OutBounceCurve(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The In curves start slowly and the Out curves mirror them as 1 - In(1 - t). The InOut curves run
// a half-size In up to t = 0.5 and a half-size Out after it, and both halves meet at 0.5.
// InOutQuad gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        // Negative until t reaches kBack / (kBack + 1), about 0.63, which is the pull back before
        // the move.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) * 0.5f;
        // The Out bounce run backwards and upside down, so all bounces share one set of constants.
        case Ease::InBounce: return 1.0f - OutBounceCurve(1.0f - t);
        case Ease::OutBounce: return OutBounceCurve(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounceCurve(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounceCurve(2.0f * t - 1.0f)) * 0.5f;
        case Ease::InElastic: {
            // One full swing takes 0.3 of the progress. The shift of 10.75 puts the sine at -1
            // when t = 1, so the curve arrives at 1.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            // A swing takes 0.225 of the progress here. At t = 0.5 the sine is -1, so both
            // branches give 0.5 and join without a jump.
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
        }
        case Ease::SmoothStep: return t * t * (3.0f - 2.0f * t);
    }
    // Reached only by a value that is not a listed Ease, such as one cast from a stray integer; it
    // then acts as Linear.
    return t;
}

// The array size must grow with the enum. A curve without a row would still ease correctly, but
// EaseName would report it as "Linear".
constexpr std::array<std::pair<Ease, std::string_view>, 26> kNames{{
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::SmoothStep, "SmoothStep"},
}};

}  // namespace

// The negated test also catches NaN, which fails every comparison, so it yields 0 instead of
// spreading through the tween.
float EvaluateEase(Ease ease, float t) {
    // Pinned ends: the exponential and elastic formulas miss 0 and 1 by a hair, and a tween must land exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames)
        if (e == ease) return name;
    return "Linear";
}

// The match is exact, including case: "inquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace gf
