#include "daily_reward/daily_reward_module.h"

#include "daily_reward/daily_reward_controller.h"
#include "daily_reward/daily_reward_store.h"
#include "daily_reward/daily_reward_templates.h"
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
        gf::Resources* resources = ctx.engine.Service<gf::Resources>();
        if (!resources)
            resources = &ctx.engine.AddService(std::make_unique<gf::Resources>(), gf::Resources::kServiceOrder);
        resources->Prefabs().Register(daily_reward::kPopupPath, DailyRewardPopupTemplate());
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
                gf::GameObject& object = AttachDailyRewardController();
                DailyRewardController* controller = object.GetComponent<DailyRewardController>();
                // Only the opening is wanted here, not the scene-start check.
                controller->SetEnabled(false);
                controller->OpenPopup();
                gf::Destroy(object);
                return Result::Next();
            });
        }
        return true;
    };
    return module;
}

}  // namespace glintfall
