#include "economy/economy_module.h"

#include <memory>

#include "economy/local_store_service.h"
#include "economy/shop_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "services/services_configuration.h"

namespace glintfall {

namespace {

void InstallStore(gf::Engine& engine) {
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
            BuildRewardedAdButton(scene.Root(i));
            return;
        }
    }
}

}  // namespace

Module EconomyModule() {
    Module module;
    module.name = "economy";
    module.install = [](ModuleContext& ctx) {
        InstallStore(ctx.engine);
        gf::Resources* resources = ctx.engine.Service<gf::Resources>();
        if (!resources)
            resources = &ctx.engine.AddService(std::make_unique<gf::Resources>(), gf::Resources::kServiceOrder);
        RegisterShopPopupTemplates(resources->Prefabs());
        ctx.engine.world().onSceneBuilt.AddListener(
            [](const std::string& name, gf::Scene& scene) { DressMap(name, scene); });
        return true;
    };
    return module;
}

}  // namespace glintfall
