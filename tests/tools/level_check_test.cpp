/*
 * Runs CheckLevel over the shipped levels, the playable fixtures, the broken fixtures and small
 * boards built in memory. The first two groups must give no problem, the broken ones must give the
 * expected members, file name and wording, and the built boards ask only whether a collectable
 * goal is judged reachable. MembersOf reduces a problem list to a set that can be compared, and
 * Describe turns the same list into text for a failed expectation.
 */
#include <gtest/gtest.h>

#include <set>

#include "levels_fixtures.h"
#include "tools/levels/level_check.h"

namespace glintfall::levels {
namespace {

// The set drops order and repeats, so two problems with the same member count as one.
std::set<std::string> MembersOf(const std::vector<LevelProblem>& problems) {
    std::set<std::string> members;
    for (const LevelProblem& problem : problems) {
        members.insert(problem.member);
    }
    return members;
}

// Each problem begins with a line break, so the text can follow directly on another message. An
// empty list gives an empty text.
std::string Describe(const std::vector<LevelProblem>& problems) {
    std::string text;
    for (const LevelProblem& problem : problems) {
        text += "\n  " + ToString(problem);
    }
    return text;
}

TEST(LevelCheck, EveryShippedLevelPasses) {
    const std::filesystem::path assets(GLINTFALL_SOURCE_ASSETS);
    std::string error;
    const auto config = LoadConfiguration(assets / "game_configuration.json", &error);
    ASSERT_TRUE(config.has_value()) << error;
    const auto files = ShippedLevels(assets);
    // Without this check a folder with no levels would pass, since the loop would have nothing to
    // test.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        // The second argument is the name that problems carry as their file, so a failure reads
        // "Levels/1.json" and not the full path.
        const auto problems = CheckLevel(LoadLevelFile(path, "Levels/" + path.filename().string()), *config);
        EXPECT_TRUE(problems.empty()) << Describe(problems);
    }
}

TEST(LevelCheck, PlayableFixturesPass) {
    const GameConfiguration config = testing::FixtureConfig();
    // The folder is walked, not listed by name, so a fixture added there is tested with no change
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(testing::LevelData() / "play")) {
        const auto problems = CheckLevel(LoadLevelFile(entry.path()), config);
        EXPECT_TRUE(problems.empty()) << entry.path() << Describe(problems);
    }
}

// Each broken fixture differs from a good level in one fault; the check must name its member, and
// only the members that fault touches, in the file's own name.
TEST(LevelCheck, BrokenFixturesFailNamingTheMember) {
    const GameConfiguration config = testing::FixtureConfig();
    struct Case {
        std::string file;
        std::set<std::string> members;
        std::string words;  // part of the message of the first problem
    };
    // `members` is the whole expected set: score3_zero must report both score2 and score3, and one
    // of them alone fails. The file name matters too, since it is compared with the level's id, as
    // the 7.json and first.json cases show. An empty member stands for a file that could not be
    // parsed, where no member can be named.
    const std::vector<Case> cases{
        {"tile_count/1.json", {"tiles"}, "has 7 entries, expected 9"},
        {"size_beyond_int/1.json", {"width"}, "70000 x 70000 are larger than the game can show"},
        {"unknown_block_name/1.json", {"tiles[2].type"}, "Blok3"},
        {"unknown_tile_type/1.json", {"tiles[1]"}, "SpecialTile"},
        {"unknown_goal_type/1.json", {"goals[0]"}, "WinGoal"},
        {"unknown_limit_type/1.json", {"limitType"}, "Turns"},
        {"colours_empty/1.json", {"availableColors"}, "empty"},
        {"booster_key_missing/1.json", {"availableBoosters"}, "ColorBomb"},
        {"scores_out_of_order/1.json", {"score2"}, "not above score1 (150)"},
        {"score_goal_below_score1/1.json", {"goals[0].score"}, "is 40, below score1 (90)"},
        {"score3_zero/1.json", {"score2", "score3"}, "greater than 0"},
        {"chance_above_100/1.json", {"collectableChance"}, "150"},
        {"chance_below_0/1.json", {"collectableChance"}, "-5"},
        {"limit_zero/1.json", {"limit"}, "at least one"},
        {"member_missing/1.json", {"penalty"}, "missing"},
        {"goal_colour_never_made/1.json", {"goals[0].blockType"}, "Block9 never appears"},
        {"goal_random_block/1.json", {"goals[0].blockType"}, "RandomBlock"},
        {"goal_more_balls_than_board/1.json", {"goals[0].amount"}, "starts with 2"},
        {"goal_more_ice_than_board/1.json", {"goals[0].amount"}, "only 1 cell"},
        {"collectables_blocked_by_stones/1.json", {"goals[0]"}, "stone that can never be broken"},
        {"collectables_never_made/1.json", {"goals[0]"}, "collectableChance is 0"},
        {"id_not_file_name/7.json", {"id"}, "the file is level 7"},
        {"file_name_not_a_number/first.json", {"id"}, "\"first.json\" is not a level number"},
        {"not_json/1.json", {""}, "invalid JSON"},
        {"limit_beyond_double/1.json", {"limit"}, "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // One string serves as the path below the data folder and as the reported name, which the
        // loop at the end compares.
        const std::string name = "broken/" + c.file;
        const auto problems = CheckLevel(LoadLevelFile(testing::LevelData() / name, name), config);
        // This must hold before front() is called on the list below.
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(MembersOf(problems), c.members) << Describe(problems);
        // Only the first problem's message is searched, so where a fixture gives several problems
        // their order counts.
        EXPECT_NE(problems.front().message.find(c.words), std::string::npos) << Describe(problems);
        for (const LevelProblem& problem : problems) {
            EXPECT_EQ(problem.file, name);
            // A search from the back limited to position 0 can match only at the start, so this
            // tests for the prefix.
            EXPECT_EQ(ToString(problem).rfind(name + ": ", 0), 0u) << ToString(problem);
        }
    }
}

// The collectable paths: what can and cannot bring a collectable to the bottom of a column.
TEST(LevelCheck, CollectablesNeedAColumnTheyCanLeave) {
    const GameConfiguration config = testing::FixtureConfig();
    struct Case {
        const char* name;
        std::vector<BlockType> tiles;  // 3x3, row-major
        int chance;
        bool boostersForSale;
        bool deliverable;
    };
    const BlockType R = BlockType::RandomBlock, E = BlockType::Empty, S = BlockType::Stone,
                    C = BlockType::Collectable;
    // The sealed and the breakable boards differ only in the middle row. With random blocks there,
    // a group can form beside the stones and break them; with holes there, no block ever rests
    // next to a stone, so the bottom row stays shut. The same sealed board passes once boosters
    // are for sale.
    const std::vector<Case> cases{
        {"open columns", {R, R, R, R, R, R, R, R, R}, 50, false, true},
        {"holes are passed through", {R, R, R, E, E, E, R, R, R}, 50, false, true},
        {"a stone beside a group breaks", {R, R, R, R, R, R, S, S, S}, 50, false, true},
        {"sealed stones hold every column", {R, R, R, E, E, E, S, S, S}, 50, false, false},
        {"a bought bomb reaches sealed stones", {R, R, R, E, E, E, S, S, S}, 50, true, true},
        {"no chance, but two start above open cells", {C, R, C, R, R, R, R, R, R}, 0, false, true},
        {"no chance, and the start ones sit on sealed stones", {C, R, C, E, E, E, S, S, S}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All members not set below come from this fixture and must be good, because any problem
        // at all counts as undeliverable at the end.
        LevelFile file = testing::PlayFixture(1);
        Level& level = file.level;
        level.width = 3;
        level.height = 3;
        level.tiles.clear();
        for (const BlockType type : c.tiles) {
            level.tiles.push_back(std::make_shared<BlockTile>(type));
        }
        level.collectableChance = c.chance;
        // `shown` refers to the entry inside the level, so the assignment changes the level
        // itself.
        for (auto& [type, shown] : level.availableBoosters) {
            shown = c.boostersForSale;
        }
        // The goal asks for two, which is exactly what the boards with chance 0 start with; no
        // others can arrive there.
        level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 2)};
        const auto problems = CheckLevel(file, config);
        EXPECT_EQ(problems.empty(), c.deliverable) << Describe(problems);
    }
}

}  // namespace
}  // namespace glintfall::levels
