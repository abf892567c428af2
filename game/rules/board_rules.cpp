/*
 * Plays one level on a Board: lays out the cells, answers taps, lets pieces fall and refills gaps,
 * and decides whether the level is won or out of limit. Setup fills the board and StartGame then
 * sets the limit. A tap only removes pieces and charges the move, so Settle has to follow it to
 * drop, refill, collect and test for the end. Score and collected counts gather in gameState,
 * which the goals read. Steps handed a BoardRecord append their events in playing order, and a
 * null record skips that work.
 */
#include "game/rules/board_rules.h"

#include <algorithm>

namespace glintfall {

namespace {

// Pieces that gravity leaves where they are. The two still differ in ApplyGravity: a falling piece
// passes through a hole but stops above a stone.
bool IsFixed(const PieceInfo& piece) {
    return piece.IsBlock(BlockType::Empty) || piece.IsBlock(BlockType::Stone);
}

}  // namespace

// Keeps pointers to the level, the configuration and the random source, so all three must outlive
// this object. The booster thresholds are copied, so later edits to the configuration's table do
// not reach them.
BoardRules::BoardRules(const Level& played, const GameConfiguration& configuration, RandomSource& draws)
    : level(&played), config(&configuration), random(&draws), scores(configuration) {
    for (const auto& [type, needed] : configuration.boosterNeededMatches) {
        // A number that names no booster cannot become a piece.
        if (IsValid(type)) {
            boosterNeededMatches.emplace_back(type, needed);
        }
    }
}

// Clears the state of the previous game before validating, so a rejected level leaves an empty
// board that is not laid out. The reasons go to problems when it is given. The limit is not
// touched here; StartGame sets it.
bool BoardRules::Setup(std::vector<std::string>* problems) {
    laidOut = false;
    gameStarted = false;
    gameFinished = false;
    won = false;
    currentlyAwardingBoosters = false;
    applyingPenalty = false;
    generatedCollectables = 0;
    neededCollectables = level->NeededCollectables();
    gameState.Reset();

    std::vector<std::string> found = ValidateLevel(*level);
    if (!found.empty()) {
        board = Board();
        if (problems != nullptr) {
            *problems = std::move(found);
        }
        return false;
    }

    board = Board(level->width, level->height);
    // Each cell indexes and dereferences its tile unchecked, so this loop relies on ValidateLevel
    // having found nothing.
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        const LevelTile& tile = *level->tiles[static_cast<std::size_t>(cell)];
        if (const auto* block = dynamic_cast<const BlockTile*>(&tile)) {
            // Random tiles get their colour now, in cell order, so the layout itself uses up draws
            // from the random source.
            board.Set(cell, block->type == BlockType::RandomBlock ? RandomColorBlock() : PieceInfo::Block(block->type));
            // Collectables laid out count towards the needed number: with 3 needed and 1 on the
            // board, refills add at most 2.
            if (block->type == BlockType::Collectable) {
                ++generatedCollectables;
            }
        } else if (const auto* booster = dynamic_cast<const BoosterTile*>(&tile)) {
            board.Set(cell, PieceInfo::Booster(booster->type));
        }
        board.SetIce(cell, tile.blockerType == BlockerType::Ice);
    }
    laidOut = true;
    return true;
}

// Swaps in a ready position and recounts its collectables, so that refills do not create too many.
// Score, limit, needed collectables and the game's flags keep their values. A board with no cells
// counts as not laid out.
void BoardRules::LoadPosition(const Board& position) {
    board = position;
    generatedCollectables = board.Count(PieceInfo::Block(BlockType::Collectable));
    laidOut = board.CellCount() > 0;
}

void BoardRules::StartGame() {
    currentLimit = level->limit;
    gameStarted = true;
}

PieceInfo BoardRules::RandomColorBlock() {
    const auto& colors = level->availableColors;
    if (colors.empty()) {
        return PieceInfo::Block(BlockType::Block1);  // not reached: such a level fails validation
    }
    // The pick indexes colors directly, so the range must leave out its upper end: three colours
    // give 0, 1 or 2.
    const int pick = random->Range(0, static_cast<int>(colors.size()));
    return PieceInfo::Block(ToBlockType(colors[static_cast<std::size_t>(pick)]));
}

// The roll is drawn even when no more collectables are needed, and a colour block then takes a
// further draw. Moving the roll inside the test would shift every later draw. With a chance of 15,
// the rolls 0 to 14 give a collectable.
PieceInfo BoardRules::CreateNewBlock() {
    const int roll = random->Range(0, 100);
    if (generatedCollectables < neededCollectables && roll < level->collectableChance) {
        ++generatedCollectables;
        return PieceInfo::Block(BlockType::Collectable);
    }
    return RandomColorBlock();
}

// Overwrites the totals where scoreGained adds up, so a record spanning several steps ends with
// the latest score and limit.
void BoardRules::Finish(BoardRecord* record) const {
    if (record != nullptr) {
        record->scoreAfter = gameState.score;
        record->limitAfter = currentLimit;
    }
}

// Only BoosterFired and GroupCleared mean that the board changed. The gaps stay open until gravity
// runs, which is left to the caller.
BoardRules::TapOutcome BoardRules::Tap(int cell, const TutorialGate& gate, BoardRecord* record) {
    if (!AcceptsTaps() || cell < 0 || cell >= board.CellCount()) {
        return TapOutcome::Ignored;
    }
    const PieceInfo& piece = board.At(cell);
    // Ice cells cannot be tapped; their pieces still go with a neighbouring group or a blast.
    if (!IsTappable(piece) || board.HasIce(cell)) {
        return TapOutcome::Ignored;
    }
    // A booster fires without consulting the tutorial gate, and it costs a move just as a group
    // does.
    if (piece.IsBooster()) {
        DestroyBooster(cell, record);
        PerformMove(true);
        Finish(record);
        return TapOutcome::BoosterFired;
    }
    const TapOutcome outcome = DestroyBlock(cell, gate, record);
    Finish(record);
    return outcome;
}

BoardRules::TapOutcome BoardRules::DestroyBlock(int cell, const TutorialGate& gate, BoardRecord* record) {
    const BlockType tappedType = board.At(cell).blockType;
    // Until the block tutorial is passed, only the named colour goes through. With no type named,
    // every block tap is ignored.
    if (!gate.blockTutorialPassed) {
        if (!gate.tutorialBlockType.has_value()) {
            return TapOutcome::Ignored;
        }
        if (tappedType != *gate.tutorialBlockType) {
            return TapOutcome::WrongTutorialBlock;
        }
    }
    group.clear();
    matchFinder.GetMatches(board, cell, group);
    if (group.empty()) {
        return TapOutcome::NoGroup;
    }
    int score = 0;
    // The group is complete before the first removal, so clearing cells cannot change who belongs
    // to it. An iced member loses both ice and piece in the same tap and scores for each.
    for (const int c : group) {
        if (board.HasIce(c)) {
            score += DestroyIce(c, record);
        }
        score += DestroyConnectedStones(c, record);
        score += DestroyTileEntity(c, DestroyCause::Group, -1, record);
    }
    UpdateScore(score, record);
    // The booster is placed after the removals, since one placed earlier could be cleared along
    // with the group.
    CreateBoosterForGroup(static_cast<int>(group.size()), cell, record);
    PerformMove(true);
    return TapOutcome::GroupCleared;
}

// Takes the ice only and leaves the piece below it. The score is returned, not added, so that the
// callers can sum a whole tap and call UpdateScore once.
int BoardRules::DestroyIce(int cell, BoardRecord* record) {
    const int score = scores.Blocker(BlockerType::Ice);
    board.SetIce(cell, false);
    gameState.collectedBlockers[BlockerType::Ice] += 1;
    if (record != nullptr) {
        BoardEvent event;
        event.kind = BoardEventKind::IceBroken;
        event.cell = cell;
        event.score = score;
        record->events.push_back(event);
    }
    return score;
}

// Clears balls and stones on the four sides of one group cell. Any ice over such a neighbour
// stays, because DestroyIce is called for the group's own cells only.
int BoardRules::DestroyConnectedStones(int cell, BoardRecord* record) {
    int score = 0;
    board.ForEachNeighbour(cell, [&](int n) {
        const PieceInfo& piece = board.At(n);
        // The first group piece beside a stone takes it; the cell is empty for the next one.
        if (piece.IsBlock(BlockType::Ball) || piece.IsBlock(BlockType::Stone)) {
            score += DestroyTileEntity(n, DestroyCause::NextToGroup, -1, record);
        }
    });
    return score;
}

// Only blocks are counted in collectedBlocks; a booster yields its score without being counted. A
// chain of -1 marks a removal that no activation is named for.
int BoardRules::DestroyTileEntity(int cell, DestroyCause cause, int chain, BoardRecord* record) {
    const PieceInfo piece = board.At(cell);
    if (piece.IsBlock()) {
        gameState.collectedBlocks[piece.blockType] += 1;
    }
    const int score = scores.Piece(piece);
    if (record != nullptr) {
        BoardEvent event;
        event.kind = BoardEventKind::PieceDestroyed;
        event.cell = cell;
        event.piece = piece;
        event.score = score;
        event.cause = cause;
        event.chain = chain;
        record->events.push_back(event);
    }
    board.Clear(cell);
    return score;
}

// Picks the booster a group earns. With thresholds 5, 7 and 7, a group of 8 reaches all three,
// largest becomes 7, the 5 is dropped and one of the two others is drawn. A group of 6 earns the
// first kind, and a group of 4 earns nothing.
void BoardRules::CreateBoosterForGroup(int groupSize, int cell, BoardRecord* record) {
    candidates.clear();
    int largest = 0;
    for (const auto& [type, needed] : boosterNeededMatches) {
        if (groupSize >= needed) {
            // The first candidate sets largest outright, so the starting 0 does not compete with a
            // negative threshold. If it did, every candidate could be erased and the pick below
            // would have nothing to index.
            largest = candidates.empty() ? needed : std::max(largest, needed);
            candidates.emplace_back(needed, type);
        }
    }
    if (candidates.empty()) {
        return;
    }
    // The biggest threshold reached wins; kinds sharing it are drawn between.
    std::erase_if(candidates, [largest](const auto& entry) { return entry.first != largest; });
    const int pick = random->Range(0, static_cast<int>(candidates.size()));
    CreateBooster(candidates[static_cast<std::size_t>(pick)].second, cell, record);
}

// Overwrites whatever the cell holds without scoring it or counting it for goals. The replaced
// event precedes the created one, so the old piece can leave before the booster appears. Ice on
// the cell is not changed.
void BoardRules::CreateBooster(BoosterType type, int cell, BoardRecord* record) {
    if (record != nullptr && !board.At(cell).IsEmpty()) {
        BoardEvent replaced;
        replaced.kind = BoardEventKind::PieceReplaced;
        replaced.cell = cell;
        replaced.piece = board.At(cell);
        record->events.push_back(replaced);
    }
    board.Set(cell, PieceInfo::Booster(type));
    if (record != nullptr) {
        BoardEvent created;
        created.kind = BoardEventKind::BoosterCreated;
        created.cell = cell;
        created.piece = board.At(cell);
        record->events.push_back(created);
    }
}

// Gathers the whole blast first and removes pieces afterwards. The three lists are members reused
// between calls, so they have to be emptied before each firing.
void BoardRules::DestroyBooster(int cell, BoardRecord* record) {
    toDestroy.clear();
    activations.clear();
    destroyedBy.clear();
    blast.Fire(board, cell, level->availableColors, *random, !currentlyAwardingBoosters, toDestroy, activations,
               record != nullptr ? &destroyedBy : nullptr);
    // These events read each booster from its own cell, so they must be written before the removal
    // loop clears it.
    if (record != nullptr) {
        for (const BlastActivation& activation : activations) {
            BoardEvent event;
            event.kind = BoardEventKind::BoosterFired;
            event.cell = activation.cell;
            event.piece = board.At(activation.cell);
            event.combo = activation.combo;
            event.chain = activation.order;
            event.chainParent = activation.parent;
            event.color = activation.color;
            record->events.push_back(event);
        }
    }
    int score = 0;
    for (std::size_t i = 0; i < toDestroy.size(); ++i) {
        const int c = toDestroy[i];
        if (board.HasIce(c)) {
            score += DestroyIce(c, record);
        }
        // destroyedBy runs parallel to toDestroy but is requested only for a record, so it must
        // not be indexed without one.
        score += DestroyTileEntity(c, DestroyCause::Blast, record != nullptr ? destroyedBy[i] : -1, record);
    }
    UpdateScore(score, record);
}

void BoardRules::UpdateScore(int score, BoardRecord* record) {
    gameState.score += score;
    if (record != nullptr) {
        record->scoreGained += score;
    }
}

// Charges one move, except during the booster award and in levels not limited by moves. The floor
// at 0 matters because CheckEndGame tests the limit for exactly 0.
void BoardRules::PerformMove(bool updateLimits) {
    if (currentlyAwardingBoosters) {
        return;
    }
    if (updateLimits && level->limitType == LimitType::Moves) {
        currentLimit = std::max(0, currentLimit - 1);
    }
}

// Drops pieces and then refills from the top. The fall pass has to finish first, because the
// refill fills gaps where it finds them and moves nothing.
void BoardRules::ApplyGravity(BoardRecord* record) {
    if (!laidOut) {
        return;
    }
    const int width = board.Width();
    const int height = board.Height();
    // Fall pass: bottom row first, so every piece ends in the deepest empty cell above the next
    // stone below it, falling through holes.
    for (int x = 0; x < width; ++x) {
        // Example from top to bottom: R, gap, G, gap. G drops from row 2 to row 3, then R drops
        // from row 0 to row 2, leaving rows 0 and 1 for the refill.
        for (int n = height - 1; n >= 0; --n) {
            const int from = board.Index(x, n);
            const PieceInfo piece = board.At(from);
            if (piece.IsEmpty() || IsFixed(piece)) {
                continue;
            }
            int target = -1;
            // The scan does not stop at other pieces. Those below are already packed, so no gap
            // remains under them before the next stone, and a piece cannot jump over another.
            for (int r = n; r < height; ++r) {
                const PieceInfo& below = board.At(x, r);
                if (below.IsBlock(BlockType::Stone)) {
                    break;
                }
                if (below.IsEmpty()) {
                    target = r;
                }
            }
            if (target >= 0) {
                const int to = board.Index(x, target);
                board.Set(to, piece);
                board.Clear(from);
                if (record != nullptr) {
                    BoardEvent event;
                    event.kind = BoardEventKind::PieceFell;
                    event.fromCell = from;
                    event.cell = to;
                    event.piece = piece;
                    record->events.push_back(event);
                }
            }
        }
    }
    // Refill pass: new pieces enter from above into the empty cells down to the first stone.
    for (int x = 0; x < width; ++x) {
        int empty = 0;
        for (int y = 0; y < height; ++y) {
            const PieceInfo& piece = board.At(x, y);
            // Gaps under the first stone are neither counted nor filled; they stay until that
            // stone is gone.
            if (piece.IsBlock(BlockType::Stone)) {
                break;
            }
            empty += piece.IsEmpty() ? 1 : 0;
        }
        // Gaps at rows 0, 1 and 2 get rowsAbove 3, 2 and 1, so the lowest new piece starts nearest
        // the board and the new pieces keep their order while falling.
        int rowsAbove = empty;
        for (int y = 0; y < height && rowsAbove > 0; ++y) {
            const int cell = board.Index(x, y);
            if (board.At(cell).IsBlock(BlockType::Stone)) {
                break;
            }
            if (!board.At(cell).IsEmpty()) {
                continue;
            }
            board.Set(cell, CreateNewBlock());
            if (record != nullptr) {
                BoardEvent event;
                event.kind = BoardEventKind::PieceSpawned;
                event.cell = cell;
                event.piece = board.At(cell);
                event.rowsAbove = rowsAbove;
                record->events.push_back(event);
            }
            --rowsAbove;
        }
    }
    Finish(record);
}

// Takes at most one collectable per column and returns true if any went, which means gravity has
// to run again. Two stacked collectables therefore need two rounds of Settle.
bool BoardRules::CheckForCollectables(BoardRecord* record) {
    if (!laidOut) {
        return false;
    }
    collected.clear();
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = board.Height() - 1; y >= 0; --y) {
            const int cell = board.Index(x, y);
            const PieceInfo& piece = board.At(cell);
            // Gaps and holes are passed over, so a collectable resting above a hole in the bottom
            // row still counts as the lowest piece.
            if (piece.IsEmpty() || piece.IsBlock(BlockType::Empty)) {
                continue;
            }
            // Only a collectable that is the lowest piece of its column goes; a stone, a booster
            // or any other block there holds the column.
            if (piece.IsBlock(BlockType::Collectable)) {
                collected.push_back(cell);
                board.Clear(cell);
            }
            break;
        }
    }
    if (collected.empty()) {
        return false;
    }
    for (const int cell : collected) {
        gameState.collectedBlocks[BlockType::Collectable] += 1;
        UpdateScore(GameConfiguration::kCollectableScore, record);
        if (record != nullptr) {
            BoardEvent event;
            event.kind = BoardEventKind::CollectableCollected;
            event.cell = cell;
            event.piece = PieceInfo::Block(BlockType::Collectable);
            event.score = GameConfiguration::kCollectableScore;
            record->events.push_back(event);
        }
    }
    // Passing false keeps a collection from costing a move.
    PerformMove(false);
    Finish(record);
    return true;
}

// A null goal counts as complete, and so does a level with no goals at all.
bool BoardRules::AllGoalsComplete() const {
    return std::all_of(level->goals.begin(), level->goals.end(),
                       [this](const auto& goal) { return goal == nullptr || goal->IsComplete(gameState); });
}

// Reports an ending once: gameFinished then makes further calls return None until Continue or
// Setup clears it. During the booster award it decides nothing.
BoardRules::EndCheck BoardRules::CheckEndGame() {
    if (!laidOut || currentlyAwardingBoosters || gameFinished) {
        return EndCheck::None;
    }
    // Goals are tested before the limit, so completing them with the last move wins.
    const bool complete = AllGoalsComplete();
    if (currentLimit == 0) {
        gameFinished = true;
    }
    if (complete) {
        gameFinished = true;
        won = true;
        // A win on the very last move leaves a limit of 0, so it returns plain Won with no moves
        // to turn into boosters.
        if (level->limitType == LimitType::Moves && level->awardBoostersWithRemainingMoves && currentLimit > 0) {
            return EndCheck::WonAwardBoosters;
        }
        return EndCheck::Won;
    }
    return gameFinished ? EndCheck::OutOfLimit : EndCheck::None;
}

// Repeats gravity, collection and end check until a round collects nothing. The board thus comes
// fully to rest even if the game was decided in an earlier round.
BoardRules::EndCheck BoardRules::Settle(BoardRecord* record) {
    EndCheck decided = EndCheck::None;
    for (;;) {
        ApplyGravity(record);
        // A collection starts a further gravity routine; this routine's own end check runs first.
        const bool more = CheckForCollectables(record);
        const EndCheck end = CheckEndGame();
        // The first decision is kept. After a win in round one, later checks return None and must
        // not overwrite it.
        if (decided == EndCheck::None) {
            decided = end;
        }
        if (!more) {
            return decided;
        }
    }
}

// Puts a booster on a chosen cell without charging a move. A press off the board or on an
// untappable piece cancels the placement, while an iced cell or an existing booster is merely
// ignored.
BoardRules::PlaceOutcome BoardRules::PlaceBooster(int cell, BoosterType type, BoardRecord* record) {
    if (!AcceptsTaps()) {
        return PlaceOutcome::Ignored;  // the board takes no press at all now
    }
    // The range test comes first because At does not check its index.
    if (cell < 0 || cell >= board.CellCount() || !IsTappable(board.At(cell))) {
        return PlaceOutcome::Cancelled;
    }
    if (board.HasIce(cell) || board.At(cell).IsBooster()) {
        return PlaceOutcome::Ignored;
    }
    CreateBooster(type, cell, record);
    Finish(record);
    return PlaceOutcome::Placed;
}

// Searches by random picks, so false means that no group was found, not that none exists. Picks on
// empty cells are repeated free of charge.
bool BoardRules::FindHint(std::vector<int>& found) {
    found.clear();
    if (!laidOut) {
        return false;
    }
    // Empty picks do not count, so a board with no piece at all would never stop searching.
    bool anyPiece = false;
    for (int cell = 0; cell < board.CellCount() && !anyPiece; ++cell) {
        anyPiece = !board.At(cell).IsEmpty();
    }
    if (!anyPiece) {
        return false;
    }
    int picks = 0;
    while (found.empty()) {
        const int cell = random->Range(0, board.CellCount());
        if (board.At(cell).IsEmpty()) {
            continue;
        }
        // The hundredth counted pick ends the search before it is examined, so at most 99 cells
        // are tried.
        if (++picks >= 100) {
            break;
        }
        if (IsColorBlock(board.At(cell))) {
            matchFinder.GetMatches(board, cell, found);
            // A group made only of iced pieces cannot be tapped.
            if (std::all_of(found.begin(), found.end(), [this](int c) { return board.HasIce(c); })) {
                // An empty result also lands here, because all_of holds for an empty range, and
                // the search simply goes on.
                found.clear();
            }
        }
    }
    return !found.empty();
}

// Redraws the colour blocks in place; boosters, stones, balls, holes and ice stay. Since
// CreateNewBlock supplies the pieces, a colour block may turn into a collectable. Nothing falls,
// scores or costs a move.
void BoardRules::RegenerateLevel(BoardRecord* record) {
    if (!laidOut) {
        return;
    }
    for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
            const int cell = board.Index(x, y);
            if (!IsColorBlock(board.At(cell))) {
                continue;
            }
            if (record != nullptr) {
                BoardEvent replaced;
                replaced.kind = BoardEventKind::PieceReplaced;
                replaced.cell = cell;
                replaced.piece = board.At(cell);
                record->events.push_back(replaced);
            }
            board.Set(cell, CreateNewBlock());
            if (record != nullptr) {
                BoardEvent spawned;
                spawned.kind = BoardEventKind::PieceSpawned;
                spawned.cell = cell;
                spawned.piece = board.At(cell);
                record->events.push_back(spawned);
            }
        }
    }
    Finish(record);
}

BoardRules::TypeHighlight BoardRules::HighlightBlockType(BlockType type) {
    TypeHighlight highlight;
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        if (board.At(cell).IsBlock(type)) {
            // Each match overwrites this, so it ends as the last cell of the type in row-major
            // order.
            highlight.tutorialCell = cell;
            matchFinder.GetMatches(board, cell, highlight.cells);
        }
    }
    return highlight;
}

// Returns false if a penalty is already running or the level has none. With a limit of 30 and a
// penalty of 5, a move level aims for 25 and a time level for 26, the countdown taking the
// remaining second.
bool BoardRules::BeginPenalty() {
    if (applyingPenalty || level->penalty <= 0) {
        return false;
    }
    applyingPenalty = true;
    // A time level's restarted countdown takes the last second at once.
    penaltyTarget = currentLimit - level->penalty + (level->limitType == LimitType::Time ? 1 : 0);
    return true;
}

// Takes one unit per call and returns true while it did. With a limit of 3 and a penalty of 5 the
// target is -2, so it stops at 0 after three steps. The call that returns false also ends the
// penalty, allowing another to begin.
bool BoardRules::StepPenalty() {
    if (!applyingPenalty) {
        return false;
    }
    if (currentLimit <= 0 || currentLimit == penaltyTarget) {
        applyingPenalty = false;
        return false;
    }
    --currentLimit;
    return true;
}

// Returns whether the countdown should keep ticking. The tick that takes the limit from 1 to 0
// still returns true, and the next one runs the end check. Without the timer key the ticks go on
// but the time stands still.
bool BoardRules::CountdownTick(bool timerKeyPresent, EndCheck* end) {
    if (currentLimit <= 0) {
        const EndCheck result = CheckEndGame();
        if (end != nullptr) {
            *end = result;
        }
        return false;
    }
    if (timerKeyPresent) {
        --currentLimit;
    }
    if (end != nullptr) {
        *end = EndCheck::None;
    }
    return true;
}

// Reopens a finished game; while gameFinished is set, CheckEndGame decides nothing. The limit is
// replaced by the extra moves or time, not increased by it.
void BoardRules::Continue() {
    gameFinished = false;
    currentLimit = level->limitType == LimitType::Moves ? config->numExtraMoves : config->numExtraTime;
}

// Turns remaining moves into at most five boosters: 12 left give 5, and 3 left give 3. The flag
// also makes moves free and silences the end check.
void BoardRules::BeginBoosterAward() {
    currentlyAwardingBoosters = true;
    currentLimit = std::min(currentLimit, 5);
}

// Places one booster and uses up one unit of the limit. Iced cells are eligible, while a cell that
// already holds a booster is not, so two awards cannot share a cell.
bool BoardRules::AwardNextBooster(BoardRecord* record) {
    if (!currentlyAwardingBoosters || currentLimit <= 0) {
        return false;
    }
    const auto eligible = [this](int cell) { return board.At(cell).IsEmpty() || IsColorBlock(board.At(cell)); };
    // The picks would never end on a board without a free cell or a colour block.
    bool any = false;
    for (int cell = 0; cell < board.CellCount() && !any; ++cell) {
        any = eligible(cell);
    }
    if (!any) {
        return false;
    }
    int cell = random->Range(0, board.CellCount());
    while (!eligible(cell)) {
        cell = random->Range(0, board.CellCount());
    }
    CreateBooster(level->awardedBoosterType, cell, record);
    --currentLimit;
    Finish(record);
    return true;
}

// Fires the first booster in row-major order, including any the player left on the board. It
// handles one per call so that the board can settle before the next search starts again at cell 0.
bool BoardRules::FireNextAwardedBooster(BoardRecord* record) {
    if (!currentlyAwardingBoosters) {
        return false;
    }
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        if (board.At(cell).IsBooster()) {
            DestroyBooster(cell, record);
            Finish(record);
            return true;
        }
    }
    return false;
}

// Places every award before firing the first. Refills bring only colour blocks and collectables,
// so settling adds no boosters to the queue. The awarding flag is still on when this returns.
void BoardRules::RunBoosterAward(BoardRecord* record) {
    BeginBoosterAward();
    while (AwardNextBooster(record)) {
    }
    while (FireNextAwardedBooster(record)) {
        Settle(record);
    }
}

}  // namespace glintfall
