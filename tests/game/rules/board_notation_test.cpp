/*
 * Pins down the text notation in which the rules tests write their boards: what each cell symbol
 * parses to, how a board is written back, which message a malformed text gives, and when a board
 * can become level tiles.
 */
#include <gtest/gtest.h>

#include "game/rules/board_notation.h"

namespace glintfall {
namespace {

TEST(BoardNotation, ReadsEveryKindOfCell) {
    const auto board = ParseBoard("R G B Y P O W K / c9 c24 . _ S o * H~\nV D C .~ c1 R R R");
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->Width(), 8);
    EXPECT_EQ(board->Height(), 3);
    EXPECT_TRUE(board->At(7, 0).IsBlock(BlockType::Block8));
    EXPECT_TRUE(board->At(0, 1).IsBlock(BlockType::Block9));
    EXPECT_TRUE(board->At(1, 1).IsBlock(BlockType::Block24));
    EXPECT_TRUE(board->At(2, 1).IsEmpty());
    // An underscore is a piece of type Empty, a hole in the board, while a dot is a cell with no
    // piece at all.
    EXPECT_TRUE(board->At(3, 1).IsBlock(BlockType::Empty));
    EXPECT_TRUE(board->At(6, 1).IsBlock(BlockType::Collectable));
    EXPECT_TRUE(board->At(6, 1).isCollect);
    EXPECT_TRUE(board->At(7, 1).IsBooster(BoosterType::HorizontalBomb));
    EXPECT_TRUE(board->HasIce(board->Index(7, 1)));
    EXPECT_TRUE(board->At(2, 2).IsBooster(BoosterType::ColorBomb));
    EXPECT_TRUE(board->At(3, 2).IsEmpty());
    EXPECT_TRUE(board->HasIce(board->Index(3, 2)));
    // Writing back gives one standard form: the line break becomes a slash and c1 becomes R, so
    // two spellings of a board compare equal once formatted.
    EXPECT_EQ(FormatBoard(*board), "R G B Y P O W K / c9 c24 . _ S o * H~ / V D C .~ R R R R");
}

TEST(BoardNotation, RejectsMalformedText) {
    // Rows are counted from 0 in the message, so the short second row is "row 1".
    const std::vector<std::pair<const char*, const char*>> cases{
        {"R G / R", "row 1 has 1 cells, expected 2"},
        {"R Q", "unknown cell \"Q\""},
        {"c25", "unknown cell \"c25\""},
        {"c0", "unknown cell \"c0\""},
        {"", "no cells"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParseBoard(text, &error).has_value());
        EXPECT_EQ(error, message);
    }
}

TEST(BoardNotation, TilesNeedAPieceInEveryCell) {
    const auto board = ParseBoard("R H~ / _ .");
    std::string error;
    EXPECT_FALSE(TilesFromBoard(*board, &error).has_value());
    // Cells are numbered row by row: in a board two wide the dot at (1, 1) is 1 * 2 + 1 = 3. The
    // hole at cell 2 is accepted.
    EXPECT_EQ(error, "cell 3 has no piece; a level tile needs one");
    const auto tiles = TilesFromBoard(*ParseBoard("R H~"));
    ASSERT_TRUE(tiles.has_value());
    ASSERT_EQ(tiles->size(), 2u);
    const auto* booster = dynamic_cast<const BoosterTile*>((*tiles)[1].get());
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->type, BoosterType::HorizontalBomb);
    EXPECT_EQ(booster->blockerType, BlockerType::Ice);
}

}  // namespace
}  // namespace glintfall
