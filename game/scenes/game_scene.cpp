#include "game/scenes/game_scene.h"

#include <algorithm>

#include "core/file_utils.h"
#include "core/game_configuration_json.h"
#include "core/glintfall_manager.h"
#include "core/level_to_play.h"
#include "core/object_pool.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/common/block.h"
#include "game/common/level_json.h"
#include "game/common/board_sound.h"
#include "game/common/change_match_bg.h"
#include "game/common/game_pools.h"
#include "game/common/tile_entity.h"
#include "game/scenes/board_layout.h"
#include "core/tutorial_hooks.h"
#include "game/ui/board_ui_templates.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_goals_popup.h"
#include "game/ui/progress_bar.h"

namespace glintfall {

namespace {

constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";
constexpr const char* kBlockTutorialKey = "tutorialBlockBlockskeyxx";
constexpr const char* kGoalsPopupPath = "Popups/LevelGoalsPopup";


}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

void GameScene::Awake() {
    BaseScene::Awake();
    SetLevelInPlay(true);
    random = std::make_unique<FunctionRandom>(
        [](int minInclusive, int maxExclusive) { return gf::Random::Default().Range(minInclusive, maxExclusive); });
    if (gamePools != nullptr) {
        gamePools->SetRandom(random.get());
    }
}

void GameScene::Start() {
    BaseScene::Start();
    gf::Preferences& prefs = Prefs();
    prefs.SetInt(kTimerKey, 1);
    mainCamera = gf::Camera::Main();

    tutorial = TutorialHooks::CreateFor(*this);

    if (!LoadLevel()) {
        return;
    }
    ResetLevelData();
    CreateBackgroundTiles();
    SetPurchasableBoostersData();
    loadedSounds = RegisterBoardSounds(gameSounds);
}

void GameScene::OnDestroy() {
    SetLevelInPlay(false);
    UnregisterBoardSounds(loadedSounds);
    loadedSounds.clear();
    BaseScene::OnDestroy();
}

void GameScene::SetLevelInPlay(bool inPlay) {
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) manager->levelInPlay = inPlay;
}

bool GameScene::LoadLevel() {
    int levelNumber = 0;
    if (GlintfallManager* manager = GlintfallManager::instance.Get()) {
        levelNumber = manager->lastSelectedLevel;
    }
    if (levelNumber <= 0) {
        // Opened without a level chosen (straight from the command line): the highest unlocked one.
        levelNumber = LevelToPlay();
        if (GlintfallManager* manager = GlintfallManager::instance.Get()) {
            manager->lastSelectedLevel = levelNumber;
        }
    }

    gf::JsonReader reader;
    JsonLoad<GameConfiguration> config = FileUtils::LoadJsonFile<GameConfiguration>(reader, "game_configuration");
    if (!config) {
        gf::Log::Error(config.error);
        return false;
    }
    gameConfig = std::move(*config);
    const std::string path = "Levels/" + std::to_string(levelNumber);
    JsonLoad<Level> loaded = FileUtils::LoadJsonFile<Level>(reader, path);
    if (!loaded) {
        gf::Log::Error(loaded.error);
        return false;
    }
    level = std::move(*loaded);
    rules = std::make_unique<BoardRules>(level, gameConfig, *random);
    return true;
}

void GameScene::Sync() {
    if (!rules) {
        return;
    }
    gameState = rules->State();
    currentLimit = rules->CurrentLimit();
    gameStarted = rules->GameStarted();
    gameFinished = rules->GameFinished();
    SetLevelInPlay(!gameFinished);
    currentlyAwardingBoosters = rules->CurrentlyAwardingBoosters();
    applyingPenalty = rules->ApplyingPenalty();
    generatedCollectables = rules->GeneratedCollectables();
    neededCollectables = rules->NeededCollectables();
}

void GameScene::ResetLevelData() {
    if (!rules) {
        return;
    }
    StopPlayRoutines();
    DisableBoosterMode();
    suggestedMatch = false;
    suggestedMatchBlocks.clear();
    tutorialBlock = nullptr;
    accTime = 0.0f;
    endPopupPending = false;
    if (changeMatchBG != nullptr) {
        changeMatchBG->ChangeSprite(level.machineTypes);
    }

    std::vector<std::string> problems;
    const bool laidOut = rules->Setup(&problems);
    Sync();
    if (gameUi != nullptr) {
        gameUi->SetLimitText("");
        gameUi->SetScoreText(std::to_string(gameState.score));
        // The title says what the limit is while the goals are shown; the count comes with play.
        gameUi->SetLimitTitle(level.limitType == LimitType::Moves ? "MovesK" : "TimeK");
        gameUi->FitLimitText(level.limitType);
        gameUi->SetLimitWarning(false);
    }

    if (gamePools != nullptr) {
        for (ObjectPool* pool : gamePools->AllPools()) {
            pool->Reset();
        }
    }
    tileEntities.clear();
    blockers.clear();
    tilePositions.clear();
    if (!laidOut) {
        for (const std::string& problem : problems) {
            gf::Log::Error(problem);
        }
        return;
    }
    LayOutBoard();
    FitCamera();
    if (gameUi != nullptr && gameUi->progressBar != nullptr) {
        gameUi->progressBar->Fill(level.score1, level.score2, level.score3);
    }
    // The ring starts in the middle, or on the first cell that is not a hole.
    const int cells = static_cast<int>(tileEntities.size());
    if (highlightedCell < 0 || highlightedCell >= cells || IsEmptyBlock(PieceAt(highlightedCell))) {
        highlightedCell = (level.width / 2) + (level.height / 2) * level.width;
        for (int idx = 0; idx < cells && IsEmptyBlock(PieceAt(highlightedCell)); ++idx) {
            highlightedCell = idx;
        }
    }
    ShowHighlight(highlightVisible);

    // Play starts when the goals popup closes; without one to show, it starts at once.
    gf::Resources* resources = gf::Resources::Current();
    if (resources == nullptr || !resources->Prefabs().Has(kGoalsPopupPath)) {
        gf::Log::Error(std::string(kGoalsPopupPath) + " is not registered; play starts without it");
        StartGame();
        return;
    }
    OpenPopup<LevelGoalsPopup>(kGoalsPopupPath, [this](LevelGoalsPopup& popup) {
        popup.SetGoals(level);
        if (tutorial != nullptr) {
            tutorial->OnLevelStart(*this, popup.gameObject());
        }
    });
}

void GameScene::LayOutBoard() {
    const Board& board = rules->GetBoard();
    const int width = board.Width();
    const int height = board.Height();
    std::vector<gf::Vec2> grid;
    grid.reserve(static_cast<std::size_t>(board.CellCount()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int idx = board.Index(x, y);
            TileEntity* piece = CreateBlock(NewPiece(board.At(idx)));
            if (piece == nullptr) {
                gf::Log::Error("Levels/" + std::to_string(level.id) + ": no piece for tiles[" + std::to_string(idx) +
                               "]");
                tileEntities.assign(static_cast<std::size_t>(board.CellCount()), nullptr);
                return;
            }
            if (gf::SpriteRenderer* sprite = piece->Sprite()) {
                const gf::Vec2 size = sprite->LocalSize();
                blockWidth = size.x;
                blockHeight = size.y;
                sprite->sortingOrder = height - y;
            }
            tileEntities.push_back(piece);
        }
    }
    BoardGeometry geometry{width, height, blockWidth, blockHeight, horizontalSpacing, verticalSpacing};
    const float centreY = levelLocation ? levelLocation->transform().Position().y : 0.0f;
    tilePositions = CellPositions(geometry, centreY);
    // Pieces show only inside the board: refills coming in from above do not cross the top bar.
    {
        const float stepX = blockWidth + horizontalSpacing;
        const float stepY = blockHeight + verticalSpacing;
        const float w = geometry.SpanX() + stepX + 0.2f;
        const float h = geometry.SpanY() + stepY + 0.2f;
        boardClip = {-w * 0.5f, centreY - h * 0.5f, w, h};
        for (const gf::WeakRef<TileEntity>& laid : tileEntities) {
            if (gf::SpriteRenderer* sprite = laid ? laid->Sprite() : nullptr) {
                sprite->clipToWorldRect = true;
                sprite->worldClip = boardClip;
            }
        }
    }
    for (int idx = 0; idx < board.CellCount(); ++idx) {
        tileEntities[static_cast<std::size_t>(idx)]->transform().SetPosition(tilePositions[static_cast<std::size_t>(idx)]);
    }

    blockers.assign(static_cast<std::size_t>(board.CellCount()), nullptr);
    for (int idx = 0; idx < board.CellCount(); ++idx) {
        if (!board.HasIce(idx) || gamePools == nullptr || gamePools->IcePool() == nullptr) {
            continue;
        }
        gf::GameObject& ice = gamePools->IcePool()->GetObject();
        ice.transform().SetPosition(tilePositions[static_cast<std::size_t>(idx)]);
        if (auto* sprite = ice.GetComponent<gf::SpriteRenderer>()) {
            sprite->sortingOrder = 10;
        }
        blockers[static_cast<std::size_t>(idx)] = &ice;
    }
}

void GameScene::FitCamera() {
    if (mainCamera == nullptr) {
        return;
    }
    BoardGeometry geometry{level.width, level.height, blockWidth, blockHeight, horizontalSpacing, verticalSpacing};
    const float screenWidth = static_cast<float>(gf::Screen::Width());
    const float screenHeight = static_cast<float>(gf::Screen::Height());
    // The top bar and the booster bar in screen pixels; the board is fitted between them.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const float topBand = board_ui::kTopBarHeight * scale;
    const float bottomBand = board_ui::kBottomBarHeight * scale;
    float half = FitCameraHalfHeight(geometry, screenWidth, screenHeight);
    // A board whose height decides would reach under the top bar and the booster bar; keep it
    // between them.
    const float boardHalfHeight = (geometry.SpanY() + 1.5f * blockHeight) * 0.5f;
    const float freeFraction = (screenHeight - topBand - bottomBand) / screenHeight;
    if (freeFraction > 0.0f) {
        half = std::max(half, boardHalfHeight / freeFraction);
    }
    mainCamera->orthographicSize = half;
    // The board's centre sits in the middle of the free band.
    const float centreY = levelLocation ? levelLocation->transform().Position().y : 0.0f;
    const float offset = half * (topBand - bottomBand) / screenHeight;
    mainCamera->transform().SetPosition({0.0f, centreY + offset});
}

TileEntity* GameScene::NewPiece(const PieceInfo& piece) {
    if (gamePools == nullptr) {
        return nullptr;
    }
    TileEntity* entity = gamePools->GetTileEntity(level, piece);
    if (gf::SpriteRenderer* sprite = entity != nullptr ? entity->Sprite() : nullptr) {
        sprite->clipToWorldRect = boardClip.w > 0.0f;
        sprite->worldClip = boardClip;
    }
    return entity;
}

TileEntity* GameScene::CreateBlock(TileEntity* piece) {
    if (piece != nullptr) {
        piece->Spawn();
    }
    return piece;
}

void GameScene::CreateBackgroundTiles() {
    if (backgroundsCreated || !rules) {
        return;
    }
    backgroundsCreated = true;
    gf::GameObject& container = gf::TheWorld().CreateObject("BackgroundTiles");
    gf::Color tint = backgroundMetalColor;
    if (level.machineTypes == MachineTypes::Jewelry) {
        tint = backgroundJewelryColor;
    } else if (level.machineTypes == MachineTypes::Wood) {
        tint = backgroundWoodColor;
    }
    // A solid tray under the cells, following the board's shape, so the backdrop's panel seams never run
    // across the grid.
    gf::GameObject& trays = gf::TheWorld().CreateObject("BoardTray");
    gf::Color trayColor = gf::Color::Hex(0x1b1e23);
    if (level.machineTypes == MachineTypes::Jewelry) {
        trayColor = gf::Color::Hex(0x1a0d24);
    } else if (level.machineTypes == MachineTypes::Wood) {
        trayColor = gf::Color::Hex(0x2a180c);
    }
    const float trayW = blockWidth + horizontalSpacing + 0.16f;
    const float trayH = blockHeight + verticalSpacing + 0.16f;
    for (int idx = 0; idx < level.CellCount() && idx < static_cast<int>(level.tiles.size()); ++idx) {
        const auto* tile = dynamic_cast<const BlockTile*>(level.tiles[static_cast<std::size_t>(idx)].get());
        if (tile != nullptr && tile->type == BlockType::Empty) {
            continue;
        }
        gf::GameObject& tray = trays.CreateChild("Tray");
        auto& traySprite = tray.AddComponent<gf::SpriteRenderer>();
        traySprite.SetSprite(backgroundSprite);
        traySprite.drawSize = {trayW, trayH};
        traySprite.color = trayColor;
        traySprite.SetSortingLayerName("Game");
        traySprite.sortingOrder = -3;
        tray.transform().SetPosition(CellPosition(idx));
    }
    for (int idx = 0; idx < level.CellCount() && idx < static_cast<int>(level.tiles.size()); ++idx) {
        const auto* tile = dynamic_cast<const BlockTile*>(level.tiles[static_cast<std::size_t>(idx)].get());
        if (tile != nullptr && tile->type == BlockType::Empty) {
            continue;  // holes in the board's shape
        }
        gf::GameObject& background = container.CreateChild("Background");
        auto& sprite = background.AddComponent<gf::SpriteRenderer>();
        sprite.SetSprite(backgroundSprite);
        sprite.color = tint;
        sprite.SetSortingLayerName("Game");
        sprite.sortingOrder = -2;
        const TileEntity* piece = PieceAt(idx);
        background.transform().SetPosition(piece != nullptr ? piece->transform().Position()
                                                            : CellPosition(idx));
    }
}

IBoosterButton* GameScene::BoosterButton(int n) const {
    switch (n) {
        case 0: return buyBooster1Button.Get();
        case 1: return buyBooster2Button.Get();
        case 2: return buyBooster3Button.Get();
        case 3: return buyBooster4Button.Get();
        default: return nullptr;
    }
}

void GameScene::SetPurchasableBoostersData() {
    for (int n = 0; n < kBoosterTypeCount; ++n) {
        IBoosterButton* button = BoosterButton(n);
        if (button == nullptr) {
            continue;
        }
        const auto type = static_cast<BoosterType>(n);
        const auto it = level.availableBoosters.find(type);
        if (it == level.availableBoosters.end()) {
            gf::Log::Error("Levels/" + std::to_string(level.id) + ": availableBoosters has no entry for " +
                           std::string(ToString(type)));
        }
        const bool available = it != level.availableBoosters.end() && it->second;
        button->ButtonObject().SetActive(available);
        if (available) {
            button->UpdateAmount(std::max(0, Prefs().GetInt(GlintfallManager::BoosterKey(n), 0)));
        }
    }
}

void GameScene::StartGame() {
    if (!rules || !rules->GetBoard().CellCount()) {
        return;
    }
    rules->StartGame();
    Sync();
    UpdateLimitText();
    if (gameUi != nullptr) {
        gameUi->SetLimitTitle(level.limitType == LimitType::Moves ? "MovesK" : "TimeK");
        gameUi->SetGoals(level, goalTemplate);
    }
    if (level.limitType == LimitType::Time) {
        // The clock starts once the goals popup has finished leaving the screen.
        StartPlayRoutine(StartCountdownAfterGoals());
    }
}

gf::Routine GameScene::StartCountdownAfterGoals() {
    co_await gf::WaitSeconds(Popup::kCloseAnimationTime);
    if (!gameFinished) {
        StartCountdownRoutine();
    }
}

gf::Vec2 GameScene::CellPosition(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(tilePositions.size())) {
        return {};
    }
    return tilePositions[static_cast<std::size_t>(idx)];
}

gf::Vec2 GameScene::BoardCentre() const { return levelLocation ? levelLocation->transform().Position() : gf::Vec2{}; }

TileEntity* GameScene::PieceAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(tileEntities.size())) {
        return nullptr;
    }
    return tileEntities[static_cast<std::size_t>(cell)].Get();
}

int GameScene::CellOf(const TileEntity* piece) const {
    if (piece == nullptr) {
        return -1;
    }
    const auto it = std::find(tileEntities.begin(), tileEntities.end(), piece);
    return it == tileEntities.end() ? -1 : static_cast<int>(it - tileEntities.begin());
}

bool GameScene::IsBusy() const {
    return runningGravity > 0 || applyingPenalty || currentlyAwardingBoosters || regenerating || awarding ||
           endPopupPending;
}

bool GameScene::AcceptsInput() const {
    return rules != nullptr && gameStarted && !gameFinished && !currentlyAwardingBoosters && OpenPopupCount() == 0;
}

TutorialGate GameScene::Gate() const {
    TutorialGate gate;
    // With no tutorial to pick a block, only a block picked by hand may hold the taps back.
    gate.blockTutorialPassed =
        Prefs().HasKey(kBlockTutorialKey) || (tutorial == nullptr && tutorialBlock == nullptr);
    if (tutorialBlock != nullptr) {
        gate.tutorialBlockType = tutorialBlock->type;
    }
    return gate;
}

void GameScene::StartPlayRoutine(gf::Routine routine) {
    std::erase_if(playRoutines, [this](const gf::RoutineHandle& h) { return !IsRoutineRunning(h); });
    playRoutines.push_back(StartRoutine(std::move(routine)));
}

void GameScene::StopPlayRoutines() {
    for (const gf::RoutineHandle& handle : playRoutines) {
        StopRoutine(handle);
    }
    playRoutines.clear();
    StopCountdown();
    ++playGeneration;
    runningGravity = 0;
    regenerating = false;
    awarding = false;
}

}  // namespace glintfall
