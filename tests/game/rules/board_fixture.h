#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "game/rules/board_notation.h"
#include "game/rules/board_rules.h"
#include "game/rules/random_source.h"

namespace glintfall::testing {

// Draws come from a script; once it runs out, every draw is the lowest value. Every draw is
// logged so tests can check which draws happen when.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : script(values.begin(), values.end()) {}
    int Range(int minInclusive, int maxExclusive) override {
        draws.emplace_back(minInclusive, maxExclusive);
        if (script.empty()) {
            return minInclusive;
        }
        const int value = script.front();
        script.pop_front();
        return value;
    }
    void Push(std::vector<int> values) { script.insert(script.end(), values.begin(), values.end()); }

    std::deque<int> script;
    std::vector<std::pair<int, int>> draws;
};

inline Board ParseOrFail(const std::string& text) {
    std::string error;
    auto board = ParseBoard(text, &error);
    EXPECT_TRUE(board.has_value()) << error << " in \"" << text << "\"";
    return board.value_or(Board(1, 1));
}

// A small moves level laid out from notation, with four colours and every booster allowed.
inline Level MakeLevel(const std::string& text, int limit = 20) {
    Level level;
    level.id = 1;
    const Board board = ParseOrFail(text);
    level.width = board.Width();
    level.height = board.Height();
    std::string error;
    auto tiles = TilesFromBoard(board, &error);
    EXPECT_TRUE(tiles.has_value()) << error;
    level.tiles = tiles.value_or(std::vector<std::shared_ptr<LevelTile>>{});
    level.limitType = LimitType::Moves;
    level.limit = limit;
    level.availableColors = {ColorBlockType::ColorBlock1, ColorBlockType::ColorBlock2, ColorBlockType::ColorBlock3,
                             ColorBlockType::ColorBlock4};
    level.score1 = 100;
    level.score2 = 200;
    level.score3 = 300;
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        level.availableBoosters[static_cast<BoosterType>(i)] = true;
    }
    return level;
}

// Every piece scores 10 and ice scores 10, unless a test sets overrides.
inline GameConfiguration MakeConfig(int defaultScore = 10) {
    GameConfiguration config;
    config.defaultTileScore = defaultScore;
    config.numExtraMoves = 5;
    config.numExtraTime = 30;
    return config;
}

// Rules over a level and a position given in notation; the position may have empty cells.
struct RulesFixture {
    RulesFixture(const std::string& position, std::vector<int> script = {}, int limit = 20)
        : level(MakeLevelFor(position, limit)), config(MakeConfig()), random(std::move(script)),
          rules(level, config, random) {
        Start(position);
    }

    static Level MakeLevelFor(const std::string& position, int limit) {
        // The level's own tiles only need the right size; the position is loaded over them.
        Board board = ParseOrFail(position);
        Board filled(board.Width(), board.Height());
        for (int c = 0; c < filled.CellCount(); ++c) {
            filled.Set(c, PieceInfo::Block(BlockType::Block1));
        }
        return MakeLevel(FormatBoard(filled), limit);
    }

    void Start(const std::string& position) {
        EXPECT_TRUE(rules.Setup());
        rules.LoadPosition(ParseOrFail(position));
        rules.StartGame();
    }

    std::string Text() const { return FormatBoard(rules.GetBoard()); }
    int Cell(int x, int y) const { return rules.GetBoard().Index(x, y); }

    Level level;
    GameConfiguration config;
    ScriptedRandom random;
    BoardRules rules;
};

inline std::string Normalised(const std::string& text) { return FormatBoard(ParseOrFail(text)); }

}  // namespace glintfall::testing
