/*
 * Plays a level many times with a bot and condenses the games into a win rate, star counts and
 * spreads, written as text or JSON. PlayLevel builds one Series, plays each run with a seed from
 * RunSeed and collects the numbers in vectors, which SpreadOf then sorts and samples. A series
 * therefore depends on its options alone and can be repeated.
 */
#include "tools/levels/level_play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tools/levels/goal_chooser.h"

namespace glintfall::levels {

namespace {

// Goal gets LargestGroup here as well; what sets it apart from Greedy is the chooser that Series
// adds afterwards.
BotGameOptions OptionsFor(Strategy strategy) {
    BotGameOptions options;
    options.secondsPerMove = 1;
    options.strategy = strategy == Strategy::Random ? BotStrategy::RandomMove : BotStrategy::LargestGroup;
    return options;
}

// Plays a series with one bot and one chooser, so no game pays for building them.
class Series {
public:
    Series(const Level& level, const GameConfiguration& config, Strategy strategy)
        : bot(level, config), chooser(level, config), options(OptionsFor(strategy)) {
        if (strategy == Strategy::Goal) {
            // The chooser is bound to its own address, so a Series must stay where it was built: a
            // copy or move would carry options still tied to the old chooser.
            options.chooser = chooser.AsBotChooser();
        }
    }
    BotGameResult Play(std::uint64_t seed) { return bot.Play(seed, options); }

private:
    BotPlayer bot;
    GoalChooser chooser;
    BotGameOptions options;
};

std::string SpreadText(const Spread& spread) {
    return std::to_string(spread.min) + " / " + std::to_string(spread.median) + " / " + std::to_string(spread.p90);
}

nlohmann::ordered_json SpreadJson(const Spread& spread) {
    // Each inner pair starts with a string, so the JSON library builds an object from the list,
    // and the ordered type keeps min, median, p90 in this order.
    return {{"min", spread.min}, {"median", spread.median}, {"p90", spread.p90}};
}

}  // namespace

// Matching is exact and case-sensitive, with the same names ToString writes, so a name survives
// the round trip.
std::optional<Strategy> StrategyFromName(std::string_view name) {
    if (name == "random") return Strategy::Random;
    if (name == "greedy") return Strategy::Greedy;
    if (name == "goal") return Strategy::Goal;
    return std::nullopt;
}

std::string_view ToString(Strategy strategy) {
    switch (strategy) {
        case Strategy::Random: return "random";
        case Strategy::Greedy: return "greedy";
        case Strategy::Goal: return "goal";
    }
    return "?";
}

int Percentile(const std::vector<int>& sorted, double percent) {
    if (sorted.empty()) {
        return 0;
    }
    // The rank counts from 1. Ten values at 90 percent give rank 9 and index 8; four values at 50
    // percent give rank 2, the lower middle one, with no averaging.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
    // The clamp to at least 1 keeps a percent of 0 from taking the index below zero.
    const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

// Takes its own copy to sort, so the caller's vector keeps its run order.
Spread SpreadOf(std::vector<int> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), Percentile(values, 50), Percentile(values, 90)};
}

std::uint64_t RunSeed(std::uint64_t seed, int run) {
    // splitmix64 of the pair, so neighbouring seeds give unrelated games
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run) + 1;
    // Unsigned overflow wraps, which the mixing relies on. Every step is reversible, so two runs
    // of one series can't get the same seed. The 1 added above keeps seed 0 with run 0 from
    // staying 0 all the way through.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uses the seed unmixed: to replay run 3 of a series, pass RunSeed(options.seed, 3).
BotGameResult PlayOne(const Level& level, const GameConfiguration& config, Strategy strategy, std::uint64_t seed) {
    Series series(level, config, strategy);
    return series.Play(seed);
}

PlaySummary PlayLevel(const Level& level, const GameConfiguration& config, const PlayOptions& options,
                      std::vector<BotGameResult>* games) {
    PlaySummary summary;
    summary.levelId = level.id;
    summary.strategy = options.strategy;
    summary.limitType = level.limitType;
    summary.limit = level.limit;
    // A negative count becomes 0; the loop is then skipped and every spread stays 0.
    summary.runs = std::max(0, options.runs);
    if (games != nullptr) {
        // Old entries are dropped so that index i holds run i.
        games->clear();
    }
    // The bot and its chooser live on the heap: the chooser is bound to its own address.
    auto series = std::make_unique<Series>(level, config, options.strategy);
    std::vector<int> used, usedWins, score, stars, starsWins, made, awarded;
    for (int run = 0; run < summary.runs; ++run) {
        const BotGameResult game = series->Play(RunSeed(options.seed, run));
        // With a limit of 30 and 12 left, 18 were spent.
        const int spent = level.limit - game.limitLeft;
        used.push_back(spent);
        score.push_back(game.score);
        stars.push_back(game.stars);
        made.push_back(game.boostersMade);
        awarded.push_back(game.boostersAwarded);
        // The clamp keeps the index inside the four slots, so the counts always add up to the
        // number of runs.
        summary.starCounts[static_cast<std::size_t>(std::clamp(game.stars, 0, 3))] += 1;
        summary.stuck += game.stuck ? 1 : 0;
        if (game.won) {
            ++summary.wins;
            usedWins.push_back(spent);
            summary.winningScores.push_back(game.score);
            starsWins.push_back(game.stars);
        }
        if (games != nullptr) {
            games->push_back(game);
        }
    }
    // 100.0 forces floating-point division, and the check avoids dividing by zero runs: 1 win in 3
    // gives 33.33.
    summary.winRate = summary.runs > 0 ? 100.0 * summary.wins / summary.runs : 0.0;
    summary.used = SpreadOf(used);
    summary.usedWins = SpreadOf(usedWins);
    summary.score = SpreadOf(score);
    summary.scoreWins = SpreadOf(summary.winningScores);
    summary.stars = SpreadOf(stars);
    summary.starsWins = SpreadOf(starsWins);
    summary.boostersMade = SpreadOf(made);
    summary.boostersAwarded = SpreadOf(awarded);
    // winningScores was filled in run order, and SpreadOf sorted only its copy, so it needs its
    // own sort here.
    std::sort(summary.winningScores.begin(), summary.winningScores.end());
    return summary;
}

std::string ToText(const PlaySummary& s) {
    const char* unit = s.limitType == LimitType::Time ? "seconds" : "moves";
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f%%", s.winRate);
    std::string text;
    text += "level " + std::to_string(s.levelId) + ", " + std::to_string(s.runs) + " runs, " +
            std::string(ToString(s.strategy)) + " bot, limit " + std::to_string(s.limit) + " " + unit + "\n";
    text += "win rate          " + std::string(rate) + " (" + std::to_string(s.wins) + " won";
    // Closes the bracket opened on the line before; the stuck count appears only when it isn't
    // zero.
    text += s.stuck > 0 ? ", " + std::to_string(s.stuck) + " stuck)\n" : ")\n";
    text += "                  min / median / p90\n";
    const std::string usedLabel = std::string(unit) + " used";
    // Pads the label to the 18 columns of the fixed labels: "moves used" gets 8 spaces, "seconds
    // used" 6. A label longer than 18 would wrap the unsigned subtraction.
    text += usedLabel + std::string(18 - usedLabel.size(), ' ') + SpreadText(s.used) + "   (wins: " +
            SpreadText(s.usedWins) + ")\n";
    text += "score             " + SpreadText(s.score) + "   (wins: " + SpreadText(s.scoreWins) + ")\n";
    text += "stars             " + SpreadText(s.stars) + "   (wins: " + SpreadText(s.starsWins) + ")\n";
    text += "stars 0/1/2/3     " + std::to_string(s.starCounts[0]) + " / " + std::to_string(s.starCounts[1]) + " / " +
            std::to_string(s.starCounts[2]) + " / " + std::to_string(s.starCounts[3]) + "\n";
    text += "boosters made     " + SpreadText(s.boostersMade) + "\n";
    text += "boosters awarded  " + SpreadText(s.boostersAwarded) + "\n";
    return text;
}

nlohmann::ordered_json ToJson(const PlaySummary& s) {
    // winRate is rounded to one decimal by scaling: 33.33 becomes 333.3, then 333, then 33.3. The
    // list of winning scores is left out; only its spread is written, as scoreWins.
    return {
        {"level", s.levelId},
        {"strategy", std::string(ToString(s.strategy))},
        {"limitType", s.limitType == LimitType::Time ? "Time" : "Moves"},
        {"limit", s.limit},
        {"runs", s.runs},
        {"wins", s.wins},
        {"stuck", s.stuck},
        {"winRate", std::round(s.winRate * 10.0) / 10.0},
        {"used", SpreadJson(s.used)},
        {"usedWins", SpreadJson(s.usedWins)},
        {"score", SpreadJson(s.score)},
        {"scoreWins", SpreadJson(s.scoreWins)},
        {"stars", SpreadJson(s.stars)},
        {"starsWins", SpreadJson(s.starsWins)},
        {"starCounts", s.starCounts},
        {"boostersMade", SpreadJson(s.boostersMade)},
        {"boostersAwarded", SpreadJson(s.boostersAwarded)},
    };
}

}  // namespace glintfall::levels
