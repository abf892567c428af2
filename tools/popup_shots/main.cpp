// Renders each popup template over a board-coloured background, headless, into OUTDIR/<Name>.png.
//   glintfall-popup-shots OUTDIR
// The assets come from the source tree; the levels of the test fixtures stand in for missing ones.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/popup.h"
#include "core/ui_factory.h"
#include "economy/buy_lives_popup.h"
#include "economy/economy_templates.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "game/popups/ads_warning_popup.h"
#include "game/popups/buy_boosters_popup.h"
#include "game/popups/level_popup_parts.h"
#include "game/popups/lose_popup.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "core/ui/popup_kit.h"
#include "game/popups/start_game_popup.h"
#include "game/popups/win_popup.h"
#include "game/scenes/board_scene.h"
#include "game/scenes/game_scene.h"
#include "home/shell_popups.h"
#include "engine/tween/tween_manager.h"
#include "game/ui/booster_button_view.h"
#include "game/ui/goal_ui_element.h"
#include "core/module.h"
#include "engine/render/sorting_layers.h"
#include "economy/economy_module.h"
#include "game/game_module.h"
#include "services/services_module.h"

namespace fs = std::filesystem;
using namespace glintfall;

namespace {

struct Shot {
    std::string file;
    std::string path;
    std::function<void(gf::GameObject& popup)> fill;
    float seconds = 1.6f;
};

// The source assets, with the fixtures' levels and configuration where the tree has none.
fs::path OverlayAssets(const fs::path& scratch) {
    // The links made below store this path as it is given, so the macro has to hold an absolute
    // path for them to resolve from the scratch folder.
    const fs::path source = fs::path(GLINTFALL_SOURCE_DIR) / "assets";
    const fs::path fixtures = fs::path(GLINTFALL_SOURCE_DIR) / "tests" / "data" / "levels" / "play";
    fs::create_directories(scratch);
    // Links the top-level entries one by one, so the fallbacks can be added beside them without
    // touching the source tree. Creating a link throws when the name is taken, so `scratch` must
    // not hold these entries yet.
    for (const auto& entry : fs::directory_iterator(source)) {
        fs::create_symlink(entry.path(), scratch / entry.path().filename());
    }
    // Checked after the loop: a name that is still absent here is one the source tree lacks.
    // Adding the fallback first would make the loop throw on a tree that has its own levels.
    if (!fs::exists(scratch / "Levels")) fs::create_symlink(fixtures, scratch / "Levels");
    if (!fs::exists(scratch / "game_configuration.json")) {
        // The existence check also protects the source tree, since writing through a linked
        // configuration would overwrite the real file. The temporary stream closes at the end of
        // the statement, so the text is on disk before an engine reads it.
        std::ofstream(scratch / "game_configuration.json")
            << R"({"maxLives": 5, "timeToNextLife": 1500, "livesRefillCost": 600, "initialCoins": 1250,
                  "initialLives": 2, "numExtraMoves": 5, "extraMovesCost": 400, "numExtraTime": 15,
                  "extraTimeCost": 400, "ingameBoosterCost": {"Dynamite": 300}})";
    }
    return scratch;
}

// A stand-in board button for the booster offer.
class ShotButton : public BoosterButtonView {};

// The popups over the real board: level 4 of the fixtures is a time level.
int BoardShots(const fs::path& out, const fs::path& scratch) {
    int failures = 0;
    gf::Engine engine;
    auto prefs = std::make_unique<gf::Preferences>();
    // A different store from the popup pass, so the stars saved there do not carry over to this
    // board.
    prefs->Open((scratch / "board-data").string());
    engine.AddService(std::move(prefs));
    engine.AddService(std::make_unique<gf::Input>(), gf::FrameOrder::Input);
    gf::Renderer& renderer = engine.AddService(std::make_unique<gf::Renderer>(), gf::FrameOrder::Renderer);
    std::string error;
    if (!renderer.Init({}, &error)) return 1;
    RegisterShellPopups(gf::Resources::Current()->Prefabs());
    InstallModules(engine, {ServicesModule(), EconomyModule(), GameModule()});
    gf::Instantiate(GlintfallManager::Template());
    engine.Frame(0.0);
    // Set before GameScene loads, so the choice is in place when the board comes up.
    GlintfallManager::instance->lastSelectedLevel = 4;
    // Whole frames only, the fraction is dropped: run(1.0) steps 60 frames.
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) engine.Frame(1.0 / 60.0);
    };
    // A failed save is counted and reported, and the remaining pictures are still tried.
    auto shoot = [&](const std::string& name) {
        const std::string file = (out / (name + ".png")).string();
        if (!renderer.SaveScreenshot(file, &error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            ++failures;
        } else {
            std::printf("%s\n", file.c_str());
        }
    };
    engine.world().LoadSceneNow("GameScene");
    run(3.4);
    GameScene* board = engine.world().FindObjectOfType<GameScene>();
    // Everything below needs the board, so its absence ends the pass as one failure.
    if (!board) return failures + 1;
    board->OnSettingsButtonPressed();
    run(1.0);
    shoot("Board-InGameSettingsPopup");
    board->OnSettingsButtonPressed();
    run(1.0);
    board->OpenNoMovesOrTimePopup();
    run(1.0);
    shoot("Board-NoMovesOrTimePopup");
    return failures;
}

// What each popup shot fills in: a board that never started, a booster button and finished goals.
std::vector<Shot> PopupShotList(GameScene& board, ShotButton& button, gf::GameObject& topGoals) {
    // The lambdas keep references to `board`, `button` and `topGoals`, not copies, so all three
    // must outlive the returned list.
    return {
        {"StartGamePopup", StartGamePopup::kPath,
         [](gf::GameObject& p) { p.GetComponent<StartGamePopup>()->LoadLevelData(2); }, 2.6f},
        {"StartGamePopup-score", StartGamePopup::kPath,
         [](gf::GameObject& p) { p.GetComponent<StartGamePopup>()->LoadLevelData(1); }},
        {"WinPopup", WinPopup::kPath,
         [&](gf::GameObject& p) {
             WinPopup& win = *p.GetComponent<WinPopup>();
             win.SetMoves(12);
             win.SetStars(2, 3);
             win.SetLevel(3);
             win.SetScore(1840);
             win.SetGoals(topGoals);
         },
         2.4f},
        {"LosePopup", LosePopup::kPath,
         [&](gf::GameObject& p) {
             LosePopup& lose = *p.GetComponent<LosePopup>();
             lose.SetLevel(3);
             lose.SetScore(620);
             lose.SetGoals(topGoals);
         }},
        {"NoMovesOrTimePopup-moves", NoMovesOrTimePopup::kPath,
         [&](gf::GameObject& p) {
             // Changes a copy and hands it back through Preview, because the popup is given the
             // board and not a level. This entry and the next both set the limit type themselves,
             // so neither depends on which ran before.
             Level shown = board.level();
             shown.limitType = LimitType::Moves;
             board.Preview(shown, board.gameConfig());
             p.GetComponent<NoMovesOrTimePopup>()->SetGameScene(board, 20, 3);
         }},
        {"NoMovesOrTimePopup-time", NoMovesOrTimePopup::kPath,
         [&](gf::GameObject& p) {
             Level shown = board.level();
             shown.limitType = LimitType::Time;
             board.Preview(shown, board.gameConfig());
             p.GetComponent<NoMovesOrTimePopup>()->SetGameScene(board, 60, 4);
         }},
        {"InGameSettingsPopup", "Popups/InGameSettingsPopup", {}},
        {"BoosterAwardPopup", "Popups/BoosterAwardPopup", {}, 1.0f},
        {"AdsWarningPopup", AdsWarningPopup::kPath,
         [&](gf::GameObject& p) { p.GetComponent<AdsWarningPopup>()->SetScene(board, WarnType::Rebirth); }},
        {"BuyBoostersPopup", BuyBoostersPopup::kPath,
         [&](gf::GameObject& p) { p.GetComponent<BuyBoostersPopup>()->SetBooster(&button); }},
        {"BuyBoostersPopup-time", BuyBoostersPopup::kPath,
         [&](gf::GameObject& p) {
             // This offer has no board button behind it, hence the null.
             p.GetComponent<BuyBoostersPopup>()->SetTimeBooster(nullptr, TimeBoosterType::Time5);
         }},
        {"BuyLivesPopup", BuyLivesPopup::kPath, {}},
    };
}

// Opens `shot` over the map's top band and saves the screen; false (said on stderr) when it fails.
bool TakeShot(gf::Engine& engine, gf::Renderer& renderer, const Shot& shot, const fs::path& out) {
    std::string error;
    // The builder captures nothing from this call, so it may stay registered after the call
    // returns.
    engine.world().RegisterScene("Shot", [](gf::Scene&) {
        gf::GameObject& canvas = ui::CreateCanvas();
        ui::AddImage(canvas, "Background", "Game/BackgroundMetal", {0, 0}, {720, 1280}).preserveAspect = false;
        // The map's top band with its coin and lives bars, under the popups.
        BaseScene& scene = gf::TheWorld().CreateObject("Scene").AddComponent<BaseScene>();
        BuildBuyCoinsBar(canvas, &scene, {-190, 590});
        BuildBuyLivesBar(canvas, &scene, {190, 590});
    });
    // Loading anew for each shot drops the previous popup with its scene; objects marked
    // DontDestroyOnLoad stay.
    engine.world().LoadSceneNow("Shot");
    engine.Frame(1.0 / 60.0);
    BaseScene* scene = engine.world().FindObjectOfType<BaseScene>();
    // Stays false when the callback is not called, which is how a popup that did not open is
    // noticed after the frames have run.
    bool opened = false;
    scene->OpenPopup<Popup>(shot.path, [&](Popup& popup) {
        opened = true;
        if (shot.fill) shot.fill(popup.gameObject());
    });
    // The default of 1.6 seconds gives 96 frames, run after the open request so the popup's
    // opening animation can play before the picture.
    const int frames = static_cast<int>(shot.seconds * 60.0f);
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    const std::string file = (out / (shot.file + ".png")).string();
    // The short circuit skips the screenshot when nothing opened; `error` is then still empty, so
    // the message below picks its own text.
    if (!opened || !renderer.SaveScreenshot(file, &error)) {
        std::fprintf(stderr, "%s: %s\n", shot.file.c_str(), opened ? error.c_str() : "did not open");
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

// Every popup template over the map's top band.
int PopupShots(const fs::path& out, const fs::path& scratch) {
    int failures = 0;
    gf::Engine engine;
    auto prefs = std::make_unique<gf::Preferences>();
    prefs->Open((scratch / "data").string());
    engine.AddService(std::move(prefs));
    engine.AddService(std::make_unique<gf::Input>(), gf::FrameOrder::Input);
    gf::Renderer& renderer = engine.AddService(std::make_unique<gf::Renderer>(), gf::FrameOrder::Renderer);
    std::string error;
    // Without a renderer no shot can be taken, so the whole pass counts as one failure.
    if (!renderer.Init({}, &error)) {
        std::fprintf(stderr, "renderer: %s\n", error.c_str());
        return 1;
    }
    InstallModules(engine, {ServicesModule(), EconomyModule(), GameModule()});
    gf::Instantiate(GlintfallManager::Template());
    engine.Frame(0.0);
    // `prefs` was moved into the engine and is null by now, so the store is fetched back from
    // there.
    gf::Preferences& store = *engine.Service<gf::Preferences>();
    store.SetInt("trueLevelStarskey2", 2);

    // A board scene that is never started: what the offer popups read of it.
    gf::GameObject& boardObject = engine.world().CreateObject("Board");
    // Switched off before the component is added, so the board does not start; Preview then gives
    // it an empty level and the loaded configuration.
    boardObject.SetActive(false);
    GameScene& board = boardObject.AddComponent<GameScene>();
    board.Preview(Level{}, GlintfallManager::instance->gameConfig);
    // Each shot loads a scene, which would otherwise destroy this object while the shot list still
    // refers to it. The button and the goals are kept for the same reason.
    gf::DontDestroyOnLoad(boardObject);

    gf::GameObject& buttonObject = engine.world().CreateObject("BoosterButton");
    buttonObject.SetActive(false);
    ShotButton& button = buttonObject.AddComponent<ShotButton>();
    // The fallback configuration lists a price for this booster, so the offer has a cost to show
    // there too.
    button.boosterType = BoosterType::Dynamite;
    gf::DontDestroyOnLoad(buttonObject);

    // Goals of a finished level, as the top bar would hold them.
    gf::GameObject& topGoals = engine.world().CreateObject("TopGoals");
    gf::DontDestroyOnLoad(topGoals);
    Level level;
    level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Block2, 20),
                   std::make_shared<CollectBlockerGoal>(BlockerType::Ice, 6)};
    for (size_t i = 0; i < level.goals.size(); ++i) {
        // Parented to `topGoals`, so the elements survive scene loads along with it.
        gf::GameObject& element = gf::Instantiate(PopupGoalElementTemplate(), &topGoals);
        GoalUiElement* goal = element.GetComponent<GoalUiElement>();
        goal->Fill(level.goals[i], level);
        // Marks the first goal as met and the second as missed, so the win and lose popups receive
        // one of each.
        goal->isCompleted = i == 0;
    }

    for (const Shot& shot : PopupShotList(board, button, topGoals))
        if (!TakeShot(engine, renderer, shot, out)) ++failures;
    return failures;
}

}  // namespace

// Exits with 0 when all pictures were saved, 1 when anything failed and 2 when the output folder
// is not given.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    // The process id keeps runs at the same time out of each other's scratch folder.
    const fs::path scratch = fs::temp_directory_path() / ("glintfall-shots-" + std::to_string(::getpid()));
    // The root must be set before either pass creates its engine, as both load from the overlay.
    gf::AssetLocator::SetRoot(OverlayAssets(scratch / "assets"));
    // A fixed time of day keeps clock-dependent text the same from run to run. It covers the popup
    // pass and is taken out again before the board pass.
    gf::Clock::Install(gf::ManualClock::FromText("2024-05-01T10:00:00"));
    gf::SortingLayers::Set(SortingLayerNames());

    int failures = PopupShots(out, scratch);
    gf::Clock::Install(nullptr);
    // The first engine was local to PopupShots and is gone by now, so the two never compete for
    // shared state such as GlintfallManager::instance.
    failures += BoardShots(out, scratch);
    std::error_code ec;
    // Removes the links themselves and not what they point to. The error code overload keeps a
    // failed cleanup from throwing or changing the exit status.
    fs::remove_all(scratch, ec);
    return failures == 0 ? 0 : 1;
}
