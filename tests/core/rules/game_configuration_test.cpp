/*
 * Checks the game configuration record from three sides: its built-in defaults, the score lookups
 * over its override list, and the JSON it is read from and written to. A lookup takes the first
 * matching override and falls back to defaultTileScore, except that collectables score a fixed
 * 100. Load reads text into a record that already exists, so what the text leaves out keeps its
 * default. ScoreTable is built from the same record and has to give the same answers.
 */
#include <gtest/gtest.h>

#include "core/game_configuration.h"
#include "core/game_configuration_json.h"
#include "engine/json/json_reader.h"
#include "game/rules/score_table.h"

namespace glintfall {
namespace {

TEST(GameConfiguration, DefaultsOfANewRecord) {
    const GameConfiguration config;
    // Compared as a whole map, so an extra booster fails as well as a missing one.
    const std::map<BoosterType, int> needed{{BoosterType::HorizontalBomb, 5},
                                            {BoosterType::VerticalBomb, 5},
                                            {BoosterType::Dynamite, 6},
                                            {BoosterType::ColorBomb, 7}};
    EXPECT_EQ(config.boosterNeededMatches, needed);
    // at() throws on a missing key, so the loop also proves that each type has an entry in the
    // three maps. The cast counts on the enum values running from 0 to kBoosterTypeCount - 1.
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        const auto type = static_cast<BoosterType>(i);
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
    // Block3 and Ice are listed twice with different scores to show that the order of the list
    // decides: 50 wins over 70, and 30 over 40.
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
    // One lookup, with the score that both the record and the table must give. The name goes into
    // the failure message through SCOPED_TRACE.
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
    // Made once the overrides are in place, so it does not matter here whether the table reads the
    // record now or at each lookup.
    const ScoreTable table(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(config.GetScore(c.piece), c.score);
        EXPECT_EQ(table.Piece(c.piece), c.score);
    }
    // A block override does not apply to a booster, nor a booster one to a block.
    EXPECT_EQ(config.GetScore(BoosterType::HorizontalBomb), 10);
    EXPECT_EQ(config.GetBlockerScore(BlockerType::Ice), 30);
    // None has no entry in the list, so it gets the default like an unlisted blocker.
    EXPECT_EQ(config.GetBlockerScore(BlockerType::None), 10);
    EXPECT_EQ(table.Blocker(BlockerType::Ice), 30);
}

TEST(GameConfiguration, CollectableScoresHundredWithoutOverrides) {
    GameConfiguration config;
    config.defaultTileScore = 3;
    EXPECT_EQ(config.GetScore(PieceInfo::Block(BlockType::Collectable)), 100);
    // With true the block overload gives the collectable's 100 even for Block1. With false the
    // ordinary lookup runs and, without overrides, ends at the default 3.
    EXPECT_EQ(config.GetScore(BlockType::Block1, true), 100);
    EXPECT_EQ(config.GetScore(BlockType::Block1, false), 3);
    EXPECT_EQ(config.GetBlockerScore(BlockerType::Ice), 3);
}

TEST(GameConfiguration, OverrideTextForm) {
    EXPECT_EQ(BlockScore(BlockType::Block3, 50).ToString(), "Block3: 50");
    EXPECT_EQ(BlockerScore(BlockerType::Ice, 30).ToString(), "Ice: 30");
    EXPECT_EQ(BoosterScore(BoosterType::ColorBomb, 7).ToString(), "ColorBomb: 7");
}

// Parses text into config in place and keeps what the caller had there unless the text names it.
// The error text is copied out on success too, which replaces anything left from an earlier call.
// Pass no errors when the result alone is enough.
bool Load(const std::string& text, GameConfiguration& config, std::string* errors = nullptr) {
    gf::JsonReader reader;
    const bool ok = reader.Parse(text, config, "game_configuration");
    if (errors != nullptr) {
        *errors = reader.ErrorText();
    }
    return ok;
}

TEST(GameConfigurationFile, OneBoosterThresholdKeepsTheOthers) {
    GameConfiguration config;
    std::string errors;
    // Maps are merged key by key: an object with one booster changes that entry and does not
    // replace the map. Dynamite goes from 6 to 8 while the others stay at 5, 5 and 7.
    ASSERT_TRUE(Load(R"({"boosterNeededMatches": {"Dynamite": 8}})", config, &errors)) << errors;
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::HorizontalBomb), 5);
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::VerticalBomb), 5);
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::Dynamite), 8);
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::ColorBomb), 7);
    EXPECT_EQ(config.ingameBoosterCost.at(BoosterType::Dynamite), 100);
}

TEST(GameConfigurationFile, ReadsEveryKindOfMember) {
    // Enum values may be given by name or by number: type 2 is Dynamite, the key "0" is
    // HorizontalBomb and coinIcon 0 is NoAds. The $type member picks the override class made for a
    // list entry. The second iapItems entry leaves members out, which is accepted.
    const std::string text = R"({
        "maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 90, "initialCoins": 250, "initialLives": 5,
        "numExtraMoves": 5, "extraMovesCost": 60, "numExtraTime": 30, "extraTimeCost": 60,
        "defaultTileScore": 20,
        "tileScoreOverrides": [
            {"$type": "BlockScore", "type": "Block3", "score": 50},
            {"$type": "BlockerScore", "type": "Ice", "score": 40},
            {"$type": "BoosterScore", "type": 2, "score": 300}
        ],
        "ingameBoosterAmount": {"ColorBomb": 2},
        "ingameBoostersAvailable": {"0": 3},
        "ingameBoosterCost": {"ColorBomb": 250},
        "defaultZoomLevel": 1.5, "defaultCanvasScalingMatch": 0.5,
        "resolutionOverrides": [{"name": "tablet", "width": 1536, "height": 2048, "zoomLevel": 2,
                                 "canvasScalingMatch": 1}],
        "adsGameIdIos": "ios-id", "adsGameIdAndroid": "android-id", "adsTestMode": true, "rewardedAdCoins": 25,
        "iapItems": [{"storeId": "coins_small", "numCoins": 500, "discount": 0, "mostPopular": false,
                      "bestValue": true, "coinIcon": "MediumLarge"},
                     {"storeId": "no_ads", "numCoins": 0, "coinIcon": 0}]
    })";
    GameConfiguration config;
    std::string errors;
    ASSERT_TRUE(Load(text, config, &errors)) << errors;
    EXPECT_EQ(config.timeToNextLife, 1800);
    EXPECT_EQ(config.extraTimeCost, 60);
    EXPECT_EQ(config.GetScore(BlockType::Block3, false), 50);
    // Block4 has no override, so it gets the defaultTileScore from the text.
    EXPECT_EQ(config.GetScore(BlockType::Block4, false), 20);
    EXPECT_EQ(config.GetScore(BoosterType::Dynamite), 300);
    EXPECT_EQ(config.GetBlockerScore(BlockerType::Ice), 40);
    // The list holds base pointers, so the block form of the text shows that the right class was
    // made.
    EXPECT_EQ(config.tileScoreOverrides[0]->ToString(), "Block3: 50");
    EXPECT_EQ(config.ingameBoosterAmount.at(BoosterType::ColorBomb), 2);
    // The text gives just ColorBomb in this map, so Dynamite keeps its default of 1.
    EXPECT_EQ(config.ingameBoosterAmount.at(BoosterType::Dynamite), 1);
    EXPECT_EQ(config.ingameBoostersAvailable.at(BoosterType::HorizontalBomb), 3);
    EXPECT_EQ(config.ingameBoosterCost.at(BoosterType::ColorBomb), 250);
    EXPECT_FLOAT_EQ(config.defaultCanvasScalingMatch, 0.5f);
    // ASSERT stops the test on a wrong size, since the indexing below would read past the end.
    ASSERT_EQ(config.resolutionOverrides.size(), 1u);
    EXPECT_EQ(config.resolutionOverrides[0].height, 2048);
    EXPECT_FLOAT_EQ(config.resolutionOverrides[0].canvasScalingMatch, 1.0f);
    EXPECT_TRUE(config.adsTestMode);
    EXPECT_EQ(config.adsGameIdAndroid, "android-id");
    ASSERT_EQ(config.iapItems.size(), 2u);
    EXPECT_EQ(config.iapItems[0].coinIcon, CoinIcon::MediumLarge);
    EXPECT_TRUE(config.iapItems[0].bestValue);
    EXPECT_EQ(config.iapItems[1].coinIcon, CoinIcon::NoAds);

    // What is written reads back the same.
    GameConfiguration again;
    ASSERT_TRUE(Load(gf::JsonWriter::Write(config).dump(), again, &errors)) << errors;
    // Both records are compared as written JSON, so all members that the writer puts out take
    // part.
    EXPECT_EQ(gf::JsonWriter::Write(again), gf::JsonWriter::Write(config));
}

// Each text must make Load return false and name the cause in the error text, so quietly falling
// back to defaults would fail here. Matching a part of the message leaves the rest of its wording
// free.
TEST(GameConfigurationFile, BrokenFilesAreReported) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // part of the reader's error
    };
    // A key written as a number is range checked: "4" is refused here, while "0" is accepted in
    // the test above. A null does not clear a map either, it is an error.
    const std::vector<Case> cases{
        {"unknown override kind", R"({"tileScoreOverrides": [{"$type": "StoneScore", "score": 1}]})",
         "unknown TileScoreOverride type \"StoneScore\""},
        {"booster map set to null", R"({"ingameBoostersAvailable": null})", "expected an object, got null"},
        {"unknown booster name", R"({"boosterNeededMatches": {"Rocket": 4}})", "unknown BoosterType name"},
        {"booster number out of range", R"({"ingameBoosterCost": {"4": 10}})", "BoosterType number 4"},
        {"unknown coin icon", R"({"iapItems": [{"coinIcon": "Huge"}]})", "unknown CoinIcon name"},
        {"not JSON", R"({"maxLives": )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so a partial read of one broken text cannot affect the next.
        GameConfiguration config;
        std::string errors;
        EXPECT_FALSE(Load(c.text, config, &errors));
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace glintfall
