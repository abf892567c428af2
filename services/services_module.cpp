#include "services/services_module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/storage/save_file_store.h"
#include "services/ad_service.h"
#include "services/analytics_service.h"
#include "services/local_analytics_service.h"
#include "services/no_fill_ad_service.h"

namespace glintfall {

Module ServicesModule() {
    Module module;
    module.name = "services";
    module.install = [](ModuleContext& ctx) {
        gf::Engine& engine = ctx.engine;
        if (!engine.Service<IAnalyticsService>()) {
            // The event file goes to the data folder, or where the save files live when none is given.
            std::filesystem::path dir = ctx.dataDir;
            if (dir.empty())
                if (gf::SaveFileStore* saves = engine.Service<gf::SaveFileStore>()) dir = saves->Directory();
            if (!dir.empty()) engine.AddService<IAnalyticsService>(std::make_unique<LocalAnalyticsService>(dir));
        }
        if (!engine.Service<IAdService>()) engine.AddService<IAdService>(std::make_unique<NoFillAdService>());
        return true;
    };
    return module;
}

}  // namespace glintfall
