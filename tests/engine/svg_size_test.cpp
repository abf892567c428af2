/*
 * Runs ParseSvgSize over a table of small documents and checks whether a size is found and, if so,
 * which one.
 */
#include <gtest/gtest.h>

#include "engine/render/svg_size.h"

namespace gf {
namespace {

// A lone width takes its height from the viewBox aspect: 60 * 20 / 30 = 40. Units convert at 96
// pixels to the inch, so 72pt and 1in both give 96. Percent sizes fall back to the viewBox.
TEST(SvgSize, DeclaredSizeOrViewBox) {
    struct Case {
        const char* document;
        bool found;
        Vec2 size;
    } cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'/>", true, {100, 50}},
        {"<?xml version='1.0'?>\n<svg width=\"64px\" height=\"32px\" viewBox=\"0 0 10 10\">", true, {64, 32}},
        {"<svg viewBox='0 0 30 20'>", true, {30, 20}},
        {"<svg viewBox='-5,-5,40,10'>", true, {40, 10}},
        {"<svg width='60' viewBox='0 0 30 20'>", true, {60, 40}},
        {"<svg width='72pt' height='1in'>", true, {96, 96}},
        {"<svg width='100%' height='100%' viewBox='0 0 8 4'>", true, {8, 4}},
        {"<svg stroke-width='3' height='10' width='20'>", true, {20, 10}},
        {"<svgx width='5' height='5'><svg width='7' height='9'>", true, {7, 9}},
        {"<svg>", false, {}},
        {"<svg width='0' height='0'>", false, {}},
        {"<svg viewBox='0 0 abc 5'>", false, {}},
        {"<rect width='5' height='5'/>", false, {}},
        {"<svg width='5' height='5'", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<Vec2> size = ParseSvgSize(c.document);
        ASSERT_EQ(size.has_value(), c.found) << c.document;
        // The optional is empty for these cases, so the reads below must not be reached.
        if (!c.found) continue;
        EXPECT_NEAR(size->x, c.size.x, 1e-3f) << c.document;
        EXPECT_NEAR(size->y, c.size.y, 1e-3f) << c.document;
    }
}

}  // namespace
}  // namespace gf
