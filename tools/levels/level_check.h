#pragma once

#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "tools/levels/level_files.h"

namespace glintfall::levels {

// One thing wrong with a level file: the file, the member (a reader path such as "tiles[3].type",
// or empty for the file as a whole) and what is wrong.
struct LevelProblem {
    std::string file;
    std::string member;
    std::string message;
};

std::string ToString(const LevelProblem& problem);

// Every problem of one level file: what the game's reader and its level validation refuse, and
// what makes a level unwinnable or unfairly scored although it loads (scores out of order, goals
// the board can never meet, an id that differs from the file name). With `shippedRules` a level
// must also keep the designers' rules for the levels the game ships: board size, colours of its
// forge, no ice over holes, no stones in the top row, no touching stones, balls or collectables, a
// penalty that is not negative, score goals within the stars (test boards may break these).
std::vector<LevelProblem> CheckLevel(const LevelFile& file, const GameConfiguration& config, bool shippedRules = false);

}  // namespace glintfall::levels
