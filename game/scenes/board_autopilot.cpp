#include "game/scenes/board_autopilot.h"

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
#include "game/scenes/game_scene.h"

namespace glintfall {

namespace {

using Result = gf::Autopilot::Result;

}  // namespace

void RegisterBoardAutopilot(gf::Autopilot& autopilot, double timeoutSeconds) {
    // The frame each pending tap was injected in, by command.
    auto injected = std::make_shared<std::map<const gf::Autopilot::Command*, uint64_t>>();
    autopilot.Register("tap-cell", [injected, timeoutSeconds](gf::Autopilot::Command& c) -> Result {
        gf::Engine& engine = gf::Engine::Current();
        const uint64_t frame = engine.time().FrameCount();
        if (auto it = injected->find(&c); it != injected->end()) {
            // The press is read in the frame it was injected; the board has acted on it by now.
            if (frame <= it->second) return Result::Wait();
            injected->erase(it);
            return Result::Next();
        }
        long x = 0;
        long y = 0;
        if (c.args.size() < 2 || !gf::ParseLong(c.args[0], x) || !gf::ParseLong(c.args[1], y)) {
            return Result::Fail("expected a column and a row");
        }
        const bool timedOut =
            engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(timeoutSeconds);
        GameScene* scene = engine.world().FindObjectOfType<GameScene>();
        if (scene == nullptr || !scene->HasLevel()) {
            return timedOut ? Result::Fail("no board is open") : Result::Wait();
        }
        if (x < 0 || y < 0 || x >= scene->level.width || y >= scene->level.height) {
            return Result::Fail("no cell " + c.args[0] + " " + c.args[1] + " on a " + std::to_string(scene->level.width) +
                                "x" + std::to_string(scene->level.height) + " board");
        }
        // A popup on its way out still covers the board until it is gone.
        const bool popupOnScreen = engine.world().FindObjectOfType<Popup>() != nullptr ||
                                   (scene->canvas && scene->canvas->gameObject().FindChild(BaseScene::kPanelName));
        if (scene->IsBusy() || !scene->AcceptsInput() || popupOnScreen) {
            return timedOut ? Result::Fail("the board did not become ready to take a tap") : Result::Wait();
        }
        gf::Camera* camera = scene->mainCamera ? scene->mainCamera.Get() : gf::Camera::Main();
        gf::Input* input = gf::Input::Current();
        if (camera == nullptr || input == nullptr) {
            return Result::Fail("no camera or input to tap with");
        }
        const gf::Vec2 screen =
            camera->WorldToScreenPoint(scene->CellPosition(static_cast<int>(x + y * scene->level.width)));
        input->InjectPointerDown(screen);
        input->InjectPointerUp(screen);
        (*injected)[&c] = frame;
        return Result::Wait();
    });
}

bool ApplyBoardLaunchOptions(gf::Engine& /*engine*/, const gf::LaunchOptions& options, std::string& firstScene,
                             std::string* error) {
    const auto it = options.extra.find(kLevelOption);
    if (it == options.extra.end()) {
        return true;
    }
    long level = 0;
    if (!gf::ParseLong(it->second, level) || level < 1 || level > 100000) {
        if (error != nullptr) {
            *error = std::string(kLevelOption) + " needs a level number, not '" + it->second + "'";
        }
        return false;
    }
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (manager == nullptr) {
        gf::Instantiate(GlintfallManager::Template());
        manager = GlintfallManager::instance.Get();
    }
    if (manager != nullptr) {
        manager->lastSelectedLevel = static_cast<int>(level);
    }
    firstScene = "GameScene";
    return true;
}

}  // namespace glintfall
