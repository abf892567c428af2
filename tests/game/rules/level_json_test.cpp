/*
 * Checks that level files are read into a Level, that the level can be laid out on a board, and
 * that faulty files are refused with a useful message. One complete level text serves both tests:
 * the first reads, validates, plays out the setup and writes it back, and the second spoils one
 * piece of it at a time. The expected values below therefore depend on that text and must change
 * with it.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/json/json_reader.h"
#include "game/common/level_json.h"

namespace glintfall {
namespace {

// Mixes the accepted forms on purpose: enum values appear both as names and as numbers, and the
// last tile leaves out its blockerType. The six tiles fill the 3 by 2 board row by row.
const char* kLevelFile = R"({
    "id": 7, "width": 3, "height": 2,
    "tiles": [
        {"$type": "BlockTile", "blockerType": "None", "type": "Block3"},
        {"$type": "BoosterTile", "blockerType": "Ice", "type": "Dynamite"},
        {"$type": "BlockTile", "blockerType": "None", "type": "RandomBlock"},
        {"$type": "BlockTile", "blockerType": 1, "type": "Stone"},
        {"$type": "BlockTile", "blockerType": "None", "type": "Collectable"},
        {"$type": "BlockTile", "type": "Empty"}
    ],
    "limitType": "Time", "limit": 90, "penalty": 5,
    "goals": [
        {"$type": "ReachScoreGoal", "score": 1500},
        {"$type": "CollectBlockGoal", "blockType": "Collectable", "amount": 4},
        {"$type": "CollectBlockerGoal", "blockerType": "Ice", "amount": 2}
    ],
    "availableColors": ["ColorBlock1", "ColorBlock7", 23],
    "score1": 500, "score2": 1000, "score3": 1500,
    "awardBoostersWithRemainingMoves": true, "awardedBoosterType": "ColorBomb",
    "collectableChance": 35, "collectableType": "Rust", "machineTypes": "Jewelry",
    "availableBoosters": {"HorizontalBomb": true, "VerticalBomb": false, "Dynamite": true, "ColorBomb": false}
})";

TEST(LevelFile, ReadsALevel) {
    Level level;
    gf::JsonReader reader;
    ASSERT_TRUE(reader.Parse(kLevelFile, level, "Levels/7")) << reader.ErrorText();
    // ValidateLevel returns the problems it finds, so an empty result means the level is usable.
    EXPECT_TRUE(ValidateLevel(level).empty());
    EXPECT_EQ(level.id, 7);
    EXPECT_EQ(level.limitType, LimitType::Time);
    EXPECT_EQ(level.penalty, 5);
    // Numbers count from zero, so the 23 in the file is ColorBlock24.
    EXPECT_EQ(level.availableColors, (std::vector<ColorBlockType>{ColorBlockType::ColorBlock1,
                                                                  ColorBlockType::ColorBlock7,
                                                                  ColorBlockType::ColorBlock24}));
    EXPECT_EQ(level.collectableType, CollectableType::Rust);
    EXPECT_EQ(level.machineTypes, MachineTypes::Jewelry);
    EXPECT_FALSE(level.availableBoosters.at(BoosterType::VerticalBomb));
    ASSERT_EQ(level.goals.size(), 3u);
    EXPECT_EQ(level.goals[0]->ToString(), "Reach 1500 points");
    EXPECT_EQ(level.goals[1]->ToString(), "Collect 4 Collectable");
    EXPECT_EQ(level.goals[2]->ToString(), "Collect 2 Ice");
    // The amount comes from the goal that asks for Collectable; the ice goal's 2 is not added.
    EXPECT_EQ(level.NeededCollectables(), 4);

    // Laid out: a dynamite under ice, the random block in one of the three colours.
    GameConfiguration config;
    // The only draw is for the random block. Index 1 selects the second available colour,
    // ColorBlock7, which is printed as W.
    testing::ScriptedRandom random({1});
    BoardRules rules(level, config, random);
    ASSERT_TRUE(rules.Setup());
    // The fourth tile's blockerType of 1 shows up as ice on the stone, just like the named Ice on
    // the dynamite.
    EXPECT_EQ(FormatBoard(rules.GetBoard()), "B D~ W / S~ * _");
    EXPECT_EQ(rules.GeneratedCollectables(), 1);

    // Written and read again, the level is the same.
    Level again;
    ASSERT_TRUE(reader.Read(gf::JsonWriter::Write(level), again, "Levels/7")) << reader.ErrorText();
    // Goals are held through pointers, so the levels are compared by their written text, which
    // covers the goals' contents too.
    EXPECT_EQ(gf::JsonWriter::Write(again), gf::JsonWriter::Write(level));
}

TEST(LevelFile, BrokenFilesAreReported) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case swaps the first match of one fragment for a faulty one and leaves the rest valid,
    // so the reported error can only come from that change.
    const std::vector<Case> cases{
        {"unknown colour name", R"("ColorBlock7")", R"("ColorBlock25")", "unknown ColorBlockType name"},
        {"unknown tile kind", R"("$type": "BoosterTile")", R"("$type": "StoneTile")", "unknown LevelTile type"},
        {"unknown goal kind", R"("$type": "ReachScoreGoal")", R"("$type": "ReachGoal")", "unknown Goal type"},
        {"block type number out of range", R"("type": "Block3")", R"("type": 29)", "BlockType number 29"},
        {"limit type misspelt", R"("Time")", R"("Timer")", "unknown LimitType name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kLevelFile;
        const auto at = text.find(c.from);
        // A fragment that no longer occurs in the level text stops the test here; replacing at
        // npos would throw instead.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        Level level;
        gf::JsonReader reader;
        EXPECT_FALSE(reader.Parse(text, level, "Levels/7"));
        // Only part of the message is matched, so the reader may add further details around it.
        EXPECT_NE(reader.ErrorText().find(c.message), std::string::npos) << reader.ErrorText();
    }
}

}  // namespace
}  // namespace glintfall
