/*
 * Lets a script play the board by turning commands into pointer taps, and lets a launch option
 * pick the level to open. A command's function is called again while it returns Wait, so what it
 * must remember sits in c.args or in a shared map keyed by the command's address. The commands
 * that choose their own move write its column and row into c.args and hand over to the tap-cell
 * function, which waits for an idle board, injects the tap and reports Next in a later frame. For
 * them, empty arguments mean a cell must still be chosen and filled ones mean a tap is under way.
 */
#include "game/scenes/board_autopilot.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/popup.h"
#include "engine/app/autopilot.h"
#include "engine/app/launch_options.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/util/number_text.h"
#include "game/popups/end_game_popup.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "game/rules/match_finder.h"
#include "game/scenes/game_scene.h"

namespace glintfall {

namespace {

using Result = gf::Autopilot::Result;

// The cell of the smallest group whose colour no goal collects, else of the smallest group: the move
// of a player who wastes the level, whatever the board looks like. -1 when no group is left.
int WastedMoveCell(const GameScene& scene) {
    const BoardRules* rules = scene.Rules();
    if (rules == nullptr) return -1;
    const Board& board = rules->GetBoard();
    std::vector<BlockType> wanted;
    // Goals of other kinds fail the cast and add no colour, so a level without block goals makes
    // each group count as unwanted.
    for (const auto& goal : scene.level().goals)
        if (const auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get())) wanted.push_back(collect->blockType);
    MatchFinder finder;
    std::vector<int> group;
    int best = -1;
    size_t bestSize = 0;
    bool bestWanted = true;
    const int cells = scene.level().width * scene.level().height;
    for (int cell = 0; cell < cells; ++cell) {
        const PieceInfo& piece = board.At(cell);
        // A block under ice cannot be tapped.
        if (!BoardRules::IsColorBlock(piece) || piece.isCollect || board.HasIce(cell)) continue;
        const bool isWanted = std::find(wanted.begin(), wanted.end(), piece.blockType) != wanted.end();
        // The buffer is reused from cell to cell and emptied here, so the size read below cannot
        // include blocks of an earlier group.
        group.clear();
        finder.GetMatches(board, cell, group);
        if (group.size() < 2) continue;
        // An unwanted colour beats a wanted one whatever the sizes. Between two wanted groups the
        // smaller wins, as it helps the goals least; between two unwanted ones the larger wins.
        // With a wanted pair, an unwanted group of 2 and an unwanted group of 4, the 4 is chosen.
        // Equal sizes keep the earlier cell.
        if (best < 0 || (bestWanted && !isWanted) || (bestWanted == isWanted && (isWanted ? group.size() < bestSize : group.size() > bestSize))) {
            best = cell;
            bestSize = group.size();
            bestWanted = isWanted;
        }
    }
    return best;
}

// The move of a player after chains: the largest group when it is big enough to make a booster,
// else a booster (one touching another first, for the combo), else the largest group. -1 when
// nothing can be tapped. Only the board decides, so a seeded level always plays the same way.
int BestMoveCell(const GameScene& scene) {
    const BoardRules* rules = scene.Rules();
    if (rules == nullptr) return -1;
    const Board& board = rules->GetBoard();
    // From this size on, a group is preferred to a booster that is already on the board.
    constexpr size_t kBoosterGroup = 5;
    MatchFinder finder;
    std::vector<int> group;
    int bestGroup = -1;
    size_t bestSize = 0;
    int bestBooster = -1;
    bool bestTouches = false;
    const int cells = scene.level().width * scene.level().height;
    for (int cell = 0; cell < cells; ++cell) {
        const PieceInfo& piece = board.At(cell);
        // Ice is tested before the kind of piece, so a booster under ice is passed over as well as
        // a block.
        if (board.HasIce(cell)) continue;
        if (piece.IsBooster()) {
            const int x = board.X(cell);
            const int y = cell / scene.level().width;
            bool touches = false;
            // Looks at the four side neighbours, not the diagonals. The tile is checked before its
            // index is used, because a booster at the edge has neighbours outside the board.
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (board.IsValidTile(x + dx, y + dy) && board.At(board.Index(x + dx, y + dy)).IsBooster()) touches = true;
            // The first booster found is kept until one that touches another turns up; after that
            // no later booster replaces it.
            if (bestBooster < 0 || (touches && !bestTouches)) {
                bestBooster = cell;
                bestTouches = touches;
            }
            continue;
        }
        if (!BoardRules::IsColorBlock(piece) || piece.isCollect) continue;
        group.clear();
        finder.GetMatches(board, cell, group);
        // The strict comparison keeps the first cell of the largest group in index order, which
        // makes ties come out the same on each run.
        if (group.size() >= 2 && group.size() > bestSize) {
            bestGroup = cell;
            bestSize = group.size();
        }
    }
    // With a group of 5 and a booster the group is tapped; with a group of 4 and a booster, the
    // booster. Without a booster even a pair is taken. If neither exists, bestBooster is still -1
    // and tells the caller that there is no move.
    if (bestGroup >= 0 && (bestSize >= kBoosterGroup || bestBooster < 0)) return bestGroup;
    return bestBooster;
}

using CommandFn = std::function<Result(gf::Autopilot::Command&)>;

// tap-cell X Y: taps a cell as a player would, once the board takes taps.
CommandFn TapCellCommand(double timeoutSeconds) {
    // The frame each pending tap was injected in, by command.
    auto injected = std::make_shared<std::map<const gf::Autopilot::Command*, uint64_t>>();
    // The map is held by shared pointer because copying a std::function copies its captures: the
    // copies inside the other commands must see the same pending taps.
    return [injected, timeoutSeconds](gf::Autopilot::Command& c) -> Result {
        gf::Engine& engine = gf::Engine::Current();
        const uint64_t frame = engine.time().FrameCount();
        // An entry for this command means its tap has already been injected, so this call has to
        // finish that tap and must not inject a second one.
        if (auto it = injected->find(&c); it != injected->end()) {
            // The press is read in the frame it was injected; the board has acted on it by now.
            if (frame <= it->second) return Result::Wait();
            // The key is an address, so the entry has to go once the tap is done; otherwise the
            // next tap of the same command would be taken for finished before it was made.
            injected->erase(it);
            return Result::Next();
        }
        long x = 0;
        long y = 0;
        if (c.args.size() < 2 || !gf::ParseLong(c.args[0], x) || !gf::ParseLong(c.args[1], y)) {
            return Result::Fail("expected a column and a row");
        }
        // Measured in game time from c.startTicks, which callers that make several taps move
        // forward between them.
        const bool timedOut =
            engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(timeoutSeconds);
        GameScene* scene = engine.world().FindObjectOfType<GameScene>();
        if (scene == nullptr || !scene->HasLevel()) {
            return timedOut ? Result::Fail("no board is open") : Result::Wait();
        }
        // A cell outside the board fails at once, since waiting would not bring it into range. On
        // a 9x9 board the last valid pair is 8 8.
        if (x < 0 || y < 0 || x >= scene->level().width || y >= scene->level().height) {
            return Result::Fail("no cell " + c.args[0] + " " + c.args[1] + " on a " + std::to_string(scene->level().width) +
                                "x" + std::to_string(scene->level().height) + " board");
        }
        // A popup on its way out still covers the board until it is gone.
        const bool popupOnScreen = engine.world().FindObjectOfType<Popup>() != nullptr ||
                                   (scene->canvas && scene->canvas->gameObject().FindChild(BaseScene::kPanelName));
        // A tap made too early could be lost or land on a popup, so the command waits here until
        // the board is idle, takes input and is uncovered.
        if (scene->IsBusy() || !scene->AcceptsInput() || popupOnScreen) {
            return timedOut ? Result::Fail("the board did not become ready to take a tap") : Result::Wait();
        }
        // The scene's own camera comes first, because the cell's position must be projected by the
        // view that shows the board.
        gf::Camera* camera = scene->mainCamera() ? scene->mainCamera() : gf::Camera::Main();
        gf::Input* input = gf::Input::Current();
        if (camera == nullptr || input == nullptr) {
            return Result::Fail("no camera or input to tap with");
        }
        // Cells are numbered row by row: column 3, row 2 on a board 8 wide is cell 3 + 2 * 8 = 19.
        const gf::Vec2 screen =
            camera->WorldToScreenPoint(scene->CellPosition(static_cast<int>(x + y * scene->level().width)));
        // Press and release go in together, at the same point, so the pointer is not left held
        // down after the command.
        input->InjectPointerDown(screen);
        input->InjectPointerUp(screen);
        (*injected)[&c] = frame;
        // The injected tap still has to be read and acted on, so completion is reported by a later
        // call through the map entry.
        return Result::Wait();
    };
}

CommandFn TapWastedMoveCommand(const CommandFn& tapCell, double timeoutSeconds) {
    // tap-wasted-move: taps the smallest group no goal wants, once the board takes taps.
    return [tapCell, timeoutSeconds](gf::Autopilot::Command& c) -> Result {
        // The cell is chosen once. Later calls find the arguments filled and go straight to
        // tapCell, so a tap in flight is not redirected to another cell when the board changes
        // under it.
        if (c.args.empty()) {
            gf::Engine& engine = gf::Engine::Current();
            GameScene* scene = engine.world().FindObjectOfType<GameScene>();
            const bool timedOut = engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(timeoutSeconds);
            if (scene == nullptr || !scene->HasLevel() || scene->IsBusy() || !scene->AcceptsInput() ||
                engine.world().FindObjectOfType<Popup>() != nullptr) {
                return timedOut ? Result::Fail("the board did not become ready to take a tap") : Result::Wait();
            }
            // The choice waits for an idle board, because a group found while pieces still fall
            // may be gone by the time of the tap.
            const int cell = WastedMoveCell(*scene);
            if (cell < 0) return Result::Fail("no group to tap");
            // Turns the index back into the text form tap-cell parses: cell 19 on a board 8 wide
            // becomes "3" and "2".
            c.args = {std::to_string(cell % scene->level().width), std::to_string(cell / scene->level().width)};
        }
        return tapCell(c);
    };
}

CommandFn WasteMovesCommand(const CommandFn& tapCell, double timeoutSeconds) {
    // waste-moves: taps wasted moves until the level is decided (out of moves, or won after all).
    // Limit before the tap in progress, and taps in a row that spent nothing, by command.
    auto wasting = std::make_shared<std::map<const gf::Autopilot::Command*, std::pair<int, int>>>();
    return [tapCell, timeoutSeconds, wasting](gf::Autopilot::Command& c) -> Result {
        gf::Engine& engine = gf::Engine::Current();
        GameScene* scene = engine.world().FindObjectOfType<GameScene>();
        // Filled arguments mean the previous choice is still being tapped. A wait or a failure of
        // that tap is passed on unchanged.
        if (!c.args.empty()) {
            const Result tap = tapCell(c);
            if (tap.status != gf::Autopilot::Status::Next) return tap;
            c.args.clear();
            // Restarting the clock gives the next tap its own full timeout; otherwise a long level
            // would run out of time halfway.
            c.startTicks = engine.time().GameTicks();
        }
        // Tested before readiness, because a finished level may show a popup, and the check below
        // would then wait until it failed.
        if (scene != nullptr && scene->HasLevel() && scene->gameFinished()) {
            wasting->erase(&c);
            return Result::Next();
        }
        const bool timedOut = engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(timeoutSeconds);
        if (scene == nullptr || !scene->HasLevel() || scene->IsBusy() || !scene->AcceptsInput() ||
            engine.world().FindObjectOfType<Popup>() != nullptr) {
            return timedOut ? Result::Fail("the board did not become ready to take a tap") : Result::Wait();
        }
        // A new entry starts as limit 0 and idle 0, so the first reading of a non-zero limit
        // counts as a change. Both are references into the map, and the writes below are what the
        // next round compares with.
        auto& [limitBefore, idle] = (*wasting)[&c];
        if (limitBefore == scene->currentLimit() && ++idle > 5) {
            wasting->erase(&c);
            return Result::Fail("five taps in a row spent no move");
        }
        // A tap that changed the limit ends the idle run, so separate taps without effect do not
        // add up over a long level.
        if (limitBefore != scene->currentLimit()) idle = 0;
        limitBefore = scene->currentLimit();
        const int cell = WastedMoveCell(*scene);
        if (cell < 0) return Result::Fail("no group to tap");
        c.args = {std::to_string(cell % scene->level().width), std::to_string(cell / scene->level().width)};
        return tapCell(c);
    };
}

CommandFn TapBestGroupCommand(const CommandFn& tapCell, double timeoutSeconds) {
    // tap-best-group [N]: N moves (1 without N) of BestMoveCell; a level decided with moves still to
    // make is played again through its end popup's replay (an offer of more moves is turned down).
    // tap-best-group until-decided: as many moves as the level takes, ending at its win or lose popup.
    auto playing = std::make_shared<std::map<const gf::Autopilot::Command*, long>>();
    // A negative mark cannot clash with a real count, since parsed counts below 1 are refused.
    constexpr long kUntilDecided = -1;
    return [tapCell, timeoutSeconds, playing](gf::Autopilot::Command& c) -> Result {
        gf::Engine& engine = gf::Engine::Current();
        auto it = playing->find(&c);
        // No entry means this is the command's first call, the one time its arguments are the
        // script's own words. They are parsed into the map and then cleared, because from here on
        // c.args holds the cell being tapped.
        if (it == playing->end()) {
            long count = 1;
            if (!c.args.empty() && c.args[0] == "until-decided") {
                count = kUntilDecided;
            } else if (!c.args.empty() && (!gf::ParseLong(c.args[0], count) || count < 1)) {
                return Result::Fail("expected a number of moves or until-decided, not '" + c.args[0] + "'");
            }
            c.args.clear();
            it = playing->emplace(&c, count).first;
        }
        if (!c.args.empty()) {
            // A move counts when its tap has finished, not when it is chosen.
            const Result tap = tapCell(c);
            if (tap.status != gf::Autopilot::Status::Next) return tap;
            c.args.clear();
            c.startTicks = engine.time().GameTicks();
            // With N = 2 the count goes 2, 1, 0 and the command ends after the second tap. The
            // until-decided mark is tested first, so it is not decremented and that mode has no
            // limit on moves.
            if (it->second != kUntilDecided && --it->second == 0) {
                playing->erase(it);
                return Result::Next();
            }
        }
        const bool timedOut = engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(timeoutSeconds);
        // Shared by the states that may still resolve themselves: wait while time is left, then
        // forget the command and fail with the reason of the state it was stuck in.
        auto wait = [&](const char* why) {
            if (!timedOut) return Result::Wait();
            playing->erase(&c);
            return Result::Fail(why);
        };
        GameScene* scene = engine.world().FindObjectOfType<GameScene>();
        if (scene == nullptr || !scene->HasLevel()) return wait("no board is open");
        // Comes before the readiness check, since a decided level is left through its popups and
        // that check would treat an open popup as a reason to wait.
        if (scene->gameFinished()) {
            // Pressed once the popup has settled, as a player would.
            if (auto* offer = engine.world().FindObjectOfType<NoMovesOrTimePopup>()) {
                // The second is counted from the last finished tap or popup press. Testing
                // IsClosing avoids pressing a popup that is already leaving, and resetting the
                // clock gives the popup that follows its own delay and timeout.
                if (!offer->IsClosing() && engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(1.0)) {
                    offer->OnExitButtonPressed();
                    c.startTicks = engine.time().GameTicks();
                }
                return wait("the out-of-moves popup did not close");
            }
            if (auto* end = engine.world().FindObjectOfType<EndGamePopup>()) {
                // In this mode the end popup is the goal itself, so the command finishes and
                // leaves it open for the script's next step.
                if (it->second == kUntilDecided) {
                    playing->erase(it);
                    return Result::Next();
                }
                // Moves are still owed, so the level is replayed. The remaining count stays in the
                // map and carries over into the new attempt.
                if (!end->IsClosing() && engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(1.0)) {
                    end->OnReplayButtonPressed();
                    c.startTicks = engine.time().GameTicks();
                }
            }
            return wait("the decided level showed no end popup to replay from");
        }
        if (scene->IsBusy() || !scene->AcceptsInput() || engine.world().FindObjectOfType<Popup>() != nullptr) {
            return wait("the board did not become ready to take a tap");
        }
        const int cell = BestMoveCell(*scene);
        // Having no move is not an immediate failure: the board has until the timeout to offer
        // one.
        if (cell < 0) return wait("no group or booster to tap");
        // From here the tap is in progress, and later calls enter through the filled arguments
        // above.
        c.args = {std::to_string(cell % scene->level().width), std::to_string(cell / scene->level().width)};
        return tapCell(c);
    };
}

}  // namespace

void RegisterBoardAutopilot(gf::Autopilot& autopilot, double timeoutSeconds) {
    // One function is built and copied into the other commands, so they share its record of
    // pending taps.
    const auto tapCell = TapCellCommand(timeoutSeconds);
    autopilot.Register("tap-cell", tapCell);
    autopilot.Register("tap-wasted-move", TapWastedMoveCommand(tapCell, timeoutSeconds));
    autopilot.Register("waste-moves", WasteMovesCommand(tapCell, timeoutSeconds));
    autopilot.Register("tap-best-group", TapBestGroupCommand(tapCell, timeoutSeconds));
}

bool ApplyBoardLaunchOptions(gf::Engine& /*engine*/, const gf::LaunchOptions& options, std::string& firstScene,
                             std::string* error) {
    const auto it = options.extra.find(kLevelOption);
    // Without the option the launch goes on as it was: firstScene is untouched and no manager is
    // created here.
    if (it == options.extra.end()) {
        return true;
    }
    long level = 0;
    // The upper bound also keeps the later cast to int free of loss. "0", "-3" and "abc" are
    // refused, and error may be null when the caller wants no reason.
    if (!gf::ParseLong(it->second, level) || level < 1 || level > 100000) {
        if (error != nullptr) {
            *error = std::string(kLevelOption) + " needs a level number, not '" + it->second + "'";
        }
        return false;
    }
    GlintfallManager* manager = GlintfallManager::instance.Get();
    // The level is stored on the manager, so one must exist before the scene opens. The instance
    // is read again after creation because the first read gave null.
    if (manager == nullptr) {
        gf::Instantiate(GlintfallManager::Template());
        manager = GlintfallManager::instance.Get();
    }
    if (manager != nullptr) {
        manager->lastSelectedLevel = static_cast<int>(level);
    }
    // Set last, so a refused level number leaves the caller's first scene unchanged.
    firstScene = "GameScene";
    return true;
}

}  // namespace glintfall
