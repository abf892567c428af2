/*
 * Controls a level from loading to teardown. Start loads the level, builds the rules from it and
 * lays the board out; play begins through StartGame, and Update then gives each frame to the Back
 * key, the keyboard cursor and the pointer, in that order. The rules hold the real state, and Sync
 * copies it into members that the input checks and other parts read. Routines belonging to the
 * level are tracked, so that a replay can stop them before the board is set up again.
 */
#include "game/scenes/game_scene.h"

#include "core/glintfall_manager.h"
#include "core/object_pool.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/focus_navigator.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/common/block.h"
#include "game/common/board_sound.h"
#include "game/common/change_match_bg.h"
#include "game/common/game_pools.h"
#include "game/common/tile_entity.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/board_input.h"
#include "game/scenes/level_loader.h"
#include "core/tutorial_hooks.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_goals_popup.h"

namespace glintfall {

namespace {

// Present while the countdown may run; the in-game settings take it away.
constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";
constexpr const char* kGoalsPopupPath = "Popups/LevelGoalsPopup";

}  // namespace

// The parts receive a reference to a scene that is still being built. Their constructors must not
// call into it, since parts declared later do not exist yet.
GameScene::GameScene()
    : m_pieces(std::make_unique<BoardPieces>()),
      m_player(std::make_unique<RecordPlayer>(*this)),
      m_hints(std::make_unique<BoardHints>(*this)),
      m_hud(std::make_unique<BoardHud>(*this)),
      m_clock(std::make_unique<LimitClock>(*this)),
      m_gravity(std::make_unique<BoardGravity>(*this)),
      m_boosters(std::make_unique<BoosterMode>(*this)),
      m_end(std::make_unique<LevelEnd>(*this)),
      m_cursor(std::make_unique<BoardCursor>(*this)),
      m_taps(std::make_unique<BoardTaps>(*this)) {}

// The parts' routines run on this component: they stop before the parts go.
GameScene::~GameScene() { StopAllRoutines(); }

// Must run before Awake and Start. The template and the sound list are moved out of the argument;
// the scene objects go into weak references.
void GameScene::Wire(BoardSceneObjects objects) {
    m_gameUi = objects.gameUi;
    m_goalTemplate = std::move(objects.goalTemplate);
    m_levelLocation = objects.levelLocation;
    m_changeMatchBG = objects.changeMatchBG;
    m_feedback = objects.feedback;
    m_gameSounds = std::move(objects.gameSounds);
}

// Sets only the data and builds no rules, so HasLevel() and AcceptsInput() stay false.
void GameScene::Preview(Level level, GameConfiguration config) {
    m_level = std::move(level);
    m_gameConfig = std::move(config);
}

void GameScene::Awake() {
    BaseScene::Awake();
    SetLevelInPlay(true);
    // Created here because LoadLevel dereferences it in Start. The upper bound is exclusive: a
    // range of 0 to 4 yields 0, 1, 2 or 3.
    m_random = std::make_unique<FunctionRandom>(
        [](int minInclusive, int maxExclusive) { return gf::Random::Default().Range(minInclusive, maxExclusive); });
    if (GamePools* pools = gamePools()) {
        pools->SetRandom(m_random.get());
    }
}

void GameScene::Start() {
    BaseScene::Start();
    // Written at every start because the settings popup deletes the key; a scene left with that
    // popup open would otherwise keep the next countdown from running.
    Prefs().SetInt(kTimerKey, 1);
    m_mainCamera = gf::Camera::Main();
    // Created before the level is laid out, since ShowLevelStart calls the tutorial when the goals
    // popup opens.
    m_tutorial = TutorialHooks::CreateFor(*this);
    // On failure m_rules stays null. Update still runs, but AcceptsInput() is false and the
    // methods that need rules return early.
    if (!LoadLevel()) {
        return;
    }
    ResetLevelData();
    if (m_rules) {
        m_pieces->CreateBackgroundTiles(m_level);
    }
    SetPurchasableBoostersData();
    m_loadedSounds = RegisterBoardSounds(m_gameSounds);
}

// Marks the level as no longer in play and gives back exactly the sounds Start registered; the
// list is empty if loading failed.
void GameScene::OnDestroy() {
    SetLevelInPlay(false);
    UnregisterBoardSounds(m_loadedSounds);
    m_loadedSounds.clear();
    BaseScene::OnDestroy();
}

void GameScene::SetLevelInPlay(bool inPlay) {
    // The manager may be absent, in which case there is nothing to tell.
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->levelInPlay = inPlay;
}

bool GameScene::LoadLevel() {
    if (!LoadLevelToPlay(m_level, m_gameConfig)) {
        return false;
    }
    m_rules = std::make_unique<BoardRules>(m_level, m_gameConfig, *m_random);
    return true;
}

// Call this after every step of the rules. AcceptsInput and IsBusy read the copies made here, so a
// missed call leaves them acting on the previous state. It also reports the level as out of play
// once it has finished.
void GameScene::Sync() {
    if (!m_rules) {
        return;
    }
    m_gameState = m_rules->State();
    m_currentLimit = m_rules->CurrentLimit();
    m_gameStarted = m_rules->GameStarted();
    m_gameFinished = m_rules->GameFinished();
    SetLevelInPlay(!m_gameFinished);
    m_currentlyAwardingBoosters = m_rules->CurrentlyAwardingBoosters();
    m_applyingPenalty = m_rules->ApplyingPenalty();
    m_generatedCollectables = m_rules->GeneratedCollectables();
    m_neededCollectables = m_rules->NeededCollectables();
}

// Serves both the first layout and a replay, so it first undoes whatever the last play left
// running. The level data and the rules object are kept, and Setup starts the rules over.
void GameScene::ResetLevelData() {
    if (!m_rules) {
        return;
    }
    // Comes before Setup, so that no gravity or countdown routine steps the rules while the board
    // is being replaced.
    StopPlayRoutines();
    m_boosters->DisableBoosterMode();
    m_hints->Reset();
    m_end->ForgetPendingPopup();
    if (m_changeMatchBG != nullptr) {
        m_changeMatchBG->ChangeSprite(m_level.machineTypes);
    }
    std::vector<std::string> problems;
    const bool laidOut = m_rules->Setup(&problems);
    // Needed even when Setup fails, so the mirror no longer shows the previous play.
    Sync();
    m_hud->ResetTopBar();
    if (GamePools* pools = gamePools()) {
        for (ObjectPool* pool : pools->AllPools()) {
            pool->Reset();
        }
    }
    m_pieces->Clear();
    // The old pieces are already cleared, so a level that cannot be set up shows an empty board.
    // Its problems are logged, and returning here means the goals popup does not open and play
    // does not start.
    if (!laidOut) {
        for (const std::string& problem : problems) {
            gf::Log::Error(problem);
        }
        return;
    }
    // Without the location object the board is centred on height 0; without a canvas the camera is
    // fitted with a scale of 1.
    const float centreY = m_levelLocation ? m_levelLocation->transform().Position().y : 0.0f;
    m_pieces->LayOut(m_rules->GetBoard(), m_level, centreY);
    if (m_mainCamera != nullptr) {
        m_pieces->FitCamera(*m_mainCamera, m_level, centreY, canvas ? canvas->ScaleFactor() : 1.0f);
    }
    m_hud->FillProgressBar();
    m_cursor->Place();
    ShowLevelStart();
}

// Play starts when the goals popup closes; without one to show, it starts at once.
void GameScene::ShowLevelStart() {
    gf::Resources* resources = gf::Resources::Current();
    if (resources == nullptr || !resources->Prefabs().Has(kGoalsPopupPath)) {
        gf::Log::Error(std::string(kGoalsPopupPath) + " is not registered; play starts without it");
        StartGame();
        return;
    }
    OpenPopup<LevelGoalsPopup>(kGoalsPopupPath, [this](LevelGoalsPopup& popup) {
        popup.SetGoals(m_level);
        if (m_tutorial != nullptr) {
            m_tutorial->OnLevelStart(*this, popup.gameObject());
        }
    });
}

// Called when the goals popup closes or directly from ShowLevelStart. With no rules or a board of
// zero cells it does nothing, and input stays blocked because gameStarted remains false.
void GameScene::StartGame() {
    if (!m_rules || !m_rules->GetBoard().CellCount()) {
        return;
    }
    m_rules->StartGame();
    Sync();
    m_hud->UpdateLimitText();
    m_hud->ShowGoals(m_goalTemplate);
    // Only a time limit needs a countdown. It runs as a play routine, so a replay stops it with
    // the others.
    if (m_level.limitType == LimitType::Time) {
        StartPlayRoutine(m_clock->StartCountdownAfterGoals());
    }
}

// Back is handled first and uses up the frame, so the same frame never also moves the cursor or
// taps a cell.
void GameScene::Update() {
    const bool back = BoardInput::KeyDown("Escape") || BoardInput::KeyDown("Menu");
    if (back && m_boosters->boosterMode()) {
        // Back steps out of placing a booster first, as a tap beside the board would.
        m_boosters->DisableBoosterMode();
        return;
    }
    if (back) {
        // Esc (or a controller's Start) does what the settings button can do: open the settings, or
        // close them again. Other popups (goals, end of level) are left alone, as the button cannot
        // be reached over them.
        if (OpenPopupCount() == 0 || (m_settingsPopup && TopPopup() == m_settingsPopup.Get())) {
            OnSettingsButtonPressed();
        }
        return;
    }
    if (OpenPopupCount() == 0) {
        // Without a popup the arrows and Enter are the board's, also while pieces still fall.
        gf::FocusNavigator::HoldOff();
    }
    if (!AcceptsInput()) {
        return;
    }
    m_cursor->HandleKeyboard();
    if (!AcceptsInput()) {
        return;  // a key opened a popup or ended the level
    }
    m_taps->HandlePointer();
}

// Synced before LevelEnd acts, so that it sees whether the level has finished.
void GameScene::CheckEndGame() {
    if (!m_rules) {
        return;
    }
    const BoardRules::EndCheck end = m_rules->CheckEndGame();
    Sync();
    m_end->HandleEndCheck(end);
}

// The cast yields null both for a null piece and for one that is not a Block, so either gives
// false.
bool GameScene::IsEmptyBlock(const TileEntity* piece) const {
    const auto* block = dynamic_cast<const Block*>(piece);
    return block != nullptr && block->type == BlockType::Empty;
}

// Works as a toggle. With any popup open it restores the timer key and closes the current popup;
// with none open it opens the settings.
void GameScene::OnSettingsButtonPressed() {
    if (OpenPopupCount() > 0) {
        Prefs().SetInt(kTimerKey, 1);
        CloseCurrentPopup();
        return;
    }
    // The clock stops once the popup is there: a popup that cannot be opened must not freeze it.
    OpenPopup<Popup>("Popups/InGameSettingsPopup", [this](Popup& popup) {
        m_settingsPopup = &popup.gameObject();
        Prefs().DeleteKey(kTimerKey);
    });
}

// Being busy does not by itself block taps: AcceptsInput ignores gravity, penalties and
// regeneration, so the player can tap while pieces still fall.
bool GameScene::IsBusy() const {
    return m_gravity->Running() || m_applyingPenalty || m_currentlyAwardingBoosters || m_hints->Regenerating() ||
           m_end->Busy();
}

bool GameScene::AcceptsInput() const {
    return m_rules != nullptr && m_gameStarted && !m_gameFinished && !m_currentlyAwardingBoosters &&
           OpenPopupCount() == 0;
}

// Finished handles are dropped before the new one is added, which keeps the list from growing with
// every move. With two finished and one running, the list ends up with two entries.
void GameScene::StartPlayRoutine(gf::Routine routine) {
    std::erase_if(m_playRoutines, [this](const gf::RoutineHandle& h) { return !IsRoutineRunning(h); });
    m_playRoutines.push_back(StartRoutine(std::move(routine)));
}

void GameScene::StopPlayRoutines() {
    for (const gf::RoutineHandle& handle : m_playRoutines) {
        StopRoutine(handle);
    }
    m_playRoutines.clear();
    // A routine stopped midway does not reach its remaining statements, so each part is told
    // separately to put its own state back.
    m_clock->StopCountdown();
    m_gravity->OnPlayStopped();
    m_hints->OnPlayStopped();
    m_end->OnPlayStopped();
}

}  // namespace glintfall
