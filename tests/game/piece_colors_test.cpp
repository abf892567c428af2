// The metal family's colours read apart from each other and from the slate board behind them, also for
// players with a colour-vision deficiency (simulated with the Machado, Oliveira and Fernandes 2009
// matrices at full severity).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/common/piece_colors.h"

namespace glintfall {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

// The matrices apply to linear RGB, one row per output channel. Each row sums to 1 within
// rounding, so greys stay grey under every vision and only hues shift. The identity entry sends
// normal vision through the same code.
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB transfer curve for a channel from 0 to 1; a stored 0.5 becomes about 0.214.
// Mixing channels or weighing luminance on the stored values would give wrong results.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> Linear(const gf::Color& c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

std::array<double, 3> Seen(const gf::Color& c, const Matrix& m) {
    const auto l = Linear(c);
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        // Negative coefficients and ones above 1 can push a channel out of range: pure blue under
        // protanopia gives a red of -0.204868, which becomes 0.
        out[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
    }
    return out;
}

// Converts linear RGB to CIELAB by way of XYZ, scaled to the D65 white point. White gives L of 100
// with a and b near 0; black gives L of 0, because f(0) is 16/116.
std::array<double, 3> Lab(const std::array<double, 3>& lin) {
    const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
    const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
    const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(const gf::Color& a, const gf::Color& b, const Matrix& m) {
    const auto la = Lab(Seen(a, m));
    const auto lb = Lab(Seen(b, m));
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

// The WCAG contrast ratio, from 1 for equal luminance to 21 for black on white. Sorting by
// luminance makes the argument order irrelevant.
double Contrast(const gf::Color& a, const gf::Color& b) {
    const auto luminance = [](const gf::Color& c) {
        const auto l = Linear(c);
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(PieceColors, TheMetalHeartReadsApartUnderEveryVision) {
    // The slate of the metal backdrop and of its cell plates.
    const gf::Color slates[] = {gf::Color::Hex(0x3a3f47), gf::Color::Hex(0x4e545d), gf::Color::Hex(0x5c6a80)};
    const gf::Color heart = PieceColor(BlockType::Block8);
    for (const gf::Color& slate : slates) {
        EXPECT_GE(Contrast(heart, slate), 4.5) << "against the slate";
    }
    for (const Vision& vision : kVisions) {
        SCOPED_TRACE(vision.name);
        // Stops before Block8, the heart itself, whose difference from itself would be 0.
        for (int other = 0; other < 7; ++other) {
            EXPECT_GE(Difference(heart, PieceColor(static_cast<BlockType>(other)), vision.m), 25.0)
                << "against Block" << other + 1;
        }
        for (const gf::Color& slate : slates) {
            EXPECT_GE(Difference(heart, slate, vision.m), 40.0) << "against the slate";
        }
    }
}

}  // namespace
}  // namespace glintfall
