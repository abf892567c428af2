#include "game/game_module.h"

#include "engine/app/autopilot.h"
#include "game/scenes/board_autopilot.h"
#include "game/scenes/board_scene.h"

namespace glintfall {

Module GameModule() {
    Module module;
    module.name = "game";
    module.valueOptions = {kLevelOption};
    module.help = {kLevelOptionHelp};
    module.install = [](ModuleContext& ctx) {
        RegisterBoardScene(ctx.engine);
        if (ctx.autopilot) RegisterBoardAutopilot(*ctx.autopilot);
        return ApplyBoardLaunchOptions(ctx.engine, ctx.options, ctx.firstScene, &ctx.error);
    };
    return module;
}

}  // namespace glintfall
