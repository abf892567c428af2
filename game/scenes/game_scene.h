#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/game_configuration.h"
#include "core/tutorial_board.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"
#include "game/common/board_view.h"
#include "game/common/game_state.h"
#include "game/common/level.h"
#include "game/rules/board_rules.h"
#include "game/rules/random_source.h"
#include "game/scenes/board_cursor.h"
#include "game/scenes/board_gravity.h"
#include "game/scenes/board_hints.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/board_pieces.h"
#include "game/scenes/board_taps.h"
#include "game/scenes/booster_button_slot.h"
#include "game/scenes/booster_mode.h"
#include "game/scenes/level_end.h"
#include "game/scenes/limit_clock.h"
#include "game/scenes/record_player.h"
#include "game/scenes/level_popup_interfaces.h"

namespace gf {
class AudioClip;
class Camera;
class GameObject;
}  // namespace gf

namespace glintfall {

class Block;
class BoardFeedback;
class ChangeMatchBG;
class GamePools;
class GameUi;
class TileEntity;
class TutorialHooks;

// The scene objects the board scene is built from (BuildBoardScene fills them in once).
struct BoardSceneObjects {
    GameUi* gameUi = nullptr;
    gf::Prefab goalTemplate;
    gf::GameObject* levelLocation = nullptr;  // the board is laid out around it
    ChangeMatchBG* changeMatchBG = nullptr;   // the board's background picture, by machine family
    BoardFeedback* feedback = nullptr;        // flights to the goals, callouts, the blast's freeze and shake
    // Sound effects of the board, registered with the sound manager while the scene lives.
    std::vector<std::string> gameSounds;
};

// The board scene's controller. The board's rules (BoardRules) decide what every tap, fall, refill
// and end check does; this component loads the level, takes the taps and hands the rest to its
// parts: the pieces on the board (BoardPieces), the playback of what the rules recorded
// (RecordPlayer), gravity and collectables (BoardGravity), hints (BoardHints), the top bar
// (BoardHud), the limit's clock (LimitClock), booster mode (BoosterMode), the end of the level
// (LevelEnd), the keyboard ring (BoardCursor) and the taps (BoardTaps).
//
// What mirrors the rules (gameState(), currentLimit(), gameStarted(), gameFinished(), ...) is
// refreshed after every step of the rules; other code reads it and changes the game through the
// operations below (Continue, ResetLevelData, ...).
class GameScene : public BaseScene, public IBoardView, public ITutorialBoard {
public:
    static constexpr float timeBetweenMatchSuggestions = 5.0f;
    static constexpr float endGamePopupDelay = 0.75f;

    GameScene();
    ~GameScene() override;

    // Set up with the scene. Scene objects are held weakly: the scene tears down in any order.
    void Wire(BoardSceneObjects objects);
    // A scene that is never started (the popup screenshots) is shown this level and configuration.
    void Preview(Level level, GameConfiguration config);

    // Setup.
    void ResetLevelData();
    void RestartGame() { ResetLevelData(); }
    void StartGame();
    void SetPurchasableBoostersData() { m_boosters->SetPurchasableBoostersData(m_level); }
    // The level was loaded and laid out; false when the level file could not be read.
    bool HasLevel() const { return m_rules != nullptr; }

    // Taps. TapCell is what a press on a piece does, for the pointer, the keyboard and scripts.
    void TapCell(int idx) { m_taps->TapCell(idx); }
    void DestroyBlock(TileEntity* blockToDestroy) { m_taps->DestroyBlock(blockToDestroy); }
    void DestroyBooster(TileEntity* blockToDestroy) { m_taps->DestroyBooster(blockToDestroy); }
    void GetMatches(TileEntity* go, std::vector<TileEntity*>& matchedTiles) { m_taps->GetMatches(go, matchedTiles); }
    void ShowBlockType(BlockType neededblockType) { m_hints->ShowBlockType(neededblockType); }
    void HighlightRandomMatch() { m_hints->HighlightRandomMatch(); }
    void CheckEndGame();
    bool IsEmptyBlock(const TileEntity* piece) const;
    int CellOf(const TileEntity* piece) const { return m_pieces->CellOf(piece); }
    TileEntity* PieceAt(int cell) const { return m_pieces->PieceAt(cell); }

    // The end of the level, in-level boosters and settings (see LevelEnd and BoosterMode).
    void OpenWinPopup() { m_end->OpenWinPopup(); }
    void OpenNoMovesOrTimePopup() { m_end->OpenNoMovesOrTimePopup(); }
    void OpenLosePopup() { m_end->OpenLosePopup(); }
    void Continue() { m_end->Continue(); }
    void OpenWarn(WarnType wt, gf::GameObject* winPopup, gf::GameObject* noMovesPopup) {
        m_end->OpenWarn(wt, winPopup, noMovesPopup);
    }
    void OnBoosterButtonPressed(int n) { m_boosters->OnBoosterButtonPressed(m_boosters->BoosterButton(n)); }
    void EnableBoosterMode(IBoosterButton* boosterButton) { m_boosters->EnableBoosterMode(boosterButton); }
    void OnSettingsButtonPressed();

    // Something is still moving or deciding: a gravity routine, a penalty, the award, a regeneration.
    bool IsBusy() const;
    // Taps reach the board now: play started and goes on, no popup is open, nothing is being awarded.
    bool AcceptsInput() const;
    int HighlightedCell() const { return m_cursor->HighlightedCell(); }

    // IBoardView.
    const BoardRules* Rules() const override { return m_rules.get(); }
    gf::Vec2 CellPosition(int idx) const override { return m_pieces->CellPosition(idx); }
    int BoardWidth() const override { return m_level.width; }
    int BoardHeight() const override { return m_level.height; }
    gf::Vec2 BoardCentre() const override {
        return m_levelLocation ? m_levelLocation->transform().Position() : gf::Vec2{};
    }
    gf::Vec2 CellStep() const override { return m_pieces->CellStep(); }

    // ITutorialBoard (game_scene_tutorial.cpp).
    BaseScene& TutorialScene() override { return *this; }
    int LevelId() const override { return m_level.id; }
    bool LevelEndsThisMove() const override;
    bool HighlightBlockType(BlockType type) override;
    std::vector<gf::Vec2> HighlightedGroup() override;
    std::optional<gf::Vec2> TutorialTapPoint() override;
    gf::RectTransform* LimitCounter() const override;
    gf::RectTransform* GoalsPanel() const override;
    gf::RectTransform* BoosterBar() const override;
    void PulseLimitCounter() override;
    TutorialHooks* Tutorial() const override { return m_tutorial; }
    void SetTutorial(TutorialHooks* hooks) override { m_tutorial = hooks; }

    // What the scene shows and mirrors of the rules.
    const Level& level() const { return m_level; }
    const GameConfiguration& gameConfig() const { return m_gameConfig; }
    const GameState& gameState() const { return m_gameState; }
    int currentLimit() const { return m_currentLimit; }
    bool gameStarted() const { return m_gameStarted; }
    bool gameFinished() const { return m_gameFinished; }
    bool currentlyAwardingBoosters() const { return m_currentlyAwardingBoosters; }
    bool applyingPenalty() const { return m_applyingPenalty; }
    int generatedCollectables() const { return m_generatedCollectables; }
    int neededCollectables() const { return m_neededCollectables; }
    bool boosterMode() const { return m_boosters->boosterMode(); }
    const std::vector<gf::WeakRef<TileEntity>>& tileEntities() const { return m_pieces->Pieces(); }
    const std::vector<gf::WeakRef<gf::GameObject>>& blockers() const { return m_pieces->Ice(); }
    const std::vector<gf::WeakRef<TileEntity>>& suggestedMatchBlocks() const { return m_hints->suggestedMatchBlocks(); }
    Block* tutorialBlock() const { return m_hints->tutorialBlock(); }
    GamePools* gamePools() const { return m_pieces->Pools(); }
    GameUi* gameUi() const { return m_gameUi.Get(); }
    const gf::Prefab& goalTemplate() const { return m_goalTemplate; }
    gf::Camera* mainCamera() const { return m_mainCamera.Get(); }
    gf::GameObject* levelLocation() const { return m_levelLocation.Get(); }
    BoardFeedback* feedback() const { return m_feedback.Get(); }

    // The scene's parts.
    BoardPieces& Pieces() const { return *m_pieces; }
    RecordPlayer& Player() const { return *m_player; }
    BoardHints& Hints() const { return *m_hints; }
    BoardHud& Hud() const { return *m_hud; }
    LimitClock& Clock() const { return *m_clock; }
    BoardGravity& Gravity() const { return *m_gravity; }
    BoosterMode& Boosters() const { return *m_boosters; }
    LevelEnd& End() const { return *m_end; }
    BoardCursor& Cursor() const { return *m_cursor; }
    BoardTaps& Taps() const { return *m_taps; }

    // For the parts: the rules to step (nullptr before a level was loaded), the mirror refreshed
    // after a step, and routines of the level being played (a replay stops them all).
    BoardRules* PlayRules() { return m_rules.get(); }
    void Sync();
    void StartPlayRoutine(gf::Routine routine);
    void StartGravity() { StartPlayRoutine(m_gravity->ApplyGravityAsync()); }

    std::string TypeName() const override { return "GameScene"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool LoadLevel();
    // Tells the game manager whether a level is being played, for what leaving now costs.
    static void SetLevelInPlay(bool inPlay);
    void ShowLevelStart();
    void StopPlayRoutines();

    std::unique_ptr<BoardPieces> m_pieces;
    std::unique_ptr<RecordPlayer> m_player;
    std::unique_ptr<BoardHints> m_hints;
    std::unique_ptr<BoardHud> m_hud;
    std::unique_ptr<LimitClock> m_clock;
    std::unique_ptr<BoardGravity> m_gravity;
    std::unique_ptr<BoosterMode> m_boosters;
    std::unique_ptr<LevelEnd> m_end;
    std::unique_ptr<BoardCursor> m_cursor;
    std::unique_ptr<BoardTaps> m_taps;

    gf::WeakRef<GameUi> m_gameUi;
    gf::Prefab m_goalTemplate;
    gf::WeakRef<gf::GameObject> m_levelLocation;
    gf::WeakRef<ChangeMatchBG> m_changeMatchBG;
    gf::WeakRef<BoardFeedback> m_feedback;
    gf::WeakRef<gf::Camera> m_mainCamera;
    std::vector<std::string> m_gameSounds;
    std::vector<std::shared_ptr<gf::AudioClip>> m_loadedSounds;

    Level m_level;
    GameConfiguration m_gameConfig;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<BoardRules> m_rules;
    TutorialHooks* m_tutorial = nullptr;
    std::vector<gf::RoutineHandle> m_playRoutines;

    // The mirror of the rules, refreshed by Sync.
    GameState m_gameState;
    int m_currentLimit = 0;
    bool m_gameStarted = false;
    bool m_gameFinished = false;
    bool m_currentlyAwardingBoosters = false;
    bool m_applyingPenalty = false;
    int m_generatedCollectables = 0;
    int m_neededCollectables = 0;

    gf::WeakRef<gf::GameObject> m_settingsPopup;  // the settings popup the button opened
};

}  // namespace glintfall
