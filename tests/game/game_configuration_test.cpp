/*
 * Checks the defaults of a new GameConfiguration and how it turns a piece or a blocker into a
 * score. A lookup goes through the override list and falls back to defaultTileScore, except that
 * collectables have a fixed score of 100. ScoreTable is built from a filled configuration and has
 * to give the same answers.
 */
#include <gtest/gtest.h>

#include "core/game_configuration.h"
#include "game/rules/score_table.h"

namespace glintfall {
namespace {

TEST(GameConfiguration, DefaultsOfANewRecord) {
    const GameConfiguration config;
    // The whole map is compared, so an extra booster fails the test as well as a wrong number.
    const std::map<BoosterType, int> needed{{BoosterType::HorizontalBomb, 5},
                                            {BoosterType::VerticalBomb, 5},
                                            {BoosterType::Dynamite, 6},
                                            {BoosterType::ColorBomb, 7}};
    EXPECT_EQ(config.boosterNeededMatches, needed);
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        const auto type = static_cast<BoosterType>(i);
        // at() throws for a missing key, so a booster type without a default entry fails here
        // instead of reading as 0.
        EXPECT_EQ(config.ingameBoosterAmount.at(type), 1);
        EXPECT_EQ(config.ingameBoostersAvailable.at(type), 1);
        EXPECT_EQ(config.ingameBoosterCost.at(type), 100);
    }
    EXPECT_EQ(config.defaultTileScore, 0);
    EXPECT_TRUE(config.tileScoreOverrides.empty());
    EXPECT_TRUE(config.iapItems.empty());
    EXPECT_FALSE(config.adsTestMode);
}

TEST(GameConfiguration, ScoreLookups) {
    GameConfiguration config;
    config.defaultTileScore = 10;
    // Order matters, as the first matching entry wins: Block3 scores 50, not 70, and Ice 30, not
    // 40. The null sits before Stone to show that the search goes on past it.
    config.tileScoreOverrides = {
        std::make_shared<BlockScore>(BlockType::Block3, 50),
        std::make_shared<BoosterScore>(BoosterType::Dynamite, 200),
        std::make_shared<BlockScore>(BlockType::Block3, 70),
        std::make_shared<BlockScore>(BlockType::Collectable, 5),
        std::make_shared<BlockerScore>(BlockerType::Ice, 30),
        std::make_shared<BlockerScore>(BlockerType::Ice, 40),
        nullptr,  // a broken entry is skipped, not followed
        std::make_shared<BlockScore>(BlockType::Stone, 25),
    };
    struct Case {
        const char* name;
        PieceInfo piece;
        int score;
    };
    const std::vector<Case> cases{
        {"first of two entries", PieceInfo::Block(BlockType::Block3), 50},
        {"no entry", PieceInfo::Block(BlockType::Block1), 10},
        {"collectable ignores its entry", PieceInfo::Block(BlockType::Collectable), 100},
        {"entry after a broken one", PieceInfo::Block(BlockType::Stone), 25},
        {"booster entry", PieceInfo::Booster(BoosterType::Dynamite), 200},
        {"booster without entry", PieceInfo::Booster(BoosterType::ColorBomb), 10},
        {"not a piece", PieceInfo{}, 10},
    };
    // Built only after the overrides are in place, then asked the same questions as the
    // configuration.
    const ScoreTable table(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(config.GetScore(c.piece), c.score);
        EXPECT_EQ(table.Piece(c.piece), c.score);
    }
    // A block override does not apply to a booster, nor a booster one to a block.
    EXPECT_EQ(config.GetScore(BoosterType::HorizontalBomb), 10);
    EXPECT_EQ(config.GetBlockerScore(BlockerType::Ice), 30);
    // None has no entry of its own, so it gets the default of 10.
    EXPECT_EQ(config.GetBlockerScore(BlockerType::None), 10);
    EXPECT_EQ(table.Blocker(BlockerType::Ice), 30);
}

TEST(GameConfiguration, CollectableScoresHundredWithoutOverrides) {
    GameConfiguration config;
    config.defaultTileScore = 3;
    EXPECT_EQ(config.GetScore(PieceInfo::Block(BlockType::Collectable)), 100);
    // The flag alone decides: with true even a plain Block1 scores 100, and with false the default
    // of 3 applies.
    EXPECT_EQ(config.GetScore(BlockType::Block1, true), 100);
    EXPECT_EQ(config.GetScore(BlockType::Block1, false), 3);
    EXPECT_EQ(config.GetBlockerScore(BlockerType::Ice), 3);
}

TEST(GameConfiguration, OverrideTextForm) {
    // The text is the type's name, a colon and the score, in the same form for all three kinds of
    // override.
    EXPECT_EQ(BlockScore(BlockType::Block3, 50).ToString(), "Block3: 50");
    EXPECT_EQ(BlockerScore(BlockerType::Ice, 30).ToString(), "Ice: 30");
    EXPECT_EQ(BoosterScore(BoosterType::ColorBomb, 7).ToString(), "ColorBomb: 7");
}

}  // namespace
}  // namespace glintfall
