/*
 * Runs the board scene on a headless engine and gives tests a short way in: a level in board
 * notation becomes a JSON file, the manager is told its id, and the scene loads it. Open writes,
 * selects and loads in that order, Play adds the wait for the goals popup, and TapCell and Settle
 * then make a move through the pointer and wait it out. MirrorsTheRules compares the scene's
 * pieces with the rules' board, cell by cell. The recording popups keep what their setters receive
 * in plain fields for a test to read.
 */
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/glintfall_manager.h"
#include "core/module.h"
#include "engine/audio/audio.h"
#include "engine/core/core_log.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/common/tile_entity.h"
#include "game/rules/board_notation.h"
#include "game/scenes/board_scene.h"
#include "game/scenes/game_scene.h"
#include "core/popup.h"
#include "support/ui_env.h"

namespace glintfall::testing {

// What a test level differs in; the board itself is given in the board notation.
struct TestLevel {
    // Also names the file, so id 1 goes to Levels/1.json and a later level with the same id
    // replaces it.
    int id = 1;
    // A slash ends a row and a space parts the cells; the default is two columns by two rows.
    std::string board = "R G / G R";
    std::string limitType = "Moves";
    int limit = 20;
    int penalty = 0;
    // Goals, colors and boosters are pasted into the level file as they stand, so each has to be
    // one complete JSON value.
    std::string goals = R"([{"$type": "ReachScoreGoal", "score": 100000}])";
    std::string colors = R"(["ColorBlock1", "ColorBlock2"])";
    int score1 = 100, score2 = 200, score3 = 300;
    bool awardBoosters = false;
    int collectableChance = 0;
    // Written between quotes, like limitType, so it is a bare name without quotes of its own.
    std::string machine = "Metal";
    std::string boosters = R"({"HorizontalBomb": true, "VerticalBomb": true, "Dynamite": true, "ColorBomb": true})";
};

// The real engine headless (renderer, input, tweens, audio on the dummy driver, resources, the
// preference store in a temp folder) with the board scene registered and test levels written into
// a scratch assets folder.
class BoardEnv : public UiEnv {
public:
    // Frames of waits where no step in between matters.
    static constexpr double kCoarseStep = 1.0 / 30.0;

    // The base class is complete before this body runs, so engine() and assets can be used here.
    // The services are added before any scene loads, and the configuration and texts are on disk
    // before a test can open a level.
    BoardEnv() {
        // Missing pictures are expected here; errors still show.
        gf::Log::SetStderrLevel(gf::LogLevel::Error);
        // Passes on errors only; lines of the core at other levels are dropped.
        gf::SetCoreLogger([](gf::CoreLogLevel level, const std::string& line) {
            if (level == gf::CoreLogLevel::Error) gf::Log::Error(line);
        });
        // Each environment starts the default generator from the same state, so its draws repeat
        // from run to run and do not depend on the tests before.
        gf::Random::Default().Seed(7);
        gf::SortingLayers::Set(SortingLayerNames());
        gf::Renderer::Options options;
        options.headless = true;
        std::string error;
        auto& renderer = engine().AddService(std::make_unique<gf::Renderer>(), gf::FrameOrder::Renderer);
        renderer.Init(options, &error);
        engine().AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        auto& audio = engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio);
        audio.Init(true);
        RegisterBoardScene(engine());
        WriteConfiguration();
        // The first row names the columns. Fields are parted by semicolons: TimeK has the text
        // Time under en.
        Write("Trans.txt", "Key;en;ru\nMovesK;Moves;Ходы\nTimeK;Time;Время\nGoalsK;Goals;Цели\n"
                           "CollectGoalK;Collect;Собери\nScoreGoalK;Reach;Набери\nScoreK;Score;Очки\n"
                           "RegeneratingK;Regenerating level;Перемешиваем\nPlaceBoosterK;Tap a piece;Коснись");
        // The real sounds and fonts; pictures are left out, the board's logic does not need them.
        for (const char* folder : {"Sounds", "Music", "Fonts"}) {
            // The overload with an error code does not throw, so where a link cannot be made the
            // environment still comes up, just without that folder.
            std::error_code ec;
            std::filesystem::create_directory_symlink(std::filesystem::path(GLINTFALL_SOURCE_ASSETS) / folder,
                                                      assets.path() / folder, ec);
        }
    }

    // The logger and the stderr level outlive this object, so they are set back for whatever runs
    // next. The engine in the base class goes down after this body, with the logger already
    // cleared.
    ~BoardEnv() {
        gf::SetCoreLogger({});
        gf::Log::SetStderrLevel(gf::LogLevel::Info);
    }

    // Replaces the file if it exists and creates missing folders first. Binary mode keeps a
    // newline one byte on every platform, and the temporary stream closes at the end of its
    // statement, so a load right after the call finds the whole content.
    void Write(const std::string& relative, const std::string& content) {
        const auto path = assets.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // The extra text lands just before the closing brace, so it must start with a comma, as in: ,
    // "key": 1. Another call replaces the earlier configuration.
    void WriteConfiguration(const std::string& extra = "") {
        Write("game_configuration.json", R"({"initialCoins": 500, "initialLives": 5, "numExtraMoves": 5,
            "numExtraTime": 15, "defaultTileScore": 20,
            "boosterNeededMatches": {"HorizontalBomb": 5, "VerticalBomb": 5, "Dynamite": 7, "ColorBomb": 9},
            "ingameBoostersAvailable": {"HorizontalBomb": 2, "VerticalBomb": 1, "Dynamite": 1, "ColorBomb": 0})" +
                                             extra + "}");
    }

    // A board that does not parse fails the test and returns before anything is written. The fatal
    // assertion is also why this returns void: ASSERT_TRUE does not compile in a function that
    // returns a value.
    void WriteLevel(const TestLevel& level) {
        std::string error;
        const auto board = ParseBoard(level.board, &error);
        ASSERT_TRUE(board) << error;
        std::ostringstream tiles;
        tiles << "[";
        for (int cell = 0; cell < board->CellCount(); ++cell) {
            const PieceInfo& piece = board->At(cell);
            // Ice belongs to the cell, not to the piece, so it is written for blocks and boosters
            // alike.
            const char* ice = board->HasIce(cell) ? "Ice" : "None";
            // JSON allows no comma after the last element, so the comma goes before each tile
            // except the first.
            if (cell > 0) tiles << ",";
            if (piece.IsBooster()) {
                tiles << R"({"$type": "BoosterTile", "blockerType": ")" << ice << R"(", "type": ")"
                      << ToString(piece.boosterType) << "\"}";
            } else {
                // Whatever is not a booster takes this branch, holes included: an empty cell is a
                // block tile too.
                tiles << R"({"$type": "BlockTile", "blockerType": ")" << ice << R"(", "type": ")"
                      << ToString(piece.blockType) << "\"}";
            }
        }
        tiles << "]";
        std::ostringstream json;
        // Width and height come from the parsed board, so they always agree with the number of
        // tiles, which are listed row by row.
        json << "{\"id\": " << level.id << ", \"width\": " << board->Width() << ", \"height\": " << board->Height()
             << ", \"tiles\": " << tiles.str() << ", \"limitType\": \"" << level.limitType
             << "\", \"limit\": " << level.limit << ", \"penalty\": " << level.penalty
             << ", \"goals\": " << level.goals << ", \"availableColors\": " << level.colors
             << ", \"score1\": " << level.score1 << ", \"score2\": " << level.score2 << ", \"score3\": " << level.score3
             << ", \"awardBoostersWithRemainingMoves\": " << (level.awardBoosters ? "true" : "false")
             << ", \"awardedBoosterType\": \"Dynamite\", \"collectableChance\": " << level.collectableChance
             << ", \"collectableType\": \"Rust\", \"machineTypes\": \"" << level.machine
             << "\", \"availableBoosters\": " << level.boosters << "}";
        Write("Levels/" + std::to_string(level.id) + ".json", json.str());
    }

    // Writes the level, chooses it as the map would and opens the board scene.
    GameScene& Open(const TestLevel& level) {
        WriteLevel(level);
        // A manager that is already there is reused, so a test can open several levels in a row.
        // It has to exist before the id is stored, and the id has to be stored before the scene
        // loads.
        if (!GlintfallManager::instance.Get()) {
            gf::Instantiate(GlintfallManager::Template());
        }
        GlintfallManager::instance->lastSelectedLevel = level.id;
        world().LoadSceneNow("GameScene");
        Frame();
        return Scene();
    }

    // Looks the scene up on each call, so it also works after another Open. A board scene must be
    // loaded, because the result is dereferenced.
    GameScene& Scene() { return *world().FindObjectOfType<GameScene>(); }

    // Opens the level and waits until the goals popup has closed and play has started.
    GameScene& Play(const TestLevel& level) {
        GameScene& scene = Open(level);
        // On a good level play starts a little under 2.5 seconds after opening, which these 2.6
        // seconds cover.
        Run(2.6, kCoarseStep);
        Run(0.6, kCoarseStep);  // the goals popup's close animation
        return scene;
    }

    // Frames until the board has settled (no gravity routine or penalty running).
    void Settle(double limit = 10.0) {
        // The deadline counts game time, so a slow machine does not shorten it. Reaching it just
        // ends the loop without failing the test.
        const int64_t until = engine().time().GameTicks() + gf::SecondsToTicks(limit);
        // Gives a move that was just requested one frame to begin before IsBusy is first asked.
        Frame();
        while (Scene().IsBusy() && engine().time().GameTicks() < until) Frame(kCoarseStep);
        Run(0.4, kCoarseStep);  // the last falls land
    }

    // Taps a cell through the pointer, as a player would.
    void TapCell(int x, int y) {
        GameScene& scene = Scene();
        // Cells are numbered row by row: on a board 3 wide, x 1 and y 2 is cell 1 + 2 * 3 = 7. The
        // pointer works in screen points, hence the conversion below.
        const gf::Vec2 world = scene.CellPosition(x + y * scene.level().width);
        Tap(gf::Camera::Main()->WorldToScreenPoint(world));
    }
};

// Every cell of the scene holds the piece the rules put there, standing in its cell.
inline ::testing::AssertionResult MirrorsTheRules(GameScene& scene) {
    // Needs a loaded level. The sizes are compared first, because a cell index means the same on
    // both sides only if they match; after that the first difference found is reported.
    const Board& board = scene.Rules()->GetBoard();
    if (static_cast<int>(scene.tileEntities().size()) != board.CellCount()) {
        return ::testing::AssertionFailure() << "tileEntities has " << scene.tileEntities().size() << " cells";
    }
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        TileEntity* piece = scene.PieceAt(cell);
        const PieceInfo& expected = board.At(cell);
        // Fails both ways: a piece standing in a hole, or a cell without its piece.
        if (expected.IsEmpty() != (piece == nullptr)) {
            return ::testing::AssertionFailure() << "cell " << cell << ": piece " << (piece ? "present" : "missing")
                                                 << ", rules say " << FormatPiece(expected);
        }
        // Both sides agree on a hole here, so there is nothing left to compare, ice included.
        if (piece == nullptr) continue;
        if (!(piece->Info() == expected)) {
            return ::testing::AssertionFailure() << "cell " << cell << ": " << FormatPiece(piece->Info())
                                                 << " instead of " << FormatPiece(expected);
        }
        if (!piece->gameObject().ActiveInHierarchy()) {
            return ::testing::AssertionFailure() << "cell " << cell << ": piece is inactive";
        }
        const gf::Vec2 at = piece->transform().Position();
        const gf::Vec2 want = scene.CellPosition(cell);
        // The slack absorbs float rounding but still catches a piece that has not finished
        // falling.
        if ((at - want).Length() > 1e-3f) {
            return ::testing::AssertionFailure() << "cell " << cell << ": piece at (" << at.x << ", " << at.y
                                                 << ") instead of (" << want.x << ", " << want.y << ")";
        }
        if (board.HasIce(cell) != (scene.blockers()[static_cast<std::size_t>(cell)] != nullptr)) {
            return ::testing::AssertionFailure() << "cell " << cell << ": ice does not match";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace glintfall::testing

namespace glintfall::testing {

// Popups of the level that other screens build are opened by resource path; these stand-ins are
// registered there so a test sees what the board hands them.
struct RecordingWinPopup : Popup, IWinPopup {
    // Since 0 is a possible value, -1 marks a setter that has not been called.
    int moves = -1, stars = -1, starsLevel = -1, levelShown = -1, score = -1, coins = -1;
    size_t goals = 0;
    int scoreGoal = -1;
    bool scoreGoalReached = false;
    GameScene* scene = nullptr;
    void SetMoves(int m) override { moves = m; }
    void SetStars(int s, int lvl) override { stars = s, starsLevel = lvl; }
    void SetLevel(int l) override { levelShown = l; }
    void SetScore(int s) override { score = s; }
    // Keeps the count at the moment of the call, not the group, so later changes to the group do
    // not show.
    void SetGoals(gf::GameObject& group) override { goals = group.ChildCount(); }
    void SetScoreGoal(int s, bool reached) override { scoreGoal = s, scoreGoalReached = reached; }
    void SetGameScene(GameScene& s) override { scene = &s; }
    void SetCoins(int c) override { coins = c; }
};

struct RecordingNoMovesPopup : Popup, INoMovesOrTimePopup {
    GameScene* scene = nullptr;
    int moves = -1, level = -1;
    void SetGameScene(GameScene& s, int m, int l) override { scene = &s, moves = m, level = l; }
};

// T is the recording component and path the one the board opens the popup by, so register before
// the popup is due. The lambda captures nothing and can be run long after this call.
template <class T>
void RegisterRecordingPopup(UiEnv& env, const std::string& path) {
    env.prefabs().Register(path, gf::Prefab{path, [](gf::GameObject& root) {
                                                  gf::EnsureRectTransform(root).sizeDelta = {400, 300};
                                                  root.AddComponent<T>();
                                              }});
}

// Searches by component type, not by path, so T has to be the type that was registered.
template <class T>
T* OpenPopupOf(gf::World& world) {
    return world.FindObjectOfType<T>();
}

}  // namespace glintfall::testing
