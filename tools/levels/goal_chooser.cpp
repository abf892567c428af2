/*
 * Picks one move for a bot by giving each candidate a number and taking the highest. Choose reads
 * the open goals from the game state once, notes the lowest collectable of each column, then
 * gathers the cells a move would clear and hands them to Value. Value depends on that column
 * table, so it must not run before Choose has filled it. The cell buffers and the scratch random
 * source are members reused from move to move, so one object cannot serve two threads at once.
 */
#include "tools/levels/goal_chooser.h"

#include <algorithm>
#include <limits>

namespace glintfall::levels {

namespace {

// A unit of goal progress outweighs any difference in group size.
constexpr long long kGoalWeight = 1000;
// Higher than kGoalWeight, so one cell cleared below a collectable beats one wanted block: 1200
// against 1000.
constexpr long long kCollectableWeight = 1200;
constexpr long long kBoosterMadeBonus = 6;
// Half a goal unit: a group of 5 that makes a booster but meets no goal is worth 505, still below
// a pair at 1002 when one of its blocks is wanted.
constexpr long long kBoosterMadeForGoals = kGoalWeight / 2;
constexpr std::uint64_t kScratchSeed = 0x60A1;

}  // namespace

GoalChooser::GoalChooser(const Level& played, const GameConfiguration& config) : level(played), scratch(kScratchSeed) {
    // With no valid booster type in the configuration this stays at the largest int, a size no
    // group reaches, so Value gives no booster bonus.
    smallestBoosterGroup = std::numeric_limits<int>::max();
    for (const auto& [type, needed] : config.boosterNeededMatches) {
        if (IsValid(type)) {
            smallestBoosterGroup = std::min(smallestBoosterGroup, needed);
        }
    }
}

GoalChooser::Needs GoalChooser::OpenNeeds(const GameState& state) const {
    Needs needs;
    for (const auto& goal : level.goals) {
        if (const auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get())) {
            if (IsValid(collect->blockType)) {
                needs.blocks[static_cast<std::size_t>(collect->blockType)] +=
                    std::max(0, collect->amount - state.Collected(collect->blockType));
            }
        } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(goal.get())) {
            if (blocker->blockerType == BlockerType::Ice) {
                needs.ice += std::max(0, blocker->amount - state.Collected(BlockerType::Ice));
            }
        } else if (const auto* reach = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            needs.score = std::max(needs.score, reach->score - state.score);
        }
    }
    // A level where only the score is unmet counts as not open here, which leaves a new booster
    // with the small bonus in Value.
    needs.open =
        needs.ice > 0 || std::any_of(needs.blocks.begin(), needs.blocks.end(), [](int n) { return n > 0; });
    return needs;
}

long long GoalChooser::Value(const Board& board, const Needs& needs, const std::vector<int>& cleared, bool group) {
    const auto need = [&needs](BlockType type) { return needs.blocks[static_cast<std::size_t>(type)]; };
    std::array<int, kBlockTypeCount> taken{};
    int ice = 0;
    int belowCollectable = 0;
    for (const int cell : cleared) {
        const PieceInfo& piece = board.At(cell);
        if (piece.IsBlock()) {
            ++taken[static_cast<std::size_t>(piece.blockType)];
        }
        ice += board.HasIce(cell) ? 1 : 0;
        // Rows grow downwards, so a larger Y lies under the collectable and clearing it lets the
        // piece drop. -1 marks a column without one.
        const int lowest = columnCollectable[static_cast<std::size_t>(board.X(cell))];
        belowCollectable += lowest >= 0 && board.Y(cell) > lowest ? 1 : 0;
    }
    if (group) {
        // Balls and stones beside the group go with it.
        around.clear();
        for (const int cell : cleared) {
            board.ForEachNeighbour(cell, [&](int n) {
                // A ball that touches two cells of the group is visited twice but must count once,
                // hence the search in around.
                const PieceInfo& piece = board.At(n);
                if ((piece.IsBlock(BlockType::Ball) || piece.IsBlock(BlockType::Stone)) &&
                    std::find(around.begin(), around.end(), n) == around.end()) {
                    around.push_back(n);
                    ++taken[static_cast<std::size_t>(piece.blockType)];
                }
            });
        }
    }
    long long value = 0;
    for (int type = 0; type < kBlockTypeCount; ++type) {
        // Taking more than is needed earns nothing: 5 blocks with 3 still wanted add 3000.
        value += kGoalWeight * std::min(taken[static_cast<std::size_t>(type)], need(static_cast<BlockType>(type)));
    }
    value += kGoalWeight * std::min(ice, needs.ice);
    if (need(BlockType::Collectable) > 0) {
        value += kCollectableWeight * belowCollectable;
    }
    value += static_cast<long long>(cleared.size());
    if (group && static_cast<int>(cleared.size()) >= smallestBoosterGroup) {
        // A booster clears far more later than one group does now, while a board goal is open.
        value += needs.open ? kBoosterMadeForGoals : kBoosterMadeBonus;
    }
    return value;
}

std::size_t GoalChooser::Choose(const BoardRules& rules, const std::vector<BotMove>& moves) {
    // The same board always gets the same choice, whatever games came before.
    scratch.Reseed(kScratchSeed);
    const Board& board = rules.GetBoard();
    const Needs needs = OpenNeeds(rules.State());
    columnCollectable.assign(static_cast<std::size_t>(board.Width()), -1);
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        if (board.At(cell).IsBlock(BlockType::Collectable)) {
            columnCollectable[static_cast<std::size_t>(board.X(cell))] =
                std::max(columnCollectable[static_cast<std::size_t>(board.X(cell))], board.Y(cell));
        }
    }
    std::size_t best = 0;
    long long bestValue = std::numeric_limits<long long>::min();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const BotMove& move = moves[i];
        cells.clear();
        if (move.booster) {
            activations.clear();
            blast.Fire(board, move.cell, level.availableColors, scratch, true, cells, activations, nullptr);
        } else {
            finder.GetMatches(board, move.cell, cells);
        }
        const long long value = Value(board, needs, cells, !move.booster);
        // Strictly greater, so equal moves go to the earliest. With no moves at all the result is
        // 0, which indexes nothing.
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

}  // namespace glintfall::levels
