/*
 * Maps the service settings to JSON, repairs values the services could not use and keeps one
 * configuration in the engine. The Install overload without a configuration reads the resource and
 * passes the result, or a fallback without advertising, to the other overload, which validates and
 * stores it. Current reads that stored object from anywhere.
 */
#include "services/services_configuration.h"

#include <algorithm>
#include <memory>

#include "core/file_utils.h"
#include "engine/core/engine.h"
#include "engine/json/json_fields.h"
#include "engine/util/log.h"

namespace glintfall {

void StoreListing::Reflect(gf::json::Fields& f) {
    f("storeId", storeId);
    f("price", price);
    f("titleKey", titleKey);
}

// These strings are the member names in the resource, so renaming one cuts off existing files from
// the field.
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
    f("houseSchedule", houseSchedule);
    f("storePageUrl", storePageUrl);
    f("privacyPolicyUrl", privacyPolicyUrl);
    f("rateOncePer", rateOncePer);
    f("storeListings", storeListings);
}

const ServicesConfiguration& ServicesConfiguration::Current() {
    // A static object, so the returned reference stays valid when there is no engine or nothing is
    // installed.
    static const ServicesConfiguration defaults;
    gf::Engine* engine = gf::Engine::Instance();
    const ServicesConfiguration* installed = engine ? engine->Service<ServicesConfiguration>() : nullptr;
    return installed ? *installed : defaults;
}

ServicesConfiguration& ServicesConfiguration::Install(gf::Engine& engine, ServicesConfiguration config) {
    HouseSchedule& schedule = config.houseSchedule;
    // The rows refer to the vectors inside config, so clearing a list below changes the
    // configuration itself. This has to happen before config is moved into the engine.
    const struct {
        const char* name;
        std::vector<std::string>& list;
        std::vector<std::string> allowed;
    } lists[] = {{"adLoads", schedule.adLoads, {"ok", "fail"}},
                 {"payingAds", schedule.payingAds, {"end", "early"}},
                 {"videos", schedule.videos, {"finished", "skipped", "failed"}}};
    // One unknown word switches off the whole list: adLoads of "ok", "later" ends up empty, not as
    // "ok" alone.
    for (const auto& l : lists) {
        const std::string unknown = HouseSchedule::Unknown(l.list, l.allowed);
        if (unknown.empty()) continue;
        gf::Log::Warning(std::string(kResourcePath) + ": houseSchedule." + l.name + " holds " + unknown +
                         ", not an outcome; that schedule is off");
        l.list.clear();
    }
    // Out-of-range rates are corrected without a warning; 1.5 becomes 1.
    schedule.failureRate = std::clamp(schedule.failureRate, 0.0f, 1.0f);
    // The rating request comes on every n-th start, so n has to be at least 1; 0 or -3 becomes 1.
    if (config.rateOncePer < 1) {
        gf::Log::Warning(std::string(kResourcePath) + ": rateOncePer below 1, 1 used");
        config.rateOncePer = 1;
    }
    // An installed configuration is overwritten in place, so references handed out by Current stay
    // valid and show the new values.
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
        // Only the two advertising providers differ from the defaults; the local store, for
        // example, stays on.
        ServicesConfiguration fallback;
        fallback.adProvider = "none";
        fallback.rewardedVideoProvider = "none";
        return Install(engine, std::move(fallback));
    }
    return Install(engine, std::move(*loaded));
}

}  // namespace glintfall
