#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/game_state.h"
#include "game/common/level.h"
#include "game/rules/board.h"
#include "game/rules/board_record.h"
#include "game/rules/booster_blast.h"
#include "game/rules/match_finder.h"
#include "game/rules/random_source.h"
#include "game/rules/score_table.h"

namespace glintfall {

// What the block tutorial lets through, as the scene knows it from the preference store.
struct TutorialGate {
    bool blockTutorialPassed = true;             // "tutorialBlockBlockskeyxx" present
    std::optional<BlockType> tutorialBlockType;  // type of the tutorial's block, if one was chosen
};

// The rules of one played level, with no engine, drawing or waiting: what a tap destroys, what
// falls where, what refills, when the level ends. The board scene calls these steps at the moments
// its routines reach them and animates the records they return; the level tool and the tests call
// them back to back.
//
// Which pieces are colour blocks. The hint, the regeneration and the leftover-move award all test
// "is this a colour block", and the board taps colour blocks and boosters only. We count exactly
// Block1..Block24 as colour blocks: never RandomBlock (it is resolved to a colour when created),
// Empty (a hole), Ball, Stone or Collectable. So the hint only shows a group the player can tap,
// regeneration reshuffles the colours and keeps holes, balls, stones, collectables and boosters in
// place, and the award puts boosters on colour blocks or on cells with no piece, never on a hole.
// The same set is what the board scene tags as tappable ("Block"): colour blocks and boosters.
//
// Every random draw goes through the RandomSource, in the order the game makes them: RandomBlock
// cells at setup in cell order, the tie between boosters of equal thresholds, the colour bomb's
// colour, each refill (a 0..99 draw, then a colour unless it became a collectable), hint picks,
// regeneration, and the award's cell picks.
//
// The level and the configuration must outlive the rules; the configuration's scores and
// booster thresholds are read once, when the rules are made.
class BoardRules {
public:
    enum class TapOutcome {
        Ignored,             // not playing, no piece, ice over the cell, or a piece that cannot be tapped
        NoGroup,             // a block with no identical neighbour: nothing happens
        WrongTutorialBlock,  // refused by the block tutorial: the caller plays the error and the penalty
        GroupCleared,
        BoosterFired,
    };

    enum class EndCheck {
        None,              // play on (or the check did not apply)
        Won,               // open the win popup after the usual delay
        WonAwardBoosters,  // run the leftover-move booster award, then the win popup
        OutOfLimit,        // moves or time used up with goals open
    };

    enum class PlaceOutcome {
        Placed,
        Ignored,    // ice, a booster, or the board takes no press now: booster mode stays on
        Cancelled,  // nothing tappable there: booster mode ends without using the booster
    };

    // The tutorial's highlight of one block type: every group of that type, and the last block found.
    struct TypeHighlight {
        std::vector<int> cells;
        int tutorialCell = -1;
    };

    BoardRules(const Level& level, const GameConfiguration& config, RandomSource& random);

    // Lays the level out from its tiles and resets the tally. Returns false, with the reasons in
    // `problems`, when the level cannot be played; the rules then accept no tap.
    bool Setup(std::vector<std::string>* problems = nullptr);
    // Puts a given position on the board instead (tools and tests); counts its collectables as
    // already generated, as setup does.
    void LoadPosition(const Board& board);
    // Play starts: the limit is set and taps are accepted.
    void StartGame();

    // A tap on a cell: a block resolves its group, a booster fires. Gravity is not applied; call
    // ApplyGravity (or Settle) afterwards as the gravity routine does.
    TapOutcome Tap(int cell, const TutorialGate& gate = TutorialGate(), BoardRecord* record = nullptr);

    // Fall pass then refill pass.
    void ApplyGravity(BoardRecord* record = nullptr);
    // Collects collectables resting at the bottom of their columns. True when any was collected:
    // the caller then starts another gravity routine.
    bool CheckForCollectables(BoardRecord* record = nullptr);
    EndCheck CheckEndGame();
    // One gravity routine, and the ones its collections start, back to back. Returns the first
    // end check that decided something.
    EndCheck Settle(BoardRecord* record = nullptr);

    // Booster mode: turns the tapped piece into a booster of `type`. Uses no move.
    PlaceOutcome PlaceBooster(int cell, BoosterType type, BoardRecord* record = nullptr);
    // A booster of `type` in `cell`, replacing what stands there.
    void CreateBooster(BoosterType type, int cell, BoardRecord* record = nullptr);

    // The idle hint's random search: fills `group` with a tappable group and returns true, or
    // returns false when none was found within its picks (the board is then regenerated).
    bool FindHint(std::vector<int>& group);
    // Replaces every colour block with a new piece, column by column.
    void RegenerateLevel(BoardRecord* record = nullptr);
    TypeHighlight HighlightBlockType(BlockType type);

    // The wrong-tap penalty, step by step as the limit counter plays it. BeginPenalty returns
    // false when a penalty is already running or the level has none; StepPenalty returns false
    // when done (a time level's caller then restarts the countdown).
    bool BeginPenalty();
    bool StepPenalty();
    bool ApplyingPenalty() const { return applyingPenalty; }

    // One second of a time level's countdown. Returns false when the countdown ends, having run
    // the end check (its result in `end`).
    bool CountdownTick(bool timerKeyPresent, EndCheck* end = nullptr);
    // After extra moves or time were bought: the limit is replaced and play goes on.
    void Continue();

    // The leftover-move award, step by step. BeginBoosterAward suspends taps, move counting, chain
    // reactions and end checks and keeps at most five moves; AwardNextBooster places one booster
    // per remaining move; FireNextAwardedBooster fires the first booster in cell order (the caller
    // settles the board after each). RunBoosterAward does all of it, settling in between.
    void BeginBoosterAward();
    bool AwardNextBooster(BoardRecord* record = nullptr);
    bool FireNextAwardedBooster(BoardRecord* record = nullptr);
    void RunBoosterAward(BoardRecord* record = nullptr);

    static bool IsColorBlock(const PieceInfo& piece) { return piece.IsBlock() && IsColorType(piece.blockType); }
    static bool IsTappable(const PieceInfo& piece) { return IsColorBlock(piece) || piece.IsBooster(); }
    bool AcceptsTaps() const { return laidOut && gameStarted && !gameFinished && !currentlyAwardingBoosters; }
    bool AllGoalsComplete() const;

    const Level& GetLevel() const { return *level; }
    const GameConfiguration& GetConfig() const { return *config; }
    const Board& GetBoard() const { return board; }
    const GameState& State() const { return gameState; }
    int CurrentLimit() const { return currentLimit; }
    bool GameStarted() const { return gameStarted; }
    bool GameFinished() const { return gameFinished; }
    bool Won() const { return won; }
    bool CurrentlyAwardingBoosters() const { return currentlyAwardingBoosters; }
    int GeneratedCollectables() const { return generatedCollectables; }
    int NeededCollectables() const { return neededCollectables; }

private:
    TapOutcome DestroyBlock(int cell, const TutorialGate& gate, BoardRecord* record);
    void DestroyBooster(int cell, BoardRecord* record);
    int DestroyIce(int cell, BoardRecord* record);
    int DestroyConnectedStones(int cell, BoardRecord* record);
    int DestroyTileEntity(int cell, DestroyCause cause, int chain, BoardRecord* record);
    void CreateBoosterForGroup(int groupSize, int cell, BoardRecord* record);
    void UpdateScore(int score, BoardRecord* record);
    void PerformMove(bool updateLimits);
    PieceInfo CreateNewBlock();
    PieceInfo RandomColorBlock();
    void Finish(BoardRecord* record) const;

    const Level* level;
    const GameConfiguration* config;
    RandomSource* random;
    ScoreTable scores;
    std::vector<std::pair<BoosterType, int>> boosterNeededMatches;

    Board board;
    GameState gameState;
    bool laidOut = false;
    bool gameStarted = false;
    bool gameFinished = false;
    bool won = false;
    bool currentlyAwardingBoosters = false;
    bool applyingPenalty = false;
    int penaltyTarget = 0;
    int currentLimit = 0;
    int generatedCollectables = 0;
    int neededCollectables = 0;

    MatchFinder matchFinder;
    BoosterBlast blast;
    std::vector<int> group;
    std::vector<int> toDestroy;
    std::vector<int> destroyedBy;
    std::vector<BlastActivation> activations;
    std::vector<std::pair<int, BoosterType>> candidates;
    std::vector<int> collected;
};

}  // namespace glintfall
