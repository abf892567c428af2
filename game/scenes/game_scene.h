#pragma once

#include <array>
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
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/common/board_view.h"
#include "game/common/game_state.h"
#include "game/common/level.h"
#include "game/rules/board_record.h"
#include "game/rules/board_rules.h"
#include "game/rules/random_source.h"
#include "game/scenes/booster_button_slot.h"
#include "game/scenes/level_popup_interfaces.h"

namespace gf {
class AudioClip;
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace gf

namespace glintfall {

class Block;
class BoardFeedback;
class Booster;
class GoalUiElement;
class ChangeMatchBG;
class GamePools;
class GameUi;
class ObjectPool;
class Popup;
class TileEntity;
class TutorialHooks;

// The board scene's controller. The board's rules (BoardRules) decide what every tap, fall, refill
// and end check does; this component drives them at the moments the game's routines reach them and
// plays what they recorded: pieces leave with their particles and sounds, fall and refill with
// easing, boosters blast, scores float up, and the top bar follows.
//
// The fields that mirror the rules (gameState, currentLimit, gameStarted, gameFinished,
// currentlyAwardingBoosters, applyingPenalty, generatedCollectables, neededCollectables) are
// refreshed after every step of the rules; other code reads them and changes the game through the
// operations below (Continue, ResetLevelData, ...), never by writing them.
class GameScene : public BaseScene, public IBoardView, public ITutorialBoard {
public:
    static constexpr float timeBetweenMatchSuggestions = 5.0f;
    static constexpr float endGamePopupDelay = 0.75f;

    // Set up with the scene. Scene objects are held weakly: the scene tears down in any order.
    gf::WeakRef<GamePools> gamePools;
    gf::WeakRef<GameUi> gameUi;
    gf::Prefab goalTemplate;
    gf::WeakRef<ObjectPool> scoreTextPool;
    float blockFallSpeed = 0.3f;
    float horizontalSpacing = 0.05f;
    float verticalSpacing = 0.05f;
    gf::WeakRef<gf::GameObject> levelLocation;  // the board is laid out around it
    gf::Sprite backgroundSprite;
    gf::Color backgroundMetalColor;
    gf::Color backgroundWoodColor;
    gf::Color backgroundJewelryColor;
    // Sound effects of the board, registered with the sound manager while the scene lives.
    std::vector<std::string> gameSounds;

    Level level;
    // The pieces and the ice by cell; a slot reads empty once its object is destroyed.
    std::vector<gf::WeakRef<TileEntity>> tileEntities;
    std::vector<gf::WeakRef<gf::GameObject>> blockers;
    std::vector<gf::Vec2> tilePositions;

    BoosterButtonRef buyBooster1Button;
    BoosterButtonRef buyBooster2Button;
    BoosterButtonRef buyBooster3Button;
    BoosterButtonRef buyBooster4Button;
    gf::WeakRef<gf::GameObject> ingameBoosterPanel;
    gf::WeakRef<gf::Text> ingameBoosterText;

    GameState gameState;
    GameConfiguration gameConfig;
    bool gameStarted = false;
    bool gameFinished = false;
    float accTime = 0.0f;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
    bool suggestedMatch = false;
    std::vector<gf::WeakRef<TileEntity>> suggestedMatchBlocks;
    int currentLimit = 0;
    bool currentlyAwardingBoosters = false;
    gf::RoutineHandle countdownRoutine;
    bool boosterMode = false;
    BoosterButtonRef currentBoosterButton;
    bool applyingPenalty = false;
    gf::TweenHandle ingameBoosterBgTweenId;
    int generatedCollectables = 0;
    int neededCollectables = 0;
    gf::WeakRef<Block> tutorialBlock;
    gf::WeakRef<gf::Camera> mainCamera;
    bool oneTime = false;
    gf::Color currentTextColor;

    // Where the board's background picture is shown, by machine family.
    gf::WeakRef<ChangeMatchBG> changeMatchBG;
    // The keyboard cursor ring over the board.
    gf::WeakRef<gf::GameObject> highlight;
    // Flights to the goals, callouts, the blast's freeze and shake.
    gf::WeakRef<BoardFeedback> feedback;

    GameScene();
    ~GameScene() override;

    // Setup.
    void ResetLevelData();
    void RestartGame() { ResetLevelData(); }
    void StartGame();
    TileEntity* CreateBlock(TileEntity* piece);
    void CreateBackgroundTiles();
    void SetPurchasableBoostersData();
    // The level was loaded and laid out; false when the level file could not be read.
    bool HasLevel() const { return rules != nullptr; }

    // Taps. TapCell is what a press on a piece does, for the pointer, the keyboard and scripts.
    void TapCell(int idx);
    void DestroyBlock(TileEntity* blockToDestroy);
    void DestroyBooster(TileEntity* blockToDestroy);
    void GetMatches(TileEntity* go, std::vector<TileEntity*>& matchedTiles);
    void CreateBooster(BoosterType type, int blockIdx);
    ObjectPool* GetBoosterPool(BoosterType type) const;
    void ApplyPenalty();
    void ShowBlockType(BlockType neededblockType);
    bool IsColorBlock(const TileEntity* piece) const;
    bool IsBoosterBlock(const TileEntity* piece) const;
    bool IsEmptyBlock(const TileEntity* piece) const;
    bool IsStoneBlock(const TileEntity* piece) const;
    // The cell a piece stands in, or -1.
    int CellOf(const TileEntity* piece) const;
    // The live piece in `cell`, or nullptr (outside the board, an empty slot, or a piece destroyed).
    TileEntity* PieceAt(int cell) const;

    // Hints and regeneration.
    void HighlightRandomMatch();

    // Score, limits, end of level.
    void UpdateScore(int score);
    void PerformMove(bool updateLimits);
    void UpdateLimitText();
    void CounterTextAnimation(LimitType limitType);
    void CheckEndGame();
    void EndGame();
    void OpenWinPopup();
    // Adds `winCoinsPerStar` for each new star to the balance; returns what was paid.
    int PayWinCoins(int stars);
    void OpenNoMovesOrTimePopup();
    void OpenLosePopup();
    void Continue();
    void ShowScoreText(int score, gf::Vec2 pos);

    // In-level boosters.
    void OnBooster1ButtonPressed();
    void OnBooster2ButtonPressed();
    void OnBooster3ButtonPressed();
    void OnBooster4ButtonPressed();
    void OnBoosterButtonPressed(IBoosterButton* button);
    void EnableBoosterMode(IBoosterButton* boosterButton);
    void DisableBoosterMode();

    // Settings and advertisement warnings.
    void OnSettingsButtonPressed();
    void OpenWarn(WarnType wt, gf::GameObject* winPopup, gf::GameObject* noMovesPopup);

    // The rules of the level being played (nullptr before a level was loaded).
    const BoardRules* Rules() const override { return rules.get(); }
    // Something is still moving or deciding: a gravity routine, a penalty, the award, a regeneration.
    bool IsBusy() const;
    // Taps reach the board now: play started and goes on, no popup is open, nothing is being awarded.
    bool AcceptsInput() const;
    gf::Vec2 CellPosition(int idx) const override;
    int BoardWidth() const override { return level.width; }
    int BoardHeight() const override { return level.height; }
    gf::Vec2 BoardCentre() const override;
    gf::Vec2 CellStep() const override { return {blockWidth + horizontalSpacing, blockHeight + verticalSpacing}; }

    // ITutorialBoard (game_scene_tutorial.cpp)
    BaseScene& TutorialScene() override { return *this; }
    int LevelId() const override;
    bool LevelEndsThisMove() const override;
    bool HighlightBlockType(BlockType type) override;
    std::vector<gf::Vec2> HighlightedGroup() override;
    std::optional<gf::Vec2> TutorialTapPoint() override;
    gf::RectTransform* LimitCounter() const override;
    gf::RectTransform* GoalsPanel() const override;
    gf::RectTransform* BoosterBar() const override;
    void PulseLimitCounter() override;
    TutorialHooks* Tutorial() const override { return tutorial; }
    void SetTutorial(TutorialHooks* hooks) override { tutorial = hooks; }

    // Keyboard play: the cell under the cursor ring.
    int HighlightedCell() const { return highlightedCell; }
    void MoveHighlight(int dx, int dy);

    std::string TypeName() const override { return "GameScene"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What a recorded step was, for the parts of its playback that differ.
    enum class Playback { Tap, Blast, Place, Award, Gravity, Regenerate };
    struct GravityGuard;

    bool LoadLevel();
    // Tells the game manager whether a level is being played, for what leaving now costs.
    static void SetLevelInPlay(bool inPlay);
    void LayOutBoard();
    void FitCamera();
    void Sync();
    void Play(const BoardRecord& played, Playback playback);
    void PlayDestroyed(const BoardEvent& event, Playback playback);
    void PlayIceBroken(const BoardEvent& event);
    void PlayBoosterCreated(const BoardEvent& event, Playback playback);
    void PlayBoosterFired(const BoardEvent& event);
    void PlayFell(const BoardEvent& event);
    void PlaySpawned(const BoardEvent& event, Playback playback);
    void PlayReplaced(const BoardEvent& event);
    void PlayCollected(const BoardEvent& event);
    void PlayBlast(const BoardRecord& blast, gf::Vec2 at);
    // The top bar's goal element that pieces of this kind count for, if any.
    GoalUiElement* GoalFor(const TileEntity& piece) const;
    GoalUiElement* GoalFor(BlockerType blocker) const;
    void FlyToGoal(const TileEntity& piece, gf::Vec2 from);
    void PraiseMove(const BoardRecord& played, gf::Vec2 at);
    void SaveWin();
    gf::Routine StartCountdownAfterGoals();
    TileEntity* NewPiece(const PieceInfo& piece);
    void PlaceInCell(TileEntity& piece, int idx);
    void FallTo(TileEntity& piece, int idx);
    void DestroyTileEntity(TileEntity& tileEntity, int tileIndex, bool playSound);
    void DestroyIce(gf::Vec2 at, int idx);
    void ApplyGravity();
    void CheckForCollectables();
    void ClearHint();
    void ShakeCamera();
    void HandleEndCheck(BoardRules::EndCheck end);
    void HandleBoosterPlacement(int idx);
    void HandleKeyboard();
    void ShowHighlight(bool visible);
    gf::Vec2 ScreenToWorld(gf::Vec2 screen) const;
    int CellUnder(gf::Vec2 worldPoint) const;
    IBoosterButton* BoosterButton(int n) const;
    void FadeBoosterOverlay(bool in);
    TutorialGate Gate() const;

    gf::Routine ApplyGravityAsync();
    gf::Routine StartCountdown();
    gf::Routine AnimateLimitDown(int penalty);
    gf::Routine RegenerateLevel();
    gf::Routine AwardBoosters();
    gf::Routine OpenWinPopupAsync();
    gf::Routine OpenNoMovesOrTimePopupAsync();
    void StartCountdownRoutine();
    void StopCountdown();
    // Routines of the level being played; a replay stops them all.
    void StartPlayRoutine(gf::Routine routine);
    void StopPlayRoutines();

    std::unique_ptr<RandomSource> random;
    std::unique_ptr<BoardRules> rules;
    BoardRecord record;
    TutorialHooks* tutorial = nullptr;
    bool backgroundsCreated = false;
    std::vector<gf::RoutineHandle> playRoutines;
    int playGeneration = 0;
    int runningGravity = 0;
    bool regenerating = false;
    bool awarding = false;
    bool endPopupPending = false;
    int highlightedCell = -1;
    bool highlightVisible = false;
    gf::TweenHandle shakeTween;
    // Flights started by the move being played; later ones wait a little so they do not stack.
    int flightsThisMove = 0;
    // The cell where the move being played leaves a booster, for the pieces that gather into it.
    int gatherCell = -1;
    // The board's own area in the world: pieces are drawn only inside it.
    gf::Rect boardClip{};
    gf::WeakRef<gf::GameObject> settingsPopup;  // the settings popup the button opened
    std::vector<std::shared_ptr<gf::AudioClip>> loadedSounds;
};

}  // namespace glintfall
