#include "game/game_module.h"

#include <memory>

#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/popups/level_popup_templates.h"
#include "game/scenes/board_autopilot.h"
#include "game/scenes/board_scene.h"

namespace glintfall {

Module GameModule() {
    Module module;
    module.name = "game";
    module.valueOptions = {kLevelOption};
    module.help = {kLevelOptionHelp};
    module.install = [](ModuleContext& ctx) {
        gf::Resources* resources = ctx.engine.Service<gf::Resources>();
        if (!resources)
            resources = &ctx.engine.AddService(std::make_unique<gf::Resources>(), gf::Resources::kServiceOrder);
        RegisterBoardScene(ctx.engine);
        RegisterLevelPopupTemplates(resources->Prefabs());
        if (ctx.autopilot) RegisterBoardAutopilot(*ctx.autopilot);
        return ApplyBoardLaunchOptions(ctx.engine, ctx.options, ctx.firstScene, &ctx.error);
    };
    return module;
}

}  // namespace glintfall
