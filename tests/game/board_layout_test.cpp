#include <gtest/gtest.h>

#include "game/scenes/board_layout.h"

namespace glintfall {
namespace {

BoardGeometry Geometry(int width, int height) {
    BoardGeometry g;
    g.width = width;
    g.height = height;
    g.blockWidth = 1.28f;
    g.blockHeight = 1.28f;
    g.horizontalSpacing = 0.05f;
    g.verticalSpacing = 0.05f;
    return g;
}

TEST(BoardLayoutTest, SingleCellSitsOnTheBoardCentre) {
    const auto positions = CellPositions(Geometry(1, 1), -0.75f);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0].x, 0.0f);
    EXPECT_FLOAT_EQ(positions[0].y, -0.75f);
}

TEST(BoardLayoutTest, CellsAreRowMajorFromTheTopLeftAndCentred) {
    const BoardGeometry g = Geometry(3, 2);
    const auto positions = CellPositions(g, 2.0f);
    ASSERT_EQ(positions.size(), 6u);
    const float step = 1.33f;
    // Top-left first, rows downwards.
    EXPECT_FLOAT_EQ(positions[0].x, -step);
    EXPECT_FLOAT_EQ(positions[0].y, 2.0f + step * 0.5f);
    EXPECT_FLOAT_EQ(positions[2].x, step);
    EXPECT_FLOAT_EQ(positions[5].x, step);
    EXPECT_FLOAT_EQ(positions[5].y, 2.0f - step * 0.5f);
    // The middle of the outermost cells is the board centre.
    EXPECT_NEAR((positions[0].x + positions[5].x) * 0.5f, 0.0f, 1e-5f);
    EXPECT_NEAR((positions[0].y + positions[5].y) * 0.5f, 2.0f, 1e-5f);
}

// The whole board, with three quarters of a piece of margin, must be inside the camera's view.
TEST(BoardLayoutTest, CameraShowsTheWholeBoard) {
    struct Case {
        const char* name;
        int width, height;
        float screenWidth, screenHeight;
        bool heightDecides;
    };
    const Case cases[] = {
        {"square board, portrait screen", 9, 9, 720, 1280, false},
        // Narrower than square but still wider than the screen: the width must still fit.
        {"9x11 board, portrait screen", 9, 11, 720, 1280, false},
        {"tall board, portrait screen", 3, 12, 720, 1280, true},
        {"square board, landscape screen", 8, 8, 1280, 720, true},
        {"very wide board, landscape screen", 20, 3, 1280, 720, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardGeometry g = Geometry(c.width, c.height);
        const float half = FitCameraHalfHeight(g, c.screenWidth, c.screenHeight);
        const float boardWidth = g.SpanX() + 1.5f * g.blockWidth;
        const float boardHeight = g.SpanY() + 1.5f * g.blockHeight;
        const float visibleHeight = 2.0f * half;
        const float visibleWidth = visibleHeight * c.screenWidth / c.screenHeight;
        EXPECT_GE(visibleHeight + 1e-4f, boardHeight);
        EXPECT_GE(visibleWidth + 1e-4f, boardWidth);
        // The deciding side fills the view (up to the status bar allowance), so the board is not tiny.
        if (c.heightDecides) {
            EXPECT_FLOAT_EQ(half, boardHeight * 0.5f);
        } else {
            EXPECT_NEAR(visibleWidth, boardWidth * (c.screenHeight + 30.0f) / c.screenHeight, 1e-3f);
        }
    }
}

TEST(BoardLayoutTest, LimitText) {
    struct Case {
        LimitType type;
        int limit;
        const char* text;
    };
    const Case cases[] = {
        {LimitType::Moves, 20, "20"}, {LimitType::Moves, 0, "0"},  {LimitType::Time, 90, "01:30"},
        {LimitType::Time, 89, "01:29"}, {LimitType::Time, 5, "00:05"}, {LimitType::Time, 0, "00:00"},
        {LimitType::Time, 3600, "60:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLimit(c.type, c.limit), c.text) << c.limit;
    }
}

}  // namespace
}  // namespace glintfall
