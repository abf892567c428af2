#include "forge/forge_module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "forge/forge_popup_templates.h"
#include "forge/idle_zone_scene.h"

namespace glintfall {

Module ForgeModule() {
    Module module;
    module.name = "forge";
    module.install = [](ModuleContext& ctx) {
        ctx.engine.world().RegisterScene(IdleZoneScene::kSceneName, [](gf::Scene&) { BuildForgeScene(); });
        gf::Resources* resources = ctx.engine.Service<gf::Resources>();
        if (!resources)
            resources = &ctx.engine.AddService(std::make_unique<gf::Resources>(), gf::Resources::kServiceOrder);
        RegisterForgePopupTemplates(resources->Prefabs());
        return true;
    };
    return module;
}

}  // namespace glintfall
