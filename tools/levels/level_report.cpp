/*
 * Turns a set of level files into survey results, then presents those results as a markdown page
 * and a bar chart. SurveyLevels loads, checks and plays the levels and leaves what it found in a
 * Report; the text and drawing functions read that Report without changing it, so a page and a
 * chart made from the same one agree. Levels that fail their checks keep a row with their problems
 * but stay out of the averages, the trend and the breathers. Rows follow the order of the given
 * files, and comparisons between neighbours rely on that order.
 */
#include "tools/levels/level_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "tools/levels/canvas.h"
#include "tools/levels/level_calibrate.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_files.h"

namespace glintfall::levels {

namespace {

// Rounding is for display alone: a rate of 49.6 prints as "50%", while the band counts still
// compare the raw 49.6.
std::string Percent(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", value);
    return text;
}

// The cast gives null both for an empty tile slot and for a tile of another class, so neither
// needs a test of its own.
bool Uses(const Level& level, BlockType type) {
    return std::any_of(level.tiles.begin(), level.tiles.end(), [type](const auto& tile) {
        const auto* block = dynamic_cast<const BlockTile*>(tile.get());
        return block != nullptr && block->type == type;
    });
}

// Least-squares slope of win rate against level number, in points per level.
double Trend(const std::vector<const ReportRow*>& rows) {
    // One point has no slope, and an empty list ends here too.
    if (rows.size() < 2) {
        return 0.0;
    }
    // Worked example: levels 1, 2, 3 with rates 90, 80, 70 give sx 6, sy 240, sxx 14 and sxy 460.
    // Then d is 3 * 14 - 36 = 6 and the slope is (1380 - 1440) / 6 = -10 points per level.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const ReportRow* row : rows) {
        const double x = row->level.id;
        const double y = row->goal.winRate;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = static_cast<double>(rows.size());
    const double d = n * sxx - sx * sx;
    // d is zero when all rows carry the same level number; the trend is then reported as flat
    // instead of dividing by zero.
    return d == 0.0 ? 0.0 : (n * sxy - sx * sy) / d;
}

// The pointers lead into report.rows, so the result must not outlive the report or a change to its
// rows. Report order is kept.
std::vector<const ReportRow*> Played(const Report& report) {
    std::vector<const ReportRow*> rows;
    for (const ReportRow& row : report.rows) {
        if (row.playable) {
            rows.push_back(&row);
        }
    }
    return rows;
}

}  // namespace

// Each playable level gets the same runs and seed, so the one pair stored in the report describes
// all the played rows.
Report SurveyLevels(const std::vector<std::filesystem::path>& files, const GameConfiguration& config, int runs,
                    std::uint64_t seed) {
    Report report;
    report.runs = runs;
    report.seed = seed;
    for (const auto& path : files) {
        const LevelFile file = LoadLevelFile(path, "Levels/" + path.filename().string());
        ReportRow row;
        row.file = file.name;
        row.level = file.level;
        for (const LevelProblem& problem : CheckLevel(file, config)) {
            row.problems.push_back(ToString(problem));
        }
        // Stricter than the play command: a single reported problem of any kind keeps the level
        // from being played here.
        row.playable = file.loaded && row.problems.empty();
        if (row.playable) {
            // A row that is not played keeps a default summary, so readers must test playable
            // before they use goal.
            row.goal = PlayLevel(row.level, config, {Strategy::Goal, runs, seed});
        }
        report.rows.push_back(std::move(row));
    }
    return report;
}

std::string MechanicsOf(const Level& level) {
    std::vector<std::string> used;
    // Tile slots may hold null, hence the test before the blocker is read.
    if (std::any_of(level.tiles.begin(), level.tiles.end(),
                    [](const auto& tile) { return tile && tile->blockerType == BlockerType::Ice; })) {
        used.push_back("ice");
    }
    if (Uses(level, BlockType::Stone)) used.push_back("stones");
    if (Uses(level, BlockType::Ball)) used.push_back("balls");
    if (Uses(level, BlockType::Empty)) used.push_back("holes");
    // A level that asks for collectables counts even when none lies on its starting tiles.
    if (Uses(level, BlockType::Collectable) || level.NeededCollectables() > 0) used.push_back("collectables");
    if (std::any_of(level.tiles.begin(), level.tiles.end(),
                    [](const auto& tile) { return dynamic_cast<const BoosterTile*>(tile.get()) != nullptr; })) {
        used.push_back("boosters on board");
    }
    // The award is listed for move-limited levels alone; a time level with the flag set does not
    // mention it.
    if (level.limitType == LimitType::Moves && level.awardBoostersWithRemainingMoves) {
        used.push_back("leftover-move award");
    }
    if (level.penalty > 0) used.push_back("penalty");
    std::string text;
    for (const std::string& name : used) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "colours only" : text;
}

// Any limit type other than Time is worded as moves, so a limit of 30 reads "30 s" or "30 moves".
std::string LimitText(const Level& level) {
    return std::to_string(level.limit) + (level.limitType == LimitType::Time ? " s" : " moves");
}

std::string GoalsText(const Level& level) {
    std::string text;
    for (const auto& goal : level.goals) {
        // Null goals are skipped before the separator is added, so they leave no stray "; ". A
        // level without goals gives an empty table cell.
        if (goal != nullptr) {
            text += (text.empty() ? "" : "; ") + goal->ToString();
        }
    }
    return text;
}

std::vector<int> Breathers(const Report& report, double jump) {
    std::vector<int> ids;
    const auto rows = Played(report);
    // Starting at 1 leaves the first played level out, as it has nothing to be compared with.
    // "Before" means the previous played row: if level 6 was not played, 7 is compared with 5.
    // With rates 60, 55, 66 and a jump of 10 the third level qualifies, since 66 is at least 65.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i]->goal.winRate >= rows[i - 1]->goal.winRate + jump) {
            ids.push_back(rows[i]->level.id);
        }
    }
    return ids;
}

// chartFile goes into the image link as given, so it has to make sense relative to the page.
std::string ReportMarkdown(const Report& report, const std::string& chartFile) {
    std::string md = "# Levels\n\n";
    md += "Made by `glintfall-levels report`: every shipped level checked and played " + std::to_string(report.runs) +
          " times by the goal bot (seed " + std::to_string(report.seed) +
          ") with the board's own rules. Stars are counted over the winning runs. Refresh it with\n"
          "`glintfall-levels report --out docs/levels.md --runs " +
          std::to_string(report.runs) + " --seed " + std::to_string(report.seed) + "` whenever a level changes.\n\n";
    md += "![Goal-bot win rate by level](" + chartFile + ")\n\n";
    md += "| level | size | colours | limit | goals | mechanics | goal-bot win rate | median stars |\n";
    md += "|---:|---|---:|---|---|---|---:|---:|\n";
    for (const ReportRow& row : report.rows) {
        const Level& level = row.level;
        md += "| " + std::to_string(level.id) + " | " + std::to_string(level.width) + "x" +
              std::to_string(level.height) + " | " + std::to_string(level.availableColors.size()) + " | " +
              LimitText(level) + " | " + GoalsText(level) + " | " + MechanicsOf(level) + " | ";
        // Both branches fill the last two of the eight columns. An unplayed level gets words and a
        // dash, because a zero would read as a measured rate.
        if (row.playable) {
            md += Percent(row.goal.winRate) + " | " + std::to_string(row.goal.starsWins.median) + " |\n";
        } else {
            md += "not played | - |\n";
        }
    }

    const auto rows = Played(report);
    md += "\n## Summary\n\n";
    // Counts levels that were not played, not messages: a level with three problems adds one here
    // and three lines at the end of the page.
    const int problems = static_cast<int>(report.rows.size() - rows.size());
    md += "- Levels: " + std::to_string(report.rows.size()) + "; with problems: " + std::to_string(problems) + ".\n";
    // With no played level the mean would divide by zero and the lowest and highest would point at
    // nothing.
    if (!rows.empty()) {
        // On equal rates minmax_element picks the first lowest and the last highest, which decides
        // the level numbers named below.
        const auto [low, high] = std::minmax_element(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
            return a->goal.winRate < b->goal.winRate;
        });
        const double mean = std::accumulate(rows.begin(), rows.end(), 0.0,
                                            [](double sum, const auto* r) { return sum + r->goal.winRate; }) /
                            static_cast<double>(rows.size());
        // Both ends of the band are included, so levels above it appear in neither of the two
        // counts.
        const auto inBand = std::count_if(rows.begin(), rows.end(), [](const auto* r) {
            return r->goal.winRate >= kLowestWinRate && r->goal.winRate <= kHighestWinRate;
        });
        const auto below = std::count_if(rows.begin(), rows.end(),
                                         [](const auto* r) { return r->goal.winRate < kLowestWinRate; });
        md += "- Goal-bot win rate: mean " + Percent(mean) + ", lowest " + Percent((*low)->goal.winRate) +
              " (level " + std::to_string((*low)->level.id) + "), highest " + Percent((*high)->goal.winRate) +
              " (level " + std::to_string((*high)->level.id) + ").\n";
        md += "- Between 50 and 85 percent: " + std::to_string(inBand) + " levels; below 50 percent: " +
              std::to_string(below) + ".\n";
        char slope[64];
        // The plus flag prints the sign for rises as well, as in "+0.43" and "-0.43".
        std::snprintf(slope, sizeof slope, "%+.2f", Trend(rows));
        md += "- Trend: " + std::string(slope) + " win-rate points per level (negative: the levels get harder).\n";
        // Means by stretch of levels show the rise in difficulty without single-level noise.
        md += "- Mean win rate by stretch:";
        // A stretch is nine played levels, not nine level numbers: 20 played levels make groups of
        // 9, 9 and 2. The label shows the first and last number of a group, so an unplayed level
        // can fall inside the range without being part of the mean.
        const std::size_t stretch = 9;
        for (std::size_t start = 0; start < rows.size(); start += stretch) {
            const std::size_t end = std::min(rows.size(), start + stretch);
            double sum = 0;
            for (std::size_t i = start; i < end; ++i) {
                sum += rows[i]->goal.winRate;
            }
            md += std::string(start == 0 ? " " : ", ") + "levels " + std::to_string(rows[start]->level.id) + "-" +
                  std::to_string(rows[end - 1]->level.id) + " " + Percent(sum / static_cast<double>(end - start));
        }
        md += ".\n";
        std::string breathers;
        for (const int id : Breathers(report)) {
            breathers += (breathers.empty() ? "" : ", ") + std::to_string(id);
        }
        md += "- Breathers (at least 10 points easier than the level before): " +
              (breathers.empty() ? std::string("none") : breathers) + ".\n";
    }
    // Outside the block above, so problems are listed even when no level could be played.
    for (const ReportRow& row : report.rows) {
        for (const std::string& problem : row.problems) {
            md += "- Problem: " + problem + "\n";
        }
    }
    return md;
}

bool DrawWinRateChart(const Report& report, const std::filesystem::path& assets, const std::filesystem::path& out,
                      std::string* error) {
    const auto rgb = [](int r, int g, int b) { return gf::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; };
    // An empty report still gets one slot, which keeps the plot width above zero. Forty levels
    // give a canvas of 64 + 720 + 24 = 808 by 440 pixels.
    const int count = std::max<int>(1, static_cast<int>(report.rows.size()));
    const int bar = 18;
    const int left = 64, right = 24, top = 64, bottom = 56;
    const int plotW = count * bar, plotH = 320;
    Canvas canvas;
    std::string startError;
    if (!canvas.Start(assets, left + plotW + right, top + plotH + bottom, rgb(250, 248, 244), &startError)) {
        if (error != nullptr) {
            *error = "cannot start the renderer: " + startError;
        }
        return false;
    }
    const int labelSize = 12;
    const int labelHeight = canvas.TextHeight(labelSize);
    // Pixel rows count downwards, so the rate is subtracted from the base line: 0 percent lands on
    // 384, 50 on 224 and 100 on 64.
    const auto yOf = [&](double rate) { return top + plotH - static_cast<int>(std::lround(rate / 100.0 * plotH)); };
    canvas.Text("Goal-bot win rate by level (" + std::to_string(report.runs) + " runs each)", left, 16, 18, true,
                rgb(40, 40, 48));
    // The target band, then the grid.
    canvas.Fill({left, yOf(kHighestWinRate), plotW, yOf(kLowestWinRate) - yOf(kHighestWinRate)}, rgb(214, 236, 214));
    for (int rate = 0; rate <= 100; rate += 25) {
        canvas.Fill({left, yOf(rate), plotW, 1}, rgb(200, 200, 200));
        canvas.Text(std::to_string(rate) + "%", left - 8, yOf(rate) - labelHeight / 2, labelSize, false,
                    rgb(90, 90, 90), Canvas::Align::Right);
    }
    std::vector<std::pair<float, float>> trend;
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        const ReportRow& row = report.rows[i];
        // Bars are placed by position in the report, not by level number, so a gap in the
        // numbering leaves no gap in the chart.
        const int x = left + static_cast<int>(i) * bar;
        if (i == 0 || row.level.id % 5 == 0) {
            canvas.Text(std::to_string(row.level.id), x + bar / 2, top + plotH + 6, labelSize, false, rgb(60, 60, 60),
                        Canvas::Align::Centre);
        }
        // An unplayed level gets a cross at the base line and no point in the average curve, which
        // then runs straight across the gap.
        if (!row.playable) {
            canvas.Text("x", x + bar / 2, top + plotH - labelHeight - 2, labelSize, true, rgb(200, 40, 40),
                        Canvas::Align::Centre);
            continue;
        }
        const double rate = row.goal.winRate;
        const gf::Color color = rate < kLowestWinRate    ? rgb(206, 70, 60)
                                : rate > kHighestWinRate ? rgb(70, 120, 200)
                                                         : rgb(60, 150, 90);
        const int y = yOf(rate);
        // Two pixels are left free on each side, so a bar is 14 wide in its 18-pixel slot.
        canvas.Fill({x + 2, y, bar - 4, top + plotH - y}, color);
        // Three-level moving average: the curve the eye follows.
        double sum = 0;
        int n = 0;
        // The window is cut off at both ends of the report and passes over unplayed neighbours.
        // Rates 60 and 80 next to an unplayed level average to 70 on the middle bar. n is at least
        // 1, because row i itself was played.
        for (std::size_t j = (i == 0 ? 0 : i - 1); j <= std::min(report.rows.size() - 1, i + 1); ++j) {
            if (report.rows[j].playable) {
                sum += report.rows[j].goal.winRate;
                ++n;
            }
        }
        trend.emplace_back(static_cast<float>(x + bar / 2), static_cast<float>(yOf(sum / n)));
    }
    for (std::size_t i = 1; i < trend.size(); ++i) {
        canvas.Line(trend[i - 1].first, trend[i - 1].second, trend[i].first, trend[i].second, rgb(40, 40, 48), 2.0f);
    }
    // The least-squares trend over the played levels.
    const auto played = Played(report);
    if (played.size() >= 2) {
        const double slope = Trend(played);
        double meanX = 0, meanY = 0;
        for (const ReportRow* row : played) {
            meanX += row->level.id;
            meanY += row->goal.winRate;
        }
        meanX /= static_cast<double>(played.size());
        meanY /= static_cast<double>(played.size());
        const auto xOfIndex = [&](std::size_t i) {
            return static_cast<float>(left + static_cast<int>(i) * bar + bar / 2);
        };
        // A least-squares line passes through the point of both means. With mean level 2, mean
        // rate 80 and slope -10, level 1 is drawn at 90 and level 3 at 70.
        const auto at = [&](int id) { return static_cast<float>(yOf(meanY + slope * (id - meanX))); };
        // The line spans all slots, so an unplayed first or last level still gets the value the
        // trend gives for its number.
        canvas.Line(xOfIndex(0), at(report.rows.front().level.id), xOfIndex(report.rows.size() - 1),
                    at(report.rows.back().level.id), rgb(200, 60, 40), 2.0f);
    }
    canvas.Text("bars: win rate   black: 3-level average   red: trend   green band: 50-85%", left, 16 + 24, labelSize,
                false, rgb(90, 90, 90));
    // The axes come after the bars and curves so that nothing drawn earlier covers them.
    canvas.Fill({left, top, 1, plotH}, rgb(60, 60, 60));
    canvas.Fill({left, top + plotH, plotW, 1}, rgb(60, 60, 60));
    canvas.Text("level", left + plotW / 2, top + plotH + 6 + labelHeight, labelSize, false, rgb(60, 60, 60),
                Canvas::Align::Centre);
    return canvas.SavePng(out, error);
}

}  // namespace glintfall::levels
