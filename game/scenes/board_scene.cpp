/*
 * Assembles the board scene in code and registers it under the name the engine loads it by. The
 * builder creates the camera, backdrop, pools and two canvases first, then a controller object
 * holding GameScene and BoardFeedback, and hands the controller pointers to what it made. The
 * canvas with the bars and the controller stay inactive until the wiring is done, because
 * GameScene uses those pointers as soon as it wakes and starts. Button clicks are connected last
 * and lead back into GameScene.
 */
#include "game/scenes/board_scene.h"

#include <string>

#include "core/object_pool.h"
#include "core/shared_objects.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "core/animated_button.h"
#include "game/common/board_sound.h"
#include "game/common/change_match_bg.h"
#include "game/common/game_pools.h"
#include "game/common/piece_templates.h"
#include "game/scenes/board_backdrop.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/game_scene.h"
#include "game/ui/board_ui_templates.h"
#include "game/ui/booster_button_view.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_goals_popup.h"
#include "game/ui/regen_level_popup.h"

namespace glintfall {

// The scene argument is unused: objects are created through the engine's world, after the shared
// ones.
void BuildBoardScene(gf::Scene& /*scene*/) {
    CreateSharedSceneObjects();
    gf::World& world = gf::TheWorld();

    gf::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<gf::Camera>();
    camera.backgroundColor = gf::Color::Hex(0x1c1410);
    camera.orthographicSize = 9.0f;

    gf::GameObject& backdrop = world.CreateObject("Background");
    auto& backdropSprite = backdrop.AddComponent<gf::SpriteRenderer>();
    backdropSprite.SetSortingLayerName("Background");
    backdrop.AddComponent<BoardBackdrop>();
    auto& changeBackground = backdrop.AddComponent<ChangeMatchBG>();
    changeBackground.spritesBG = {gf::Sprite("Game/BackgroundMetal"), gf::Sprite("Game/BackgroundWood"),
                                  gf::Sprite("Game/BackgroundJewelry")};
    changeBackground.mainImage = &backdropSprite;

    gf::GameObject& levelLocation = world.CreateObject("LevelLocation");
    GamePools& pools = GamePools::Build();

    gf::GameObject& highlight = gf::Instantiate(HighlightTemplate());
    // Starts hidden; BoardCursor receives it below as its ring.
    highlight.SetActive(false);

    // Under the popups: the top bar, the booster bar, the settings button and the booster overlay.
    gf::GameObject& background = ui::CreateCanvas("BackgroundCanvas");
    background.SetActive(false);
    GameUi& gameUi = board_ui::BuildTopBar(background);
    const auto boosterButtons = board_ui::BuildBoosterBar(background);
    gf::GameObject& settingsButton = board_ui::BuildSettingsButton(background);
    gf::GameObject& overlay = board_ui::BuildBoosterOverlay(background);

    // Popups and floating scores.
    gf::GameObject& canvasObject = ui::CreateCanvas("Canvas");
    auto* canvas = canvasObject.GetComponent<gf::Canvas>();
    canvas->sortOrder = 10;
    gf::GameObject& scorePoolObject = world.CreateObject("ScoreTextPool");
    auto& scoreTextPool = scorePoolObject.AddComponent<ObjectPool>();
    scoreTextPool.template_ = board_ui::ScoreTextTemplate();
    scoreTextPool.initialSize = 4;

    gf::GameObject& controller = world.CreateObject("GameScene");
    // Kept inactive while it is wired: GameScene::Awake asks BoardPieces for the pools, and Start
    // lays the level out with the pieces, HUD and objects set below.
    controller.SetActive(false);
    auto& board = controller.AddComponent<GameScene>();
    board.canvas = canvas;
    board.Pieces().SetPools(&pools);
    board.Pieces().SetFallSpeed(0.32f);
    board.Pieces().SetSpacing(0.06f, 0.06f);
    gf::Sprite cellPicture("Game/CellBackground");
    // The cell picture is 8 pixels wider and higher than a piece, so its edge shows around the
    // piece.
    cellPicture.size = {kPiecePixels + 8.0f, kPiecePixels + 8.0f};
    board.Pieces().SetCellStyle({cellPicture, gf::Color(0.36f, 0.42f, 0.5f, 0.78f), gf::Color(0.5f, 0.34f, 0.2f, 0.78f),
                                 gf::Color(0.38f, 0.24f, 0.48f, 0.78f)});
    board.Hud().SetScoreTextPool(&scoreTextPool);
    // Slot order matters: BoosterMode treats slot n as the BoosterType with value n when it looks
    // up availability and stock.
    board.Boosters().SetButtons({boosterButtons[0], boosterButtons[1], boosterButtons[2], boosterButtons[3]});
    // The lookup may find nothing; the overlay is then wired with a null text instead of
    // dereferencing a null child.
    gf::GameObject* hint = overlay.FindChild("Hint/Text");
    board.Boosters().SetOverlay(&overlay, hint != nullptr ? hint->GetComponent<gf::Text>() : nullptr);
    board.Cursor().SetRing(&highlight);
    auto& feedback = controller.AddComponent<BoardFeedback>();
    feedback.Wire(&camera, canvas);
    board.Wire({&gameUi, board_ui::GoalElementTemplate(false), &levelLocation, &changeBackground, &feedback,
                BoardSoundNames()});

    GameScene* scene = &board;
    // Each listener captures its own copy of n, since the loop variable is gone by the time of a
    // click. The third button, for example, calls OnBoosterButtonPressed(2), which resolves slot 2
    // again and so copes with a button that has been destroyed.
    for (int n = 0; n < kBoosterTypeCount; ++n) {
        boosterButtons[static_cast<std::size_t>(n)]->gameObject().GetComponent<AnimatedButton>()->onClick.AddListener(
            &board, [scene, n] { scene->OnBoosterButtonPressed(n); });
    }
    settingsButton.GetComponent<AnimatedButton>()->onClick.AddListener(&board,
                                                                       [scene] { scene->OnSettingsButtonPressed(); });

    // The controller comes last, so the bars and pools are already active when GameScene starts,
    // resets every pool and fills the top bar.
    background.SetActive(true);
    pools.gameObject().SetActive(true);
    controller.SetActive(true);
}

void RegisterBoardScene(gf::Engine& engine) {
    engine.world().RegisterScene("GameScene", [](gf::Scene& scene) { BuildBoardScene(scene); });
    // Without a Resources instance only the scene is registered. GameScene::ShowLevelStart checks
    // for the goals popup's path and starts play directly when it is absent.
    if (gf::Resources* resources = gf::Resources::Current()) {
        resources->Prefabs().Register(LevelGoalsPopup::kPath, LevelGoalsPopup::Template());
        resources->Prefabs().Register(RegenLevelPopup::kPath, RegenLevelPopup::Template());
    }
}

}  // namespace glintfall
