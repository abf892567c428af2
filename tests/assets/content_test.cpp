// Checks the shipped data (levels, game configuration, translations), so a broken file is caught here with the file
// and member named, not by a board that stops half-way through its setup. Levels go through the level tool's check
// (the game's own reader and rules); the configuration and the translations are read with the JSON library alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_configuration.h"
#include "support/temp_dir.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_files.h"

namespace glintfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Problems = std::vector<std::string>;

// The build supplies this path to the assets in the source tree, so the tests read the files as
// they are edited there.
const fs::path kAssets = GLINTFALL_SOURCE_ASSETS;
// The number of levels that must exist. More files are accepted, but the per-level check covers
// only 1 to this number, and the translation test derives its order count from it, so raise it
// when levels are added.
constexpr int kShippedLevels = 45;

// ---- Enumerations as the files write them ------------------------------------------------------------------------

using Names = std::vector<std::string>;

// Counts from 1: a prefix "Block" with a count of 3 gives Block1, Block2 and Block3. A count of 0
// gives an empty list.
Names Numbered(const std::string& prefix, int count) {
    Names names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The names come to 24 numbered blocks plus 5 special ones. A new block type needs its name here
// before a score override may use it.
const Names kBlockTypes = [] {
    Names names = Numbered("Block", 24);
    names.insert(names.end(), {"RandomBlock", "Empty", "Ball", "Stone", "Collectable"});
    return names;
}();
const Names kBlockerTypes{"None", "Ice"};
const Names kBoosterTypes{"HorizontalBomb", "VerticalBomb", "Dynamite", "ColorBomb"};
const Names kCoinIcons{"NoAds", "Ads", "VerySmall", "Small", "MediumSmall", "MediumLarge", "Large", "VeryLarge"};


// The type is tested first because get<std::string> throws on a value that is not a string. A null
// from a missing member is therefore simply not a name.
bool IsName(const Names& names, const json& value) {
    return value.is_string() && std::find(names.begin(), names.end(), value.get<std::string>()) != names.end();
}

// Binary mode keeps carriage returns, so the checks see the bytes as shipped. A file that cannot
// be opened gives an empty string and no error, which leaves the test for it to the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing file returns null and broken JSON returns a discarded value, each with one problem
// added. Neither is an object, so callers that ignore the problems have to test the type before
// indexing.
json ParseFile(const fs::path& path, Problems& problems) {
    if (!fs::exists(path)) {
        problems.push_back("missing file");
        return {};
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value
    // instead of ending the test.
    json value = json::parse(ReadFile(path), nullptr, false);
    if (value.is_discarded()) problems.push_back("not valid JSON");
    return value;
}

// Each problem starts on a new line, so the text can follow a heading directly; an empty list
// gives an empty string.
std::string Joined(const Problems& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

// Checks that an object has exactly the expected members; a misspelt member is both missing and unknown.
void CheckMembers(const json& object, const Names& expected, const std::string& where, Problems& out) {
    // Missing members are reported in the order of the expected list. The where prefix goes in
    // front of every message, so callers include their own separator, such as ": ".
    for (const std::string& m : expected)
        if (!object.contains(m)) out.push_back(where + "missing member " + m);
    for (const auto& [key, value] : object.items())
        if (std::find(expected.begin(), expected.end(), key) == expected.end())
            out.push_back(where + "unknown member " + key);
}

// Accepts 5 but not 5.0 or "5". The presence test has to come first, because operator[] on a const
// object requires the key to exist.
bool IsInt(const json& object, const char* member) {
    return object.contains(member) && object[member].is_number_integer();
}

// ---- Levels --------------------------------------------------------------------------------------------------------

// True when two orthogonally touching tiles of the first board are blocks of `type`.
bool HasTouchingPair(const json& level, const std::string& type) {
    // Tiles are stored row by row, so with a width of 5 the tile at index 7 is in row 1, column 2.
    const int width = level["width"];
    const json& tiles = level["tiles"];
    auto is = [&](size_t i) { return tiles[i]["$type"] == "BlockTile" && tiles[i]["type"] == type; };
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!is(i)) continue;
        // The column test keeps the pair inside one row: at width 5, index 4 is the end of its
        // row, and index 5 starts the next row without touching it.
        if ((int(i) % width) + 1 < width && is(i + 1)) return true;
        // Looking right and down is enough, because a neighbour to the left or above has already
        // looked at this tile. The size test leaves out the last row, which has nothing below it.
        if (i + width < tiles.size() && is(i + width)) return true;
    }
    return false;
}

bool HasBoosterTile(const json& level) {
    const json& tiles = level["tiles"];
    return std::any_of(tiles.begin(), tiles.end(), [](const json& t) { return t["$type"] == "BoosterTile"; });
}

// The level tool's check is the one validator of level files; here it runs on every shipped level.
Problems CheckLevelFile(const fs::path& path) {
    // Loaded once and shared by every call, as the configuration does not change between levels.
    // If loading fails, the empty result is kept too, and each level then reports that single
    // reason.
    static const std::optional<GameConfiguration> config =
        levels::LoadConfiguration(kAssets / GameConfiguration::kFileName);
    if (!config) return {"the shipped configuration does not load"};
    Problems out;
    // The name passed on is built from the file name alone, so a temporary 7.json is checked as
    // level 7 just like a shipped one.
    const auto file = levels::LoadLevelFile(path, "Levels/" + path.filename().string());
    for (const levels::LevelProblem& problem : levels::CheckLevel(file, *config, true)) out.push_back(levels::ToString(problem));
    return out;
}

TEST(ShippedLevels, EveryLevelFileIsCompleteAndFair) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        const Problems problems = CheckLevelFile(kAssets / "Levels" / (std::to_string(n) + ".json"));
        // An expectation, not an assertion, so one run lists the problems of all the levels.
        EXPECT_TRUE(problems.empty()) << "Levels/" << n << ":" << Joined(problems);
    }
}

TEST(ShippedLevels, LevelFilesAreNumberedWithoutGaps) {
    // The set is sorted, which puts the lowest number first and the highest last for the
    // comparisons at the end.
    std::set<int> numbers;
    for (const auto& entry : fs::directory_iterator(kAssets / "Levels")) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        const bool digits = std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Must stop the test before stoi, which throws on a name without digits. A leading zero is
        // refused as well, since "07" would merge with "7" in the set and hide a stray file.
        ASSERT_TRUE(!stem.empty() && digits && stem[0] != '0') << entry.path() << " is not named after a level number";
        numbers.insert(std::stoi(stem));
    }
    // Also protects the two dereferences below from an empty set.
    ASSERT_GE(numbers.size(), size_t(kShippedLevels));
    EXPECT_EQ(*numbers.begin(), 1);
    // Distinct whole numbers that start at 1 have no gap exactly when the largest equals their
    // count. For 1, 2, 4 the count is 3 and the largest is 4, so the test fails.
    EXPECT_EQ(*numbers.rbegin(), int(numbers.size())) << "a level number is missing";
}

// The level tutorials highlight fixed groups and show the booster buttons; these levels must offer them.
TEST(ShippedLevels, TutorialLevelsOfferWhatTheTutorialsPointAt) {
    auto load = [](int n) {
        Problems ignored;
        // The problems can be dropped here because the assertion below refuses anything that is
        // not an object, which covers both a missing and a broken file.
        return ParseFile(kAssets / "Levels" / (std::to_string(n) + ".json"), ignored);
    };
    const json level1 = load(1), level3 = load(3), level4 = load(4);
    ASSERT_TRUE(level1.is_object() && level3.is_object() && level4.is_object());
    EXPECT_TRUE(HasTouchingPair(level1, "Block4")) << "level 1 highlights a group of Block4";
    EXPECT_FALSE(HasBoosterTile(level1)) << "the block highlight expects only blocks on the board";
    EXPECT_TRUE(HasTouchingPair(level3, "Block22")) << "level 3 highlights a group of Block22 beside stones";
    EXPECT_TRUE(HasTouchingPair(level3, "Block20")) << "level 3 highlights a group of Block20 under ice";
    EXPECT_FALSE(HasBoosterTile(level3));
    // Iterating over a JSON object yields its values, so the search looks at the flags and not at
    // the booster names. One enabled booster is enough.
    const json& boosters = level4["availableBoosters"];
    EXPECT_TRUE(std::any_of(boosters.begin(), boosters.end(), [](const json& b) { return b == true; }))
        << "level 4 points the spotlight at the booster buttons";
}

// A valid level that the cases below damage one rule at a time. Its id is 7 to match the file name
// 7.json, its 25 tiles fill the 5 by 5 board, and the goal colour Block2 is among the available
// colours. Changing a value here can break the "intact" case or shift the numbers expected in the
// messages.
json SmallLevel() {
    json tiles = json::array();
    for (int i = 0; i < 25; ++i)
        tiles.push_back({{"$type", "BlockTile"}, {"blockerType", "None"}, {"type", "RandomBlock"}});
    return {{"id", 7},
            {"width", 5},
            {"height", 5},
            {"tiles", tiles},
            {"limitType", "Moves"},
            {"limit", 20},
            {"penalty", 0},
            {"goals", json::array({{{"$type", "CollectBlockGoal"}, {"blockType", "Block2"}, {"amount", 10}}})},
            {"availableColors", {"ColorBlock1", "ColorBlock2", "ColorBlock3"}},
            {"score1", 100},
            {"score2", 200},
            {"score3", 300},
            {"awardBoostersWithRemainingMoves", false},
            {"awardedBoosterType", "HorizontalBomb"},
            {"collectableChance", 0},
            {"collectableType", "Dirt"},
            {"machineTypes", "Metal"},
            {"availableBoosters",
             {{"HorizontalBomb", true}, {"VerticalBomb", true}, {"Dynamite", true}, {"ColorBomb", true}}}};
}

TEST(LevelChecks, ReportTheFaultsThatBreakABoardOrALevel) {
    // A case changes a copy of the valid level and names a part of the message that the change
    // must cause. An empty expected text means that no problem at all may be reported.
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"intact", [](json&) {}, ""},
        {"short tile list", [](json& l) { l["tiles"].erase(0); }, "tiles: has 24 entries, expected 25"},
        {"unknown enum name", [](json& l) { l["tiles"][3]["type"] = "Blok3"; }, "unknown BlockType name \"Blok3\""},
        {"misspelt member",
         [](json& l) {
             // The value moves to the misspelt name, so the only fault is the spelling of the
             // member.
             l["collectablechance"] = l["collectableChance"];
             l.erase("collectableChance");
         },
         "collectableChance: is missing"},
        {"id of another file", [](json& l) { l["id"] = 8; }, "id: is 8, but the file is level 7"},
        {"equal scores", [](json& l) { l["score2"] = 100; }, "score2: is 100, not above score1"},
        {"missing booster key", [](json& l) { l["availableBoosters"].erase("Dynamite"); }, "availableBoosters: lacks Dynamite"},
        {"no colours", [](json& l) { l["availableColors"] = json::array(); }, "availableColors: is empty"},
        {"colour of another family", [](json& l) { l["availableColors"].push_back("ColorBlock12"); },
         "not a Metal colour"},
        {"goal colour never refilled", [](json& l) { l["goals"][0]["blockType"] = "Block5"; }, "Block5 never appears"},
        {"more ice asked than placed",
         [](json& l) {
             // One iced cell against a goal of two makes the goal unreachable by exactly one.
             l["tiles"][6]["blockerType"] = "Ice";
             l["goals"] = json::array({{{"$type", "CollectBlockerGoal"}, {"blockerType", "Ice"}, {"amount", 2}}});
         },
         "only 1 cell starts under ice"},
        {"collectables that never come", [](json& l) { l["goals"][0]["blockType"] = "Collectable"; },
         "collectableChance is 0"},
        {"stone in the top row", [](json& l) { l["tiles"][2]["type"] = "Stone"; }, "top row"},
        {"touching stones",
         [](json& l) {
             // On a board 5 wide, indices 12 and 17 are both in column 2, in rows 2 and 3, so the
             // stones touch vertically. Neither is in the top row, which keeps that other rule out
             // of this case.
             l["tiles"][12]["type"] = "Stone";
             l["tiles"][17]["type"] = "Stone";
         },
         "touching Stone"},
        {"ice over a hole",
         [](json& l) {
             // Index 12 is the centre cell; it becomes a hole and still carries ice.
             l["tiles"][12]["type"] = "Empty";
             l["tiles"][12]["blockerType"] = "Ice";
         },
         "can never break"},
        {"award on a time level",
         [](json& l) {
             // A level limited by time has no moves left to turn into boosters, so the two
             // settings contradict each other.
             l["limitType"] = "Time";
             l["awardBoostersWithRemainingMoves"] = true;
         },
         "no remaining moves"},
        {"goal without class", [](json& l) { l["goals"][0].erase("$type"); }, "goals[0]: missing \"$type\""},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        // Every case starts from a fresh level, so the damage of one does not carry over to the
        // next.
        json level = SmallLevel();
        c.breakIt(level);
        // The same file is overwritten each time, because the name has to stay 7.json for the id
        // rule.
        dir.Write("7.json", level.dump());
        const Problems problems = CheckLevelFile(dir / "7.json");
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ":" << Joined(problems);
            continue;
        }
        // Looks for the expected text inside any of the messages. Other problems beside it are
        // allowed, since one change may break several rules.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
        EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\" among:" << Joined(problems);
    }
}

// ---- Game configuration --------------------------------------------------------------------------------------------

enum class Kind { Int, Number, Flag, Text, List, BoosterMap };

// The one list of top-level members and their JSON types; CheckConfiguration takes both the
// required names and the types from it. A member added to the configuration needs a row here, or
// it is reported as unknown.
const std::vector<std::pair<std::string, Kind>> kConfigMembers{{"maxLives", Kind::Int},
                                                               {"timeToNextLife", Kind::Int},
                                                               {"livesRefillCost", Kind::Int},
                                                               {"initialCoins", Kind::Int},
                                                               {"initialLives", Kind::Int},
                                                               {"numExtraMoves", Kind::Int},
                                                               {"extraMovesCost", Kind::Int},
                                                               {"numExtraTime", Kind::Int},
                                                               {"extraTimeCost", Kind::Int},
                                                               {"defaultTileScore", Kind::Int},
                                                               {"tileScoreOverrides", Kind::List},
                                                               {"boosterNeededMatches", Kind::BoosterMap},
                                                               {"ingameBoosterAmount", Kind::BoosterMap},
                                                               {"ingameBoostersAvailable", Kind::BoosterMap},
                                                               {"ingameBoosterCost", Kind::BoosterMap},
                                                               {"defaultZoomLevel", Kind::Number},
                                                               {"defaultCanvasScalingMatch", Kind::Number},
                                                               {"resolutionOverrides", Kind::List},
                                                               {"adsGameIdIos", Kind::Text},
                                                               {"adsGameIdAndroid", Kind::Text},
                                                               {"adsTestMode", Kind::Flag},
                                                               {"rewardedAdCoins", Kind::Int},
                                                               {"winCoinsPerStar", Kind::Int},
                                                               {"iapItems", Kind::List}};

// Int refuses 5.0, while Number takes both 5 and 5.0. List and BoosterMap test only the container;
// their contents are left to the checks of the single tables.
bool HasKind(const json& v, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return v.is_number_integer();
        case Kind::Number:
            return v.is_number();
        case Kind::Flag:
            return v.is_boolean();
        case Kind::Text:
            return v.is_string();
        case Kind::List:
            return v.is_array();
        case Kind::BoosterMap:
            return v.is_object();
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here.
    return false;
}

// Prices, counts and limits of the top level.
void CheckAmounts(const json& config, Problems& out) {
    // These six may be 0, for a free purchase or an empty reward, while the amounts in the next
    // loop must be at least 1. The members are read without a presence test, so this function must
    // run after the member and type checks of CheckConfiguration.
    for (const char* m : {"livesRefillCost", "initialCoins", "extraMovesCost", "extraTimeCost", "rewardedAdCoins",
                          "winCoinsPerStar"})
        if (config[m] < 0) out.push_back(std::string(m) + " must not be negative");
    for (const char* m : {"maxLives", "numExtraMoves", "numExtraTime", "defaultTileScore"})
        if (config[m] <= 0) out.push_back(std::string(m) + " must be above 0");
    // Both bounds are allowed: with a maximum of 5, starting with 0 or 5 lives is accepted and 6
    // is reported.
    if (config["initialLives"] < 0 || config["initialLives"] > config["maxLives"])
        out.push_back("initialLives must be 0..maxLives");
    // The lives countdown shows minutes and seconds only.
    if (config["timeToNextLife"] < 1 || config["timeToNextLife"] >= 3600)
        out.push_back("timeToNextLife must be 1..3599");
    // The conversion accepts a whole number as well, so 0 and 1 may be written without a decimal
    // point.
    const double match = config["defaultCanvasScalingMatch"];
    if (match < 0 || match > 1) out.push_back("defaultCanvasScalingMatch must be 0..1");
    for (const char* m : {"adsGameIdIos", "adsGameIdAndroid"})
        if (config[m].get<std::string>().empty()) out.push_back(std::string(m) + " is empty");
}

// The four tables by booster type.
void CheckBoosterTables(const json& config, Problems& out) {
    for (const char* m :
         {"boosterNeededMatches", "ingameBoosterAmount", "ingameBoostersAvailable", "ingameBoosterCost"}) {
        const json& map = config[m];
        // Every table must name all four boosters and nothing else.
        CheckMembers(map, kBoosterTypes, std::string(m) + ": ", out);
        for (const auto& [key, value] : map.items())
            if (!value.is_number_integer() || value < 0) out.push_back(std::string(m) + "." + key + " must be a count");
    }
    const json& needed = config["boosterNeededMatches"];
    // Values that are not integers were reported by the loop above and are passed over here. A
    // threshold of 1 would let a single block earn a booster.
    for (const auto& [key, value] : needed.items())
        if (value.is_number_integer() && value < 2)
            out.push_back("boosterNeededMatches." + key + " below a group of two");
    // A missing key counts as 0, so a table with only one of the two line bombs at 5 is reported
    // here too.
    if (needed.value("HorizontalBomb", 0) != needed.value("VerticalBomb", 0))
        out.push_back("boosterNeededMatches: HorizontalBomb and VerticalBomb must share a threshold");
    // The in-level price is cost divided by amount.
    for (const auto& [key, value] : config["ingameBoosterAmount"].items())
        if (value == 0) out.push_back("ingameBoosterAmount." + key + " of 0 divides the price by zero");
}

void CheckScoreOverrides(const json& config, Problems& out) {
    // Remembers the class and type of each override so that a repeated one can be reported.
    std::set<std::string> overrides;
    for (const json& o : config["tileScoreOverrides"]) {
        const std::string kind = o.value("$type", "");
        // The class decides which list of names the type must come from; null marks an unknown
        // class.
        const Names* types = kind == "BlockScore"     ? &kBlockTypes
                             : kind == "BlockerScore" ? &kBlockerTypes
                             : kind == "BoosterScore" ? &kBoosterTypes
                                                      : nullptr;
        if (!types) {
            out.push_back("tileScoreOverrides: unknown class " + o.value("$type", json()).dump());
            // Without a known class there is no list to compare the type with, so the other checks
            // of this entry are skipped.
            continue;
        }
        CheckMembers(o, {"$type", "type", "score"}, "tileScoreOverrides: ", out);
        // A missing type is read as null, which is not a name, so it is reported here without a
        // presence test. The pointer comparison below picks the word for the message.
        if (!IsName(*types, o.value("type", json())))
            out.push_back("tileScoreOverrides: " + kind + " needs a " +
                          (types == &kBoosterTypes   ? "BoosterType"
                           : types == &kBlockerTypes ? "BlockerType"
                                                     : "BlockType") +
                          ", not " + o.value("type", json()).dump());
        if (!IsInt(o, "score") || o["score"] < 0) out.push_back("tileScoreOverrides: score must be a count");
        // insert returns false in second when the entry is already there. The key joins class and
        // type, for example BlockScore/"Block3", with the quotes that dump adds.
        if (!overrides.insert(kind + "/" + o.value("type", json()).dump()).second)
            out.push_back("tileScoreOverrides: a second " + kind + " for " + o.value("type", json()).dump() +
                          " is never used");
    }
}

void CheckResolutionOverrides(const json& config, Problems& out) {
    // Keyed by width and height alone: two entries with different names but the same size are
    // still a repetition.
    std::set<std::pair<int, int>> sizes;
    for (const json& r : config["resolutionOverrides"]) {
        CheckMembers(r, {"name", "width", "height", "zoomLevel", "canvasScalingMatch"}, "resolutionOverrides: ", out);
        if (!IsInt(r, "width") || !IsInt(r, "height") || r["width"] <= 0 || r["height"] <= 0) {
            out.push_back("resolutionOverrides: width and height must be pixel counts");
            // An entry without usable dimensions cannot be compared with the others, so its
            // remaining checks are skipped.
            continue;
        }
        // The number test comes first and guards the two comparisons, since a missing member is
        // replaced by null only in that test.
        if (!r.value("canvasScalingMatch", json()).is_number() || r["canvasScalingMatch"] < 0 ||
            r["canvasScalingMatch"] > 1)
            out.push_back("resolutionOverrides: canvasScalingMatch must be 0..1");
        if (!sizes.insert({r["width"].get<int>(), r["height"].get<int>()}).second)
            out.push_back("resolutionOverrides: a second resolution " + r["width"].dump() + "x" + r["height"].dump() +
                          " is never used");
    }
}

void CheckShopItems(const json& config, Problems& out) {
    std::set<std::string> storeIds;
    // Counts the rows for each known icon. The comparison at the end reads the map with
    // operator[], which creates a 0 for an absent icon, so none and two are both reported as not
    // exactly one.
    std::map<std::string, int> icons;
    for (const json& item : config["iapItems"]) {
        CheckMembers(item, {"storeId", "numCoins", "discount", "mostPopular", "bestValue", "coinIcon"},
                     "iapItems: ", out);
        const std::string id = item.value("storeId", "");
        // An empty id is caught before the insertion, so it does not enter the set.
        if (id.empty() || !storeIds.insert(id).second)
            out.push_back("iapItems: storeId \"" + id + "\" empty or repeated");
        if (!IsInt(item, "numCoins") || item["numCoins"] < 0) out.push_back("iapItems: numCoins must be a count");
        // Zero means a row without a discount; 100 would make the pack free and is refused.
        if (!IsInt(item, "discount") || item["discount"] < 0 || item["discount"] > 99)
            out.push_back("iapItems: discount must be 0..99");
        if (!item.value("mostPopular", json()).is_boolean() || !item.value("bestValue", json()).is_boolean())
            out.push_back("iapItems: badges must be flags");
        if (!IsName(kCoinIcons, item.value("coinIcon", json())))
            out.push_back("iapItems: unknown CoinIcon name " + item.value("coinIcon", json()).dump());
        else
            ++icons[item["coinIcon"].get<std::string>()];
    }
    // The shop has one ad-removal pack and one free row that plays an advertisement.
    if (icons["NoAds"] != 1 || icons["Ads"] != 1) out.push_back("iapItems: need exactly one NoAds and one Ads row");
}

// Works in two stages: first the presence and type of all members, then the rules on their values.
// The result is empty for a sound configuration.
Problems CheckConfiguration(const json& config) {
    Problems out;
    if (!config.is_object()) return {"not a JSON object"};
    Names names;
    for (const auto& [name, kind] : kConfigMembers) names.push_back(name);
    CheckMembers(config, names, "", out);
    // A missing member was already reported by CheckMembers, so only those present are tested for
    // their type.
    for (const auto& [name, kind] : kConfigMembers)
        if (config.contains(name) && !HasKind(config[name], kind)) out.push_back(name + " has the wrong type");
    // The checks below index and convert members without testing them again, so they may run only
    // when this stage found nothing. The price of this is that faults in values stay hidden until
    // the structure is right.
    if (!out.empty()) return out;

    CheckAmounts(config, out);
    CheckBoosterTables(config, out);
    CheckScoreOverrides(config, out);
    CheckResolutionOverrides(config, out);
    CheckShopItems(config, out);
    return out;
}

// Reads the file anew on each call, which gives every case its own copy to damage. The dropped
// problems surface in CheckConfiguration, which reports a null or discarded value as not an
// object.
json ShippedConfiguration() {
    Problems ignored;
    return ParseFile(kAssets / "game_configuration.json", ignored);
}

TEST(ShippedConfiguration, HasEveryMemberWithSoundValues) {
    Problems problems;
    const json config = ParseFile(kAssets / "game_configuration.json", problems);
    // Runs only when the file was read, so a missing file is reported as such and not as a wrong
    // type too.
    if (problems.empty()) problems = CheckConfiguration(config);
    EXPECT_TRUE(problems.empty()) << "game_configuration:" << Joined(problems);
}

TEST(ConfigurationChecks, ReportTheFaultsThatBreakTheGame) {
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // The cases change the shipped data, so they lean on it: 6 initial lives are too many only
    // while maxLives is below 6, and a VerticalBomb threshold of 6 differs only while
    // HorizontalBomb has another one. The list must also hold at least three shop rows and one
    // resolution.
    const Case cases[] = {
        {"missing member", [](json& c) { c.erase("iapItems"); }, "missing member iapItems"},
        {"string for a number", [](json& c) { c["maxLives"] = "5"; }, "maxLives has the wrong type"},
        {"zero purchase amount", [](json& c) { c["ingameBoosterAmount"]["Dynamite"] = 0; },
         "divides the price by zero"},
        {"unknown booster key", [](json& c) { c["ingameBoosterCost"]["Bomb"] = 10; }, "unknown member Bomb"},
        {"an hour per life", [](json& c) { c["timeToNextLife"] = 3600; }, "timeToNextLife"},
        {"more lives than the maximum", [](json& c) { c["initialLives"] = 6; }, "initialLives"},
        {"line bombs apart", [](json& c) { c["boosterNeededMatches"]["VerticalBomb"] = 6; }, "share a threshold"},
        {"blocker type in a booster score",
         [](json& c) {
             // Ice is a valid blocker type, so this shows that the name is checked against the
             // list of its own class and not against all names.
             c["tileScoreOverrides"].push_back({{"$type", "BoosterScore"}, {"type", "Ice"}, {"score", 5}});
         },
         "needs a BoosterType"},
        {"repeated store id", [](json& c) { c["iapItems"][1]["storeId"] = c["iapItems"][2]["storeId"]; }, "repeated"},
        {"unknown coin icon", [](json& c) { c["iapItems"][1]["coinIcon"] = "Huge"; }, "unknown CoinIcon"},
        {"no ad-removal pack",
         [](json& c) {
             // The icon is replaced by a valid one, so the rule about the count is tested and not
             // the one about unknown names.
             for (json& item : c["iapItems"])
                 if (item["coinIcon"] == "NoAds") item["coinIcon"] = "Small";
         },
         "exactly one NoAds"},
        {"repeated resolution", [](json& c) { c["resolutionOverrides"].push_back(c["resolutionOverrides"][0]); },
         "never used"},
    };
    // The shipped configuration has to be clean first, or a message found below could come from
    // its own fault and not from the case.
    ASSERT_TRUE(CheckConfiguration(ShippedConfiguration()).empty());
    for (const Case& c : cases) {
        json config = ShippedConfiguration();
        c.breakIt(config);
        const Problems problems = CheckConfiguration(config);
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
        EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\" among:" << Joined(problems);
    }
}

// ---- Translations --------------------------------------------------------------------------------------------------

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    // A text of blanks alone has no first character to keep; the length computed below would be
    // meaningless for it.
    if (first == std::string::npos) return "";
    // Both ends are inclusive, hence the + 1: in " ab " the first is 1 and the last is 2, which
    // gives a length of 2.
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Splits on every separator, keeping empty cells (two separators in a row make one).
std::vector<std::string> Split(const std::string& s, char separator) {
    // Starting with one empty cell means that the result is never empty: "" gives one cell, "a;"
    // gives two and "a;;b" gives three.
    std::vector<std::string> cells{""};
    for (char c : s) {
        if (c == separator)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Collects the distinct placeholders as written, such as {0} or {1:00}. Being a set, it ignores
// order and repetition, so a translation may rearrange them, but {0} and {0:00} count as
// different.
std::set<std::string> Placeholders(const std::string& text) {
    // Static, so the expression is compiled once and not for every text.
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

bool HasCyrillic(const std::string& text) {
    // Cyrillic letters start with the UTF-8 lead bytes 0xD0 or 0xD1.
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\xD0' || c == '\xD1'; });
}

// Reads the translations text as the game does and reports every line the game would skip or misread.
Problems CheckTranslations(const std::string& text, std::map<std::string, std::string>* english = nullptr) {
    Problems out;
    const std::vector<std::string> lines = Split(text, '\n');
    // Split returns at least one cell, so the first line exists even for an empty text, which then
    // fails the header test.
    const std::vector<std::string> header = Split(Trim(lines[0]), ';');
    // The first heading may be any text that is not empty, but the language columns are fixed.
    // With a wrong header the meaning of the cells is unknown, so this is the only problem
    // returned and english stays unfilled.
    if (header.size() != 3 || header[0].empty() || header[1] != "en" || header[2] != "ru")
        return {"header must read <key heading>;en;ru, not \"" + Trim(lines[0]) + "\""};
    std::set<std::string> keys;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        const std::string line = Trim(lines[n]);
        // A line feed at the end of the file leaves one empty piece after it, so the file must end
        // without one.
        if (line.empty()) {
            out.push_back(where + "empty line (read as an empty key)");
            continue;
        }
        const std::vector<std::string> cells = Split(line, ';');
        // "Help;Help; me;Помощь" splits into 4 cells. It cannot be known which separator is the
        // stray one, so the line is skipped and its key is not recorded.
        if (cells.size() != 3) {
            out.push_back(where + "needs 3 cells, has " + std::to_string(cells.size()) + " (a ';' inside a text?)");
            continue;
        }
        const std::string& key = cells[0];
        if (key.empty()) out.push_back(where + "empty key");
        // The line is still checked after a duplicate is found, and its text replaces the earlier
        // one in english.
        if (!keys.insert(key).second) out.push_back(where + "duplicate key " + key);
        if (cells[1].empty() || cells[2].empty()) out.push_back(where + key + " has an empty text");
        // A placeholder lost in one language would drop the number from that text: {0} against
        // none is reported.
        if (Placeholders(cells[1]) != Placeholders(cells[2]))
            out.push_back(where + key + ": the placeholders of the two columns differ");
        // One Cyrillic letter is enough, so Russian texts may contain Latin words; a text copied
        // over from the English column is caught.
        if (!HasCyrillic(cells[2])) out.push_back(where + key + ": the Russian text has no Cyrillic letter");
        // Filled for every line with 3 cells, even one with other problems, so that the key tests
        // below do not report a key as missing because its text is faulty.
        if (english) (*english)[key] = cells[1];
    }
    return out;
}

TEST(ShippedTranslations, EveryLineHasBothLanguagesAndAUniqueKey) {
    const std::string text = ReadFile(kAssets / "Trans.txt");
    // An unreadable file looks like an empty one here, and this message is clearer than the one
    // about the header.
    ASSERT_FALSE(text.empty()) << "Trans.txt is missing or empty";
    const Problems problems = CheckTranslations(text);
    EXPECT_TRUE(problems.empty()) << "Trans:" << Joined(problems);
}

// Keys the game's code asks for by name (texts, titles, tutorial dialogues, alerts).
TEST(ShippedTranslations, HoldEveryKeyTheGameAsksFor) {
    // Some keys are whole English sentences, and the lookup is exact, so their punctuation, spaces
    // and {0} must match the file.
    Names required{"MovesK",
                   "TimeK",
                   "Outofmoves",
                   "OutofmovesDesc",
                   "Outoftime",
                   "OutoftimeDesc",
                   "TutorialDialoge4",
                   "TutorialDialoge5",
                   "TutorialDialoge6",
                   "dialogTextkey1PP",
                   "dialogTextkey2PP",
                   "dialogTextkey3PP",
                   "HorizontalBomb",
                   "HorizontalBombDesc",
                   "VerticalBomb",
                   "VerticalBombDesc",
                   "Dynamite",
                   "DynamiteDesc",
                   "ColorBomb",
                   "ColorBombDesc",
                   "timeBooster1",
                   "timeBooster1Desc",
                   "timeBooster5",
                   "timeBooster5Desc",
                   "timeBooster10",
                   "timeBooster10Desc",
                   "minusTimerTimeTutorial",
                   "levelDntExist",
                   "adsWarnTitle",
                   "adsWarnW",
                   "adsWarnR",
                   "Help",
                   "Do you need help?",
                   "About",
                   "RewardType",
                   "You earned {0} coins!",
                   "Purchase",
                   "You purchased {0} coins!",
                   "Error",
                   "There was an error when purchasing {0}: {1}",
                   "Purchasing is not available.",
                   "Existing purchase pending.",
                   "Product is not available.",
                   "Invalid signature.",
                   "User cancelled.",
                   "Payment was declined.",
                   "Duplicate transaction.",
                   "Unknown error.",
                   "FULL",
                   "NO ADS",
                   "FREE"};
    // Adds matchTutorialKey1 to matchTutorialKey9.
    for (const std::string& n : Numbered("matchTutorialKey", 9)) required.push_back(n);
    // One description per order; with at most three levels an order, the shipped levels need 15 orders.
    for (const std::string& n : Numbered("orderDescKeyTrans", kShippedLevels / 3)) required.push_back(n);

    std::map<std::string, std::string> english;
    // The returned problems are left to the test above; only the keys matter here. A broken header
    // still shows, because then no key is found at all.
    CheckTranslations(ReadFile(kAssets / "Trans.txt"), &english);
    for (const std::string& key : required) EXPECT_TRUE(english.count(key)) << "Trans lacks the key " << key;
}

// Compares the key table of the document with the translation file in both directions, so a key
// added to or removed from one of them must be changed in the other.
TEST(ShippedTranslations, KeyTableListsExactlyTheKeysOfTheFile) {
    std::map<std::string, std::string> english;
    CheckTranslations(ReadFile(kAssets / "Trans.txt"), &english);
    std::set<std::string> inFile;
    for (const auto& [key, text] : english) inFile.insert(key);

    std::set<std::string> inTable;
    std::istringstream table(ReadFile(kAssets / "TRANSLATION_KEYS.md"));
    for (std::string line; std::getline(table, line);) {
        // Accepts only table rows that begin with a key in backquotes; headings, rulings and plain
        // text are passed over.
        if (line.rfind("| `", 0) != 0) continue;
        // The row's opening is 3 characters long. In "| `MovesK` |" the closing backquote is at 9,
        // so 6 characters from position 3 give MovesK.
        const size_t end = line.find('`', 3);
        if (end != std::string::npos) inTable.insert(line.substr(3, end - 3));
    }
    // Two loops, so that each message tells which of the two places lacks the key.
    for (const std::string& key : inFile) EXPECT_TRUE(inTable.count(key)) << key << " is not in TRANSLATION_KEYS.md";
    for (const std::string& key : inTable) EXPECT_TRUE(inFile.count(key)) << key << " is listed but not in Trans.txt";
}

TEST(TranslationChecks, ReportLinesTheGameWouldSkipOrMisread) {
    // A sound text of a header and two entries, one of them with a placeholder. It has no line
    // feed at the end, so the cases begin their added line with one.
    const std::string good = "Key;en;ru\nMovesK;Moves;Ходы\nLevelNumberK;Level {0};Уровень {0}";
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"intact", good, ""},
        {"carriage returns", "Key;en;ru\r\nMovesK;Moves;Ходы\r\nTimeK;Time;Время", ""},
        {"trailing line feed", good + "\n", "empty line"},
        {"separator inside a text", good + "\nHelp;Help; me;Помощь", "needs 3 cells"},
        {"missing language cell", good + "\nHelp;Help", "needs 3 cells"},
        {"empty trailing cell", good + "\nHelp;Help;", "empty text"},
        {"duplicate key", good + "\nMovesK;Moves;Ходы", "duplicate key MovesK"},
        {"placeholder lost", good + "\nSpinsK;Spins: {0};Вращения", "placeholders"},
        {"untranslated", good + "\nStopK;Stop;Stop", "no Cyrillic"},
        {"wrong header", "Key;en\nMovesK;Moves", "header"},
    };
    for (const auto& c : cases) {
        const Problems problems = CheckTranslations(c.text);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ":" << Joined(problems);
            continue;
        }
        // Part of a message is enough, because a line can have more than one fault: an empty
        // Russian cell is also reported as having no Cyrillic letter.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
        EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\" among:" << Joined(problems);
    }
}

}  // namespace
}  // namespace glintfall
