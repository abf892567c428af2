#include "daily_reward/daily_reward_module.h"

#include <chrono>

#include "daily_reward/daily_reward_controller.h"
#include "daily_reward/daily_reward_popup.h"
#include "daily_reward/daily_reward_store.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"

namespace glintfall {

gf::GameObject& AttachDailyRewardController() {
    gf::GameObject& object = gf::TheWorld().CreateObject("DailyRewardController");
    object.AddComponent<DailyRewardController>();
    return object;
}

Module DailyRewardModule() {
    Module module;
    module.name = "daily_reward";
    module.install = [](ModuleContext& ctx) {
        gf::Resources* resources = &ctx.engine.GetOrAdd<gf::Resources>();
        resources->Prefabs().Register(daily_reward::kPopupPath, DailyRewardPopup::Template());
        ctx.engine.world().onSceneBuilt.AddListener([](const std::string& name, gf::Scene&) {
            if (name == kDailyRewardScene) AttachDailyRewardController();
        });
        if (ctx.autopilot) {
            using Result = gf::Autopilot::Result;
            // reload-scene: leaves the active scene and opens it again, as a player who goes and comes back.
            ctx.autopilot->Register("reload-scene", [](gf::Autopilot::Command&) {
                gf::TheWorld().ReloadScene();
                return Result::Next();
            });
            // daily-reward-check: the active scene starts with the calendar's controller, as the map does.
            ctx.autopilot->Register("daily-reward-check", [](gf::Autopilot::Command&) {
                AttachDailyRewardController();
                return Result::Next();
            });
            // daily-reward-open: opens the calendar on demand, as the box's mailbox does.
            ctx.autopilot->Register("daily-reward-open", [](gf::Autopilot::Command&) {
                gf::GameObject& object = gf::TheWorld().CreateObject("DailyRewardMailbox");
                DailyRewardController& controller = object.AddComponent<DailyRewardController>();
                controller.checkOnStart = false;
                controller.OpenPopup();
                return Result::Next();
            });
            // daily-reward-wait: waits (up to 20 s of real time) until every calendar check has run, the
            // popups it opened have read their records, and no collection is still being saved. The
            // save files work beside the frames, so a fixed wait is not enough on a busy machine.
            ctx.autopilot->Register("daily-reward-wait", [](gf::Autopilot::Command& c) {
                using Clock = std::chrono::steady_clock;
                static Clock::time_point started;
                if (c.startTicks == gf::Time().GameTicks() && c.startFrame == gf::Time().FrameCount())
                    started = Clock::now();
                bool settled = true;
                for (DailyRewardController* controller :
                     gf::TheWorld().FindObjectsOfType<DailyRewardController>(true))
                    settled = settled && controller->Settled();
                for (DailyRewardPopup* popup : gf::TheWorld().FindObjectsOfType<DailyRewardPopup>(true))
                    settled = settled && popup->Ready() && !popup->Busy() && !popup->IsClosing();
                if (settled) return Result::Next();
                if (Clock::now() - started > std::chrono::seconds(20))
                    return Result::Fail("the calendar is still busy");
                return Result::Wait();
            });
        }
        return true;
    };
    return module;
}

}  // namespace glintfall
