/*
 * Describes the map to the program as a module whose install step registers the scene and its
 * popups.
 */
#include "map/map_module.h"

#include "map/map_scene_builder.h"

namespace glintfall {

Module MapModule() {
    Module module;
    module.name = "map";
    module.install = [](ModuleContext& ctx) {
        RegisterMapScene(ctx.engine);
        return true;
    };
    return module;
}

}  // namespace glintfall
