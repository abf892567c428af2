/*
 * Tunes a level's limit and star scores from simulated games, and writes the numbers into the
 * level's text. Calibrate first plays with a generous limit to learn what each game needed, which
 * lets it rate any limit without playing again. It then replays under the chosen limit to read
 * scores from the wins. ApplyCalibration edits the text in place and compares the parsed result
 * with the expected one before handing it back.
 */
#include "tools/levels/level_calibrate.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

#include "tools/levels/level_play.h"

namespace glintfall::levels {

namespace {

// 120 becomes 100 and 125 becomes 150. Anything that would round to 0 or below becomes 50.
int RoundTo50(int value) { return std::max(50, (value + 25) / 50 * 50); }

// A limit far enough above the level's own that the bot has room to finish.
int ProbeLimit(const Level& level) { return std::max(level.limit * 3, 150); }

}  // namespace

std::optional<int> LowestScoreGoal(const Level& level) {
    std::optional<int> lowest;
    for (const auto& goal : level.goals) {
        if (const auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            lowest = lowest ? std::min(*lowest, score->score) : score->score;
        }
    }
    return lowest;
}

std::vector<std::optional<int>> NeededToWin(const Level& level, const GameConfiguration& config, int runs,
                                            std::uint64_t seed) {
    Level roomy = level;
    roomy.limit = ProbeLimit(level);
    std::vector<BotGameResult> games;
    PlayLevel(roomy, config, {Strategy::Goal, runs, seed}, &games);
    std::vector<std::optional<int>> needed;
    for (const BotGameResult& game : games) {
        // With a roomy limit of 150 and 128 left at the win, the game needed 22. Lost games keep
        // their place as empty entries, so the list stays as long as the number of games.
        needed.push_back(game.won ? std::optional<int>(roomy.limit - game.limitLeft) : std::nullopt);
    }
    return needed;
}

double WinRateUnder(const std::vector<std::optional<int>>& needed, int limit) {
    if (needed.empty()) {
        return 0.0;
    }
    // Lost games count in the total but never as wins: needs of 18, 22, none and 30 under a limit
    // of 22 give 2 of 4, or 50 percent.
    const auto wins = std::count_if(needed.begin(), needed.end(), [limit](const auto& n) { return n && *n <= limit; });
    return 100.0 * static_cast<double>(wins) / static_cast<double>(needed.size());
}

Calibration Calibrate(const Level& level, const GameConfiguration& config, int runs, std::uint64_t seed,
                      double target, bool retarget) {
    Calibration result;
    result.runs = runs;
    result.limit = level.limit;
    result.score1 = level.score1;
    result.score2 = level.score2;
    result.score3 = level.score3;
    const auto needed = NeededToWin(level, config, runs, seed);
    result.currentWinRate = WinRateUnder(needed, level.limit);
    const auto inBand = [](double rate) { return rate >= kLowestWinRate && rate <= kHighestWinRate; };
    if (inBand(result.currentWinRate) && !retarget) {
        result.limitFound = true;
    } else {
        std::vector<int> sorted;
        for (const auto& n : needed) {
            if (n) {
                sorted.push_back(*n);
            }
        }
        std::sort(sorted.begin(), sorted.end());
        // The win rate changes just at a value some game needed, so these are the only limits
        // worth trying. In rising order, the first to reach the target is the smallest.
        for (const int limit : sorted) {
            if (WinRateUnder(needed, limit) >= target) {
                int chosen = limit;
                // Many games can share one need, which makes the rate jump. If six of ten games
                // need 20, three need 21 and one needs 25, a target of 70 lands on 21 with 90
                // percent; 20 gives 60, so 20 is taken.
                if (WinRateUnder(needed, chosen) > kHighestWinRate && inBand(WinRateUnder(needed, chosen - 1))) {
                    --chosen;
                }
                // If neither limit fits the band, the level's own limit stays in the result. With
                // four games needing 20 and six needing 21, the rate jumps from 40 to 100.
                result.limitFound = inBand(WinRateUnder(needed, chosen));
                if (result.limitFound) {
                    result.limit = std::max(1, chosen);
                }
                break;
            }
        }
    }
    result.winRate = WinRateUnder(needed, result.limit);

    Level tuned = level;
    tuned.limit = result.limit;
    // Played again under the suggested limit, so that wins which needed the extra room don't shape
    // the star scores.
    const PlaySummary summary = PlayLevel(tuned, config, {Strategy::Goal, runs, seed});
    if (!summary.winningScores.empty()) {
        result.scoresFound = true;
        result.score1 = RoundTo50(Percentile(summary.winningScores, 30));
        // Close percentiles can round to the same number. Scores of 1210, 1215 and 1240 would give
        // 1200, 1200 and 1250; the minimum step of 50 turns them into 1200, 1250 and 1300.
        result.score2 = std::max(RoundTo50(Percentile(summary.winningScores, 60)), result.score1 + 50);
        result.score3 = std::max(RoundTo50(Percentile(summary.winningScores, 90)), result.score2 + 50);
        // Every win must earn a star: the first star may not ask for more than the score goal.
        if (const std::optional<int> goal = LowestScoreGoal(level); goal && result.score1 > *goal) {
            // The goal is used unrounded, since rounding 1030 up to 1050 would put the first star
            // above it again.
            result.score1 = std::max(0, *goal);
            result.score2 = std::max(result.score2, result.score1 + 50);
            result.score3 = std::max(result.score3, result.score2 + 50);
        }
    }
    return result;
}

std::optional<std::string> ApplyCalibration(const std::string& text, const Calibration& calibration,
                                            std::string* error) {
    const auto fail = [error](std::string message) -> std::optional<std::string> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    // Exceptions are switched off, so broken JSON gives a discarded value, which fails the object
    // test below.
    const nlohmann::ordered_json before = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!before.is_object()) {
        return fail("the file is not a JSON object");
    }
    const std::vector<std::pair<std::string, int>> values{{"limit", calibration.limit},
                                                          {"score1", calibration.score1},
                                                          {"score2", calibration.score2},
                                                          {"score3", calibration.score3}};
    std::string result = text;
    for (const auto& [member, value] : values) {
        // The first group keeps the name, colon and spacing as written, so just the digits are
        // replaced. A quoted number doesn't match.
        const std::regex pattern("(\"" + member + "\"\\s*:\\s*)-?[0-9]+");
        std::smatch found;
        const auto count = std::distance(std::sregex_iterator(result.begin(), result.end(), pattern),
                                         std::sregex_iterator());
        if (count != 1 || !std::regex_search(result, found, pattern)) {
            return fail("\"" + member + "\" appears " + std::to_string(count) + " times as a number");
        }
        // The match points into the old string, so the new text is built in full before the
        // assignment replaces it.
        result = found.prefix().str() + found[1].str() + std::to_string(value) + found.suffix().str();
    }
    // The edit must change those four top-level values and nothing else.
    nlohmann::ordered_json expected = before;
    for (const auto& [member, value] : values) {
        // The single match may sit in a nested object, where the regex can't tell it from a
        // top-level member.
        if (!expected.contains(member)) {
            return fail("\"" + member + "\" is not a member of the level");
        }
        expected[member] = value;
    }
    // Catches what the pattern can't see: 20.5 with a new limit of 25 would turn into 25.5, which
    // differs from the expected 25.
    const nlohmann::ordered_json after = nlohmann::ordered_json::parse(result, nullptr, false);
    // A discarded parse compares unequal to nothing, so test it first.
    if (after.is_discarded() || !(after == expected)) {
        return fail("the edited file would differ in more than limit and scores");
    }
    return result;
}

std::string ToText(const Level& level, const Calibration& c) {
    const char* unit = level.limitType == LimitType::Time ? "seconds" : "moves";
    char line[256];
    std::string text = "level " + std::to_string(level.id) + ", " + std::to_string(c.runs) + " goal-bot runs\n";
    std::snprintf(line, sizeof line, "limit   %d %s: win rate %.1f%%\n", level.limit, unit, c.currentWinRate);
    text += line;
    if (!c.limitFound) {
        text += "no limit gives a win rate between 50 and 85 percent; limit kept\n";
    } else if (c.limit == level.limit) {
        text += "limit   kept: already between 50 and 85 percent\n";
    } else {
        std::snprintf(line, sizeof line, "suggest %d %s: win rate %.1f%%\n", c.limit, unit, c.winRate);
        text += line;
    }
    if (c.scoresFound) {
        std::snprintf(line, sizeof line, "scores  %d / %d / %d (were %d / %d / %d)\n", c.score1, c.score2, c.score3,
                      level.score1, level.score2, level.score3);
        text += line;
    } else {
        text += "scores  kept: the bot never won\n";
    }
    return text;
}

}  // namespace glintfall::levels
