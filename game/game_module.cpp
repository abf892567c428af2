/*
 * Bundles what the board part of the game adds to the application into one Module. Nothing is
 * registered when GameModule is called; the work waits in the install callback, which sets up the
 * scene, the popup templates and, if present, the autopilot, and applies the launch options last.
 */
#include "game/game_module.h"

#include <memory>

#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/resources/prefab_registry.h"
#include "game/popups/ads_warning_popup.h"
#include "game/popups/booster_award_popup.h"
#include "game/popups/buy_boosters_popup.h"
#include "game/popups/in_game_settings_popup.h"
#include "game/popups/lose_popup.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "game/popups/start_game_popup.h"
#include "game/popups/win_popup.h"
#include "game/scenes/board_autopilot.h"
#include "game/scenes/board_scene.h"

namespace glintfall {

Module GameModule() {
    Module module;
    module.name = "game";
    module.valueOptions = {kLevelOption};
    module.help = {kLevelOptionHelp};
    module.install = [](ModuleContext& ctx) {
        gf::Resources* resources = &ctx.engine.GetOrAdd<gf::Resources>();
        RegisterBoardScene(ctx.engine);
        gf::PrefabRegistry& prefabs = resources->Prefabs();
        // Each template is registered under its class's own kPath, the same constant that is used
        // to open it, so the two cannot drift apart.
        prefabs.Register(StartGamePopup::kPath, StartGamePopup::Template());
        prefabs.Register(WinPopup::kPath, WinPopup::Template());
        prefabs.Register(LosePopup::kPath, LosePopup::Template());
        prefabs.Register(NoMovesOrTimePopup::kPath, NoMovesOrTimePopup::Template());
        prefabs.Register(InGameSettingsPopup::kPath, InGameSettingsPopup::Template());
        prefabs.Register(BoosterAwardPopup::kPath, BoosterAwardPopup::Template());
        prefabs.Register(AdsWarningPopup::kPath, AdsWarningPopup::Template());
        prefabs.Register(BuyBoostersPopup::kPath, BuyBoostersPopup::Template());
        // The autopilot is optional, so its commands are added only when the context carries one.
        if (ctx.autopilot) RegisterBoardAutopilot(*ctx.autopilot);
        // This result becomes the result of install, with ctx.error handed over for the message.
        return ApplyBoardLaunchOptions(ctx.engine, ctx.options, ctx.firstScene, &ctx.error);
    };
    return module;
}

}  // namespace glintfall
