#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "tools/levels/level_play.h"

namespace glintfall::levels {

struct ReportRow {
    std::string file;
    Level level;
    bool playable = false;  // the level loaded and passed its checks
    std::vector<std::string> problems;
    PlaySummary goal;
};

struct Report {
    int runs = 0;
    std::uint64_t seed = 0;
    std::vector<ReportRow> rows;  // in level order
};

// Checks and plays every level file with the goal bot.
Report SurveyLevels(const std::vector<std::filesystem::path>& files, const GameConfiguration& config, int runs,
                    std::uint64_t seed);

// "ice, stones, collectables"...: what a level's board and rules use beyond plain colours.
std::string MechanicsOf(const Level& level);
std::string LimitText(const Level& level);
std::string GoalsText(const Level& level);

// Levels whose win rate is at least `jump` points above the level before: the breathers.
std::vector<int> Breathers(const Report& report, double jump = 10.0);

// The markdown page: the table, a summary and the chart (a file name beside the page).
std::string ReportMarkdown(const Report& report, const std::string& chartFile);

// Goal-bot win rate by level number, with the 50 and 85 percent band.
bool DrawWinRateChart(const Report& report, const std::filesystem::path& assets, const std::filesystem::path& out,
                      std::string* error = nullptr);

}  // namespace glintfall::levels
