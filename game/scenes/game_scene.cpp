#include "game/scenes/game_scene.h"

#include "core/file_utils.h"
#include "core/game_configuration_json.h"
#include "core/glintfall_manager.h"
#include "core/home_scene.h"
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
#include "game/common/level_json.h"
#include "game/common/tile_entity.h"
#include "game/scenes/board_cursor.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/board_gravity.h"
#include "game/scenes/board_hints.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/board_input.h"
#include "game/scenes/board_pieces.h"
#include "game/scenes/board_taps.h"
#include "game/scenes/booster_mode.h"
#include "game/scenes/level_end.h"
#include "game/scenes/limit_clock.h"
#include "game/scenes/record_player.h"
#include "game/scenes/tutorial_hooks.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_goals_popup.h"
#include "game/ui/progress_bar.h"

namespace glintfall {

namespace {

// Present while the countdown may run; the in-game settings take it away.
constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";
constexpr const char* kGoalsPopupPath = "Popups/LevelGoalsPopup";

}  // namespace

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

void GameScene::Wire(BoardSceneObjects objects) {
    m_gameUi = objects.gameUi;
    m_goalTemplate = std::move(objects.goalTemplate);
    m_levelLocation = objects.levelLocation;
    m_changeMatchBG = objects.changeMatchBG;
    m_feedback = objects.feedback;
    m_gameSounds = std::move(objects.gameSounds);
}

void GameScene::Preview(Level level, GameConfiguration config) {
    m_level = std::move(level);
    m_gameConfig = std::move(config);
}

void GameScene::Awake() {
    BaseScene::Awake();
    SetLevelInPlay(true);
    m_random = std::make_unique<FunctionRandom>(
        [](int minInclusive, int maxExclusive) { return gf::Random::Default().Range(minInclusive, maxExclusive); });
    if (GamePools* pools = gamePools()) {
        pools->SetRandom(m_random.get());
    }
}

void GameScene::Start() {
    BaseScene::Start();
    Prefs().SetInt(kTimerKey, 1);
    m_mainCamera = gf::Camera::Main();
    m_tutorial = TutorialHooks::CreateFor(*this);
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

void GameScene::OnDestroy() {
    SetLevelInPlay(false);
    UnregisterBoardSounds(m_loadedSounds);
    m_loadedSounds.clear();
    BaseScene::OnDestroy();
}

void GameScene::SetLevelInPlay(bool inPlay) {
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->levelInPlay = inPlay;
}

bool GameScene::LoadLevel() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    int levelNumber = manager != nullptr ? manager->lastSelectedLevel : 0;
    if (levelNumber <= 0) {
        // Opened without a level chosen (straight from the command line): the highest unlocked one.
        levelNumber = HomeScene::LevelToPlay();
        if (manager != nullptr) {
            manager->lastSelectedLevel = levelNumber;
        }
    }
    gf::JsonReader reader;
    JsonLoad<GameConfiguration> config = FileUtils::LoadJsonFile<GameConfiguration>(reader, "game_configuration");
    if (!config) {
        gf::Log::Error(config.error);
        return false;
    }
    m_gameConfig = std::move(*config);
    JsonLoad<Level> loaded = FileUtils::LoadJsonFile<Level>(reader, "Levels/" + std::to_string(levelNumber));
    if (!loaded) {
        gf::Log::Error(loaded.error);
        return false;
    }
    m_level = std::move(*loaded);
    m_rules = std::make_unique<BoardRules>(m_level, m_gameConfig, *m_random);
    return true;
}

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

void GameScene::ResetLevelData() {
    if (!m_rules) {
        return;
    }
    StopPlayRoutines();
    m_boosters->DisableBoosterMode();
    m_hints->Reset();
    m_end->ForgetPendingPopup();
    if (m_changeMatchBG != nullptr) {
        m_changeMatchBG->ChangeSprite(m_level.machineTypes);
    }
    std::vector<std::string> problems;
    const bool laidOut = m_rules->Setup(&problems);
    Sync();
    if (GameUi* ui = gameUi()) {
        ui->SetLimitText("");
        ui->SetScoreText(std::to_string(m_gameState.score));
        // The title says what the limit is while the goals are shown; the count comes with play.
        ui->SetLimitTitle(m_level.limitType == LimitType::Moves ? "MovesK" : "TimeK");
        ui->FitLimitText(m_level.limitType);
        ui->SetLimitWarning(false);
    }
    if (GamePools* pools = gamePools()) {
        for (ObjectPool* pool : pools->AllPools()) {
            pool->Reset();
        }
    }
    m_pieces->Clear();
    if (!laidOut) {
        for (const std::string& problem : problems) {
            gf::Log::Error(problem);
        }
        return;
    }
    const float centreY = m_levelLocation ? m_levelLocation->transform().Position().y : 0.0f;
    m_pieces->LayOut(m_rules->GetBoard(), m_level, centreY);
    if (m_mainCamera != nullptr) {
        m_pieces->FitCamera(*m_mainCamera, m_level, centreY, canvas ? canvas->ScaleFactor() : 1.0f);
    }
    if (GameUi* ui = gameUi(); ui != nullptr && ui->progressBar != nullptr) {
        ui->progressBar->Fill(m_level.score1, m_level.score2, m_level.score3);
    }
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

void GameScene::StartGame() {
    if (!m_rules || !m_rules->GetBoard().CellCount()) {
        return;
    }
    m_rules->StartGame();
    Sync();
    m_hud->UpdateLimitText();
    if (GameUi* ui = gameUi()) {
        ui->SetLimitTitle(m_level.limitType == LimitType::Moves ? "MovesK" : "TimeK");
        ui->SetGoals(m_level, m_goalTemplate);
    }
    if (m_level.limitType == LimitType::Time) {
        StartPlayRoutine(m_clock->StartCountdownAfterGoals());
    }
}

void GameScene::SetPurchasableBoostersData() { m_boosters->SetPurchasableBoostersData(m_level); }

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

void GameScene::TapCell(int idx) { m_taps->TapCell(idx); }
void GameScene::DestroyBlock(TileEntity* blockToDestroy) { m_taps->DestroyBlock(blockToDestroy); }
void GameScene::DestroyBooster(TileEntity* blockToDestroy) { m_taps->DestroyBooster(blockToDestroy); }
void GameScene::GetMatches(TileEntity* go, std::vector<TileEntity*>& matchedTiles) {
    m_taps->GetMatches(go, matchedTiles);
}
void GameScene::ShowBlockType(BlockType neededblockType) { m_hints->ShowBlockType(neededblockType); }
void GameScene::HighlightRandomMatch() { m_hints->HighlightRandomMatch(); }

void GameScene::CheckEndGame() {
    if (!m_rules) {
        return;
    }
    const BoardRules::EndCheck end = m_rules->CheckEndGame();
    Sync();
    m_end->HandleEndCheck(end);
}

bool GameScene::IsEmptyBlock(const TileEntity* piece) const {
    const auto* block = dynamic_cast<const Block*>(piece);
    return block != nullptr && block->type == BlockType::Empty;
}

int GameScene::CellOf(const TileEntity* piece) const { return m_pieces->CellOf(piece); }
TileEntity* GameScene::PieceAt(int cell) const { return m_pieces->PieceAt(cell); }

void GameScene::OpenWinPopup() { m_end->OpenWinPopup(); }
void GameScene::OpenNoMovesOrTimePopup() { m_end->OpenNoMovesOrTimePopup(); }
void GameScene::OpenLosePopup() { m_end->OpenLosePopup(); }
void GameScene::Continue() { m_end->Continue(); }
void GameScene::OpenWarn(WarnType wt, gf::GameObject* winPopup, gf::GameObject* noMovesPopup) {
    m_end->OpenWarn(wt, winPopup, noMovesPopup);
}
void GameScene::OnBoosterButtonPressed(int n) { m_boosters->OnBoosterButtonPressed(m_boosters->BoosterButton(n)); }
void GameScene::EnableBoosterMode(IBoosterButton* boosterButton) { m_boosters->EnableBoosterMode(boosterButton); }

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

bool GameScene::IsBusy() const {
    return m_gravity->Running() || m_applyingPenalty || m_currentlyAwardingBoosters || m_hints->Regenerating() ||
           m_end->Busy();
}

bool GameScene::AcceptsInput() const {
    return m_rules != nullptr && m_gameStarted && !m_gameFinished && !m_currentlyAwardingBoosters &&
           OpenPopupCount() == 0;
}

int GameScene::HighlightedCell() const { return m_cursor->HighlightedCell(); }

gf::Vec2 GameScene::CellPosition(int idx) const { return m_pieces->CellPosition(idx); }
gf::Vec2 GameScene::BoardCentre() const {
    return m_levelLocation ? m_levelLocation->transform().Position() : gf::Vec2{};
}
gf::Vec2 GameScene::CellStep() const { return m_pieces->CellStep(); }

bool GameScene::boosterMode() const { return m_boosters->boosterMode(); }
const std::vector<gf::WeakRef<TileEntity>>& GameScene::tileEntities() const { return m_pieces->Pieces(); }
const std::vector<gf::WeakRef<gf::GameObject>>& GameScene::blockers() const { return m_pieces->Ice(); }
const std::vector<gf::WeakRef<TileEntity>>& GameScene::suggestedMatchBlocks() const {
    return m_hints->suggestedMatchBlocks();
}
Block* GameScene::tutorialBlock() const { return m_hints->tutorialBlock(); }
GamePools* GameScene::gamePools() const { return m_pieces->Pools(); }

void GameScene::StartGravity() { StartPlayRoutine(m_gravity->ApplyGravityAsync()); }

void GameScene::StartPlayRoutine(gf::Routine routine) {
    std::erase_if(m_playRoutines, [this](const gf::RoutineHandle& h) { return !IsRoutineRunning(h); });
    m_playRoutines.push_back(StartRoutine(std::move(routine)));
}

void GameScene::StopPlayRoutines() {
    for (const gf::RoutineHandle& handle : m_playRoutines) {
        StopRoutine(handle);
    }
    m_playRoutines.clear();
    m_clock->StopCountdown();
    m_gravity->OnPlayStopped();
    m_hints->OnPlayStopped();
    m_end->OnPlayStopped();
}

}  // namespace glintfall
