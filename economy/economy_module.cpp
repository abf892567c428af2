/*
 * Sets up the economy part of the game when the module is installed: the store service, the popup
 * templates, the balance checks for the autopilot and the video button on the map. All but the
 * button is done at once; the button is added by a listener each time a map scene has been built.
 */
#include "economy/economy_module.h"

#include <memory>
#include <string>

#include "economy/coins_system.h"
#include "economy/economy_templates.h"
#include "economy/lives_system.h"
#include "economy/local_store_service.h"
#include "core/ui_factory.h"
#include "economy/buy_coins_popup.h"
#include "economy/buy_lives_popup.h"
#include "economy/rewarded_ad_button.h"
#include "economy/store_confirm_popup.h"
#include "engine/resources/prefab_registry.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "services/services_configuration.h"

namespace glintfall {

namespace {

void RegisterEconomyAutopilot(gf::Autopilot& autopilot) {
    using Result = gf::Autopilot::Result;
    // expect-coins N / expect-lives N: the stored balance is N.
    struct Check {
        const char* command;
        int (*read)();
    };
    for (const Check check : {Check{"expect-coins", &CoinsSystem::Coins}, Check{"expect-lives", &LivesSystem::Lives}}) {
        // The lambda copies the check, because the loop variable is gone by the time the command
        // runs.
        autopilot.Register(check.command, [check](gf::Autopilot::Command& c) {
            if (c.args.empty()) return Result::Fail(std::string(check.command) + " needs a number");
            const std::string value = std::to_string(check.read());
            // The comparison is between texts, so the argument must be written as std::to_string
            // writes it: a balance of 7 matches "7" but not "07".
            return value == c.args[0] ? Result::Next() : Result::Fail("the balance is " + value);
        });
    }
}

void InstallStore(gf::Engine& engine) {
    // A store service that is already present is kept, so one added before this module takes
    // precedence.
    if (engine.Service<IStoreService>()) return;
    const ServicesConfiguration& config = ServicesConfiguration::Current();
    // "none": no store service at all, as on a device without one; the shop then cannot sell.
    if (config.storeProvider == "none") return;
    engine.AddService<IStoreService>(std::make_unique<LocalStoreService>(config.storeListings));
}

void DressMap(const std::string& name, gf::Scene& scene) {
    if (name != "LevelScene") return;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (scene.Root(i).Name() == "Canvas" && scene.Root(i).GetComponent<gf::Canvas>()) {
            // The map keeps a slot in its bottom bar, clear of the scrolling orders.
            if (gf::GameObject* slot = scene.Root(i).FindChild("BottomBar/Bar/VideoSlot")) {
                gf::GameObject& holder = slot->CreateChild("RewardedAdButton");
                ui::Place(holder, {0, 0}, {110, 110});
                BuildRewardedAdButtonInto(holder, false);
            } else {
                // A map without the slot gets the button directly on its canvas.
                BuildRewardedAdButton(scene.Root(i));
            }
            // Stops at the first matching canvas, so a scene gets only one button.
            return;
        }
    }
}

}  // namespace

Module EconomyModule() {
    Module module;
    module.name = "economy";
    module.install = [](ModuleContext& ctx) {
        // Has to happen before an IapManager is constructed, since its constructor looks for the
        // store only once.
        InstallStore(ctx.engine);
        gf::Resources* resources = &ctx.engine.GetOrAdd<gf::Resources>();
        gf::PrefabRegistry& prefabs = resources->Prefabs();
        // Callers open popups by path, and BuyLivesBar spells this one out as a literal, so a
        // changed kPath must be changed there too.
        prefabs.Register(BuyLivesPopup::kPath, BuyLivesPopup::Template());
        prefabs.Register(BuyCoinsPopup::kPath, BuyCoinsPopup::Template());
        prefabs.Register(LocalStoreService::kConfirmPopupPath, StoreConfirmPopup::Template());
        if (ctx.autopilot) RegisterEconomyAutopilot(*ctx.autopilot);
        ctx.engine.world().onSceneBuilt.AddListener(
            [](const std::string& name, gf::Scene& scene) { DressMap(name, scene); });
        return true;
    };
    return module;
}

}  // namespace glintfall
