/*
 * Registers one autopilot command that works across several frames. Its handler waits for a tap
 * point from the board, injects a press there, and reports the command finished in a later frame.
 */
#include "tutorial/tutorial_autopilot.h"

#include <map>
#include <memory>
#include <optional>

#include "core/base_scene.h"
#include "core/popup.h"
#include "core/tutorial_board.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace glintfall {

void RegisterTutorialAutopilot(gf::Autopilot& autopilot) {
    using Result = gf::Autopilot::Result;
    constexpr double kTimeoutSeconds = 20.0;
    // The frame each pending press was injected in, by command.
    auto injected = std::make_shared<std::map<const gf::Autopilot::Command*, uint64_t>>();
    autopilot.Register("tap-tutorial-block", [injected](gf::Autopilot::Command& c) -> Result {
        gf::Engine& engine = gf::Engine::Current();
        const uint64_t frame = engine.time().FrameCount();
        if (auto it = injected->find(&c); it != injected->end()) {
            // A press injected in frame 120 still waits in 120 and moves on from 121. The entry is
            // erased first, so the same command can press again if it is run anew.
            if (frame <= it->second) return Result::Wait();
            injected->erase(it);
            return Result::Next();
        }
        const bool timedOut = engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(kTimeoutSeconds);
        ITutorialBoard* board = engine.world().FindObjectOfType<ITutorialBoard>();
        BaseScene* scene = board != nullptr ? &board->TutorialScene() : nullptr;
        // Either sign of a popup holds the tap back: a Popup object, or a panel child on the
        // scene's canvas.
        const bool popupOnScreen = engine.world().FindObjectOfType<Popup>() != nullptr ||
                                   (scene != nullptr && scene->canvas &&
                                    scene->canvas->gameObject().FindChild(BaseScene::kPanelName));
        gf::Input* input = gf::Input::Current();
        const std::optional<gf::Vec2> point =
            board != nullptr && !popupOnScreen ? board->TutorialTapPoint() : std::nullopt;
        // The timeout counts only while there is no point; one that turns up after 20 seconds is
        // still tapped.
        if (!point) return timedOut ? Result::Fail("no highlighted block to tap") : Result::Wait();
        if (input == nullptr) return Result::Fail("no camera or input to tap with");
        const gf::Vec2 screen = *point;
        input->InjectPointerDown(screen);
        input->InjectPointerUp(screen);
        (*injected)[&c] = frame;
        return Result::Wait();
    });
}

}  // namespace glintfall
