#include "core/core_module.h"

#include "core/glintfall_game.h"
#include "engine/app/demo_scene.h"

namespace glintfall {

Module CoreModule() {
    Module module;
    module.name = "core";
    module.install = [](ModuleContext& ctx) {
        gf::RegisterDemoScene(ctx.engine, "Glintfall engine demo");
        InstallGlintfall(ctx.engine);
        return true;
    };
    return module;
}

}  // namespace glintfall
