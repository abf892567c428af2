#include "tutorial/tutorial_autopilot.h"

#include <map>
#include <memory>
#include <vector>

#include "core/base_scene.h"
#include "core/popup.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/common/block.h"
#include "game/scenes/game_scene.h"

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
            if (frame <= it->second) return Result::Wait();
            injected->erase(it);
            return Result::Next();
        }
        const bool timedOut = engine.time().GameTicks() - c.startTicks > gf::SecondsToTicks(kTimeoutSeconds);
        GameScene* scene = engine.world().FindObjectOfType<GameScene>();
        const bool popupOnScreen = engine.world().FindObjectOfType<Popup>() != nullptr ||
                                   (scene != nullptr && scene->canvas &&
                                    scene->canvas->gameObject().FindChild(BaseScene::kPanelName));
        if (scene == nullptr || !scene->HasLevel() || scene->IsBusy() || !scene->AcceptsInput() || popupOnScreen ||
            !scene->tutorialBlock()) {
            return timedOut ? Result::Fail("no highlighted block to tap") : Result::Wait();
        }
        gf::Camera* camera = scene->mainCamera() ? scene->mainCamera() : gf::Camera::Main();
        gf::Input* input = gf::Input::Current();
        if (camera == nullptr || input == nullptr) return Result::Fail("no camera or input to tap with");
        // A block of the largest highlighted group, the one the spotlight shows: a lone block of
        // the type would not clear.
        std::vector<TileEntity*> group;
        for (const gf::WeakRef<TileEntity>& hinted : scene->suggestedMatchBlocks()) {
            if (!hinted) continue;
            std::vector<TileEntity*> other;
            scene->GetMatches(hinted.Get(), other);
            if (other.size() > group.size()) group = std::move(other);
        }
        // Ice holds its block: the press goes to one that is free.
        const auto frozen = [scene](TileEntity* piece) {
            for (size_t i = 0; i < scene->tileEntities().size(); ++i)
                if (scene->tileEntities()[i].Get() == piece) return i < scene->blockers().size() && scene->blockers()[i];
            return false;
        };
        TileEntity* target = scene->tutorialBlock();
        for (TileEntity* piece : group) {
            if (!frozen(piece)) {
                target = piece;
                break;
            }
        }
        const gf::Vec2 screen = camera->WorldToScreenPoint(target->transform().Position());
        input->InjectPointerDown(screen);
        input->InjectPointerUp(screen);
        (*injected)[&c] = frame;
        return Result::Wait();
    });
}

}  // namespace glintfall
