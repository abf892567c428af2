/*
 * Loads the service settings and keeps one copy of them as an engine service. The Reflect methods
 * tie each JSON name to a member, the one-argument Install reads the resource and passes the
 * result to the two-argument one, and Current gives readers that copy. Code that asks before
 * installation, or with no engine at all, gets the built-in defaults.
 */
#include "services/services_configuration.h"

#include <memory>

#include "core/file_utils.h"
#include "engine/core/engine.h"
#include "engine/json/json_fields.h"
#include "engine/util/log.h"

namespace glintfall {

// The strings are the names in the JSON resource, so renaming one breaks existing files while
// renaming the member does not.
void StoreListing::Reflect(gf::json::Fields& f) {
    f("storeId", storeId);
    f("price", price);
    f("titleKey", titleKey);
}

void ServicesConfiguration::Reflect(gf::json::Fields& f) {
    f("adProvider", adProvider);
    f("rewardedVideoProvider", rewardedVideoProvider);
    f("storeProvider", storeProvider);
    f("adsApplicationId", adsApplicationId);
    f("interstitialUnitId", interstitialUnitId);
    f("doubleUnitId", doubleUnitId);
    f("shopUnitId", shopUnitId);
    f("rebornUnitId", rebornUnitId);
    f("testUnitId", testUnitId);
    f("testDeviceId", testDeviceId);
    f("isTesting", isTesting);
    f("bonusMoneyValue", bonusMoneyValue);
    f("payingAdCountdown", payingAdCountdown);
    f("interstitialCountdown", interstitialCountdown);
    f("houseLoadSeconds", houseLoadSeconds);
    f("storePageUrl", storePageUrl);
    f("privacyPolicyUrl", privacyPolicyUrl);
    f("rateOncePer", rateOncePer);
    f("storeListings", storeListings);
}

const ServicesConfiguration& ServicesConfiguration::Current() {
    static const ServicesConfiguration defaults;
    gf::Engine* engine = gf::Engine::Instance();
    const ServicesConfiguration* installed = engine ? engine->Service<ServicesConfiguration>() : nullptr;
    return installed ? *installed : defaults;
}

ServicesConfiguration& ServicesConfiguration::Install(gf::Engine& engine, ServicesConfiguration config) {
    // A zero or negative interval is raised to 1, which means an invitation at every counted
    // start.
    if (config.rateOncePer < 1) {
        gf::Log::Warning(std::string(kResourcePath) + ": rateOncePer below 1, 1 used");
        config.rateOncePer = 1;
    }
    // Assigning into the existing object keeps references handed out earlier valid, and they see
    // the new values.
    if (ServicesConfiguration* existing = engine.Service<ServicesConfiguration>()) {
        *existing = std::move(config);
        return *existing;
    }
    return engine.AddService(std::make_unique<ServicesConfiguration>(std::move(config)));
}

ServicesConfiguration& ServicesConfiguration::Install(gf::Engine& engine) {
    gf::JsonReader reader;
    JsonLoad<ServicesConfiguration> loaded = FileUtils::LoadJsonFile<ServicesConfiguration>(reader, kResourcePath);
    if (!loaded) {
        // Without its settings the build has no ad network to speak of: nothing is shown.
        gf::Log::Warning(loaded.error + " (no advertising; the other service settings are built in)");
        // Only the two advertising providers differ from the defaults here; the store provider,
        // for example, stays "local".
        ServicesConfiguration fallback;
        fallback.adProvider = "none";
        fallback.rewardedVideoProvider = "none";
        return Install(engine, std::move(fallback));
    }
    return Install(engine, std::move(*loaded));
}

}  // namespace glintfall
