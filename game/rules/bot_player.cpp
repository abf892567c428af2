/*
 * Plays a level from setup to its end by repeating the same steps: list the moves, pick one, tap
 * it, settle the board, and on timed levels run the countdown. When no move is found the board may
 * be regenerated, and caps on taps and regenerations mark a game as stuck. The work buffers are
 * reused from one game to the next.
 */
#include "game/rules/bot_player.h"

#include <algorithm>

#include "game/rules/star_rating.h"

namespace glintfall {

BotPlayer::BotPlayer(const Level& level, const GameConfiguration& config)
    : rules(level, config, gameRandom) {}

void BotPlayer::FindMoves(const Board& board, std::vector<BotMove>& found) {
    found.clear();
    const int cells = board.CellCount();
    labels.assign(static_cast<std::size_t>(cells), -1);
    for (int start = 0; start < cells; ++start) {
        const PieceInfo& piece = board.At(start);
        if (piece.IsBooster()) {
            if (!board.HasIce(start)) {
                found.push_back({start, 1, true});
            }
            continue;
        }
        // A label of 0 or more means the cell already belongs to a group, so a group is considered
        // once, when the scan reaches its lowest cell.
        if (!BoardRules::IsColorBlock(piece) || labels[static_cast<std::size_t>(start)] >= 0) {
            continue;
        }
        // Breadth-first is enough here: only the members matter, not their order.
        queue.clear();
        queue.push_back(start);
        labels[static_cast<std::size_t>(start)] = start;
        int tapCell = -1;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int cell = queue[head];
            // Ice blocks the tap but not membership: three joined blocks with one iced give size
            // 3, tapped at the first one found without ice. A group wholly under ice is no move.
            if (tapCell < 0 && !board.HasIce(cell)) {
                tapCell = cell;
            }
            board.ForEachNeighbour(cell, [&](int n) {
                if (labels[static_cast<std::size_t>(n)] < 0 && board.At(n).IsBlock(piece.blockType)) {
                    // Labelling on entry to the queue, not on leaving it, keeps a cell from being
                    // queued twice and inflating the size.
                    labels[static_cast<std::size_t>(n)] = start;
                    queue.push_back(n);
                }
            });
        }
        if (queue.size() >= 2 && tapCell >= 0) {
            found.push_back({tapCell, static_cast<int>(queue.size()), false});
        }
    }
}

// The list must not be empty, since best is dereferenced at the end. On equal sizes the earlier
// move stays: groups of 3, 5 and 5 give the first 5.
BotMove BotPlayer::Choose(const std::vector<BotMove>& available, BotStrategy strategy) {
    if (strategy == BotStrategy::RandomMove) {
        return available[static_cast<std::size_t>(botRandom.Range(0, static_cast<int>(available.size())))];
    }
    const BotMove* best = nullptr;
    for (const BotMove& move : available) {
        if (strategy == BotStrategy::BoostersFirst && move.booster) {
            return move;
        }
        const bool better = best == nullptr || (best->booster && !move.booster) ||
                            (best->booster == move.booster && move.size > best->size);
        if (better) {
            best = &move;
        }
    }
    return *best;
}

// Leaves end untouched unless the countdown finishes, so an earlier result survives.
bool BotPlayer::RunCountdown(int seconds, BoardRules::EndCheck& end) {
    for (int i = 0; i < seconds; ++i) {
        BoardRules::EndCheck tick = BoardRules::EndCheck::None;
        if (!rules.CountdownTick(true, &tick)) {
            end = tick;
            return false;
        }
    }
    return true;
}

BotGameResult BotPlayer::Play(std::uint64_t seed, const BotGameOptions& options) {
    BotGameResult result;
    // Setup already draws colours for RandomBlock cells, so reseeding has to come first for a seed
    // to give the same opening board.
    gameRandom.Reseed(seed);
    botRandom.Reseed(seed ^ 0xB07B07B07B07B07Bull);
    if (!rules.Setup()) {
        result.validLevel = false;
        return result;
    }
    rules.StartGame();
    const bool timed = rules.GetLevel().limitType == LimitType::Time;
    BoardRules::EndCheck end = BoardRules::EndCheck::None;
    if (timed) {
        RunCountdown(1, end);  // the countdown takes its first second as soon as it starts
    }
    while (!rules.GameFinished()) {
        if (result.taps >= options.maxTaps) {
            result.stuck = true;
            break;
        }
        FindMoves(rules.GetBoard(), moves);
        if (moves.empty()) {
            if (result.regenerations >= options.maxRegenerations) {
                result.stuck = true;
                break;
            }
            // What the idle hint does when it finds nothing.
            if (!rules.FindHint(hint)) {
                rules.RegenerateLevel();
                ++result.regenerations;
            }
            continue;
        }
        const BotMove move =
            options.chooser ? moves.at(options.chooser(rules, moves)) : Choose(moves, options.strategy);
        const BoardRules::TapOutcome outcome = rules.Tap(move.cell);
        ++result.taps;
        // This has to be read before Settle, which can move the new booster out of the tapped
        // cell.
        if (outcome == BoardRules::TapOutcome::GroupCleared && rules.GetBoard().At(move.cell).IsBooster()) {
            ++result.boostersMade;
        }
        const BoardRules::EndCheck settled = rules.Settle();
        if (settled != BoardRules::EndCheck::None) {
            end = settled;
        }
        if (timed && !rules.GameFinished()) {
            RunCountdown(options.secondsPerMove, end);
        }
    }
    // Taken before the award, which spends moves. With 8 left, limitLeft stays 8 while 5 are kept;
    // if the award then brings the limit to 0, it counts 5 boosters.
    result.limitLeft = rules.CurrentLimit();
    if (end == BoardRules::EndCheck::WonAwardBoosters) {
        const int movesKept = std::min(rules.CurrentLimit(), 5);
        rules.RunBoosterAward();
        result.boostersAwarded = movesKept - rules.CurrentLimit();
    }
    result.won = rules.Won();
    // Read after the award, so any points it adds count towards the stars.
    result.score = rules.State().score;
    result.stars = result.won ? StarsForScore(result.score, rules.GetLevel()) : 0;
    return result;
}

}  // namespace glintfall
