/*
 * Plugs the services into the engine and decorates scenes as they are built. The module's install
 * step sets up analytics, then the configuration, then the providers chosen by it, and registers
 * the popup templates under the paths used to open them. It finally listens for built scenes, and
 * DressScene adds the consent panel to the home scene or the rating controller to the level scene.
 * DressScene reads the configuration through ServicesConfiguration::Current, so the installation
 * must come first.
 */
#include "services/services_module.h"

#include <memory>

#include "core/animated_button.h"
#include "core/level_to_play.h"
#include "core/ui_factory.h"
#include "engine/app/launch_options.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/storage/save_file_store.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"
#include "services/ad_service.h"
#include "services/analytics_service.h"
#include "services/browser_service.h"
#include "services/gdpc.h"
#include "services/house_ad_service.h"
#include "services/house_rewarded_video_service.h"
#include "services/local_analytics_service.h"
#include "services/no_fill_ad_service.h"
#include "services/rate_the_game_controller.h"
#include "services/services_configuration.h"
#include "services/gdpc_popup.h"
#include "services/privacy_policy_popup.h"
#include "services/rating_request_popup.h"
#include "services/transitions_counter.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

// Adds a provider for each service the engine lacks. The checks let a caller, such as a test,
// register its own provider beforehand and keep it.
void InstallProviders(gf::Engine& engine, const ServicesConfiguration& config, bool headless) {
    if (!engine.Service<IAdService>()) {
        if (config.adProvider == "none") {
            engine.AddService<IAdService>(std::make_unique<NoFillAdService>());
        } else {
            // A misspelt provider name does not switch advertising off: anything except "none"
            // ends with the house cards, after a warning.
            if (config.adProvider != "house")
                gf::Log::Warning("services_configuration: unknown adProvider \"" + config.adProvider +
                                 "\", the house cards are used");
            HouseAdService::Settings settings;
            settings.loadSeconds = config.houseLoadSeconds;
            settings.payingCountdown = config.payingAdCountdown;
            settings.interstitialCountdown = config.interstitialCountdown;
            // Only the interstitial unit is listed here; the double, shop, reborn and test units
            // are not.
            settings.interstitialUnits = {config.interstitialUnitId};
            engine.AddService<IAdService>(std::make_unique<HouseAdService>(std::move(settings)));
        }
    }
    // With "none" no service is registered at all, so code that asks the engine for it gets null.
    // This differs from the ads above, where a provider that answers "No fill" takes the place.
    if (!engine.Service<IRewardedVideoService>() && config.rewardedVideoProvider != "none") {
        engine.AddService<IRewardedVideoService>(
            std::make_unique<HouseRewardedVideoService>(config.houseLoadSeconds, config.payingAdCountdown));
    }
    if (!engine.Service<IBrowserService>()) {
        // A headless run gets its own browser service in place of the SDL one.
        if (headless) {
            engine.AddService<IBrowserService>(std::make_unique<HeadlessBrowserService>());
        } else {
            engine.AddService<IBrowserService>(std::make_unique<SdlBrowserService>());
        }
    }
}

// Prefers a root canvas named "Canvas" and settles for the first root with a canvas component.
// Only roots are searched, so a nested canvas is not found; the result is null when no root has
// one.
gf::GameObject* FindCanvas(gf::Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i).Name() == "Canvas" && scene.Root(i).GetComponent<gf::Canvas>()) return &scene.Root(i);
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i).GetComponent<gf::Canvas>()) return &scene.Root(i);
    return nullptr;
}

// A panel over the home screen for a player whose consent to personalised ads was never stored.
void AddConsentPanel(gf::GameObject& canvas) {
    // The component sits on an object of its own, not on the panel, because the panel is
    // deactivated at the end of this function and the component has to stay active.
    gf::GameObject& holder = gf::TheWorld().CreateObject("GDPC");
    GDPC& gdpc = holder.AddComponent<GDPC>();
    gdpc.urlGDPC = ServicesConfiguration::Current().privacyPolicyUrl;
    gf::Image& panel = ui::AddImage(canvas, "GDPCPanel", "UI/PanelDark", {0, -560}, {700, 150});
    panel.preserveAspect = false;
    // The component gets references to the panel and its label, since it cannot find them on its
    // own object.
    gdpc.GDPCObj = &panel.gameObject();
    gdpc.textGDPC = ui::AddLabel(panel.gameObject(), "Text", "PrivacyTextK", {-90, 0}, {480, 130},
                                 ui::TextStyle{20, ui::kCream, gf::TextAnchor::MiddleLeft, false})
                        .gameObject()
                        .GetComponent<gf::Text>();
    const ui::TextStyle buttonStyle{26, ui::kCream, gf::TextAnchor::MiddleCenter, true};
    AnimatedButton& yes =
        ui::AddButton(panel.gameObject(), "YesButton", "UI/ButtonGreen", {260, 30}, {150, 60}, "AcceptK", buttonStyle);
    // The component is both captured and named as the listener's owner; the button lives under the
    // canvas, apart from the component's object.
    yes.onClick.AddListener(&gdpc, [&gdpc] { gdpc.Yes(); });
    AnimatedButton& no =
        ui::AddButton(panel.gameObject(), "NoButton", "UI/ButtonRed", {260, -34}, {150, 60}, "DeclineK", buttonStyle);
    no.onClick.AddListener(&gdpc, [&gdpc] { gdpc.No(); });
    panel.gameObject().SetActive(false);
}

// Runs for every scene the world builds. Scenes with other names get nothing beyond the transition
// counter.
void DressScene(const std::string& name, gf::Scene& scene) {
    // Made with the first scene and kept: it counts changes across the whole run.
    TransitionsCounter::Instance();
    if (name == kHomeSceneName) {
        // The home scene asks for consent and starts advertising itself; the panel is the fallback.
        if (gf::GameObject* canvas = FindCanvas(scene)) AddConsentPanel(*canvas);
    } else if (name == "LevelScene") {
        gf::GameObject& holder = gf::TheWorld().CreateObject("RateTheGame");
        // The value was raised to at least 1 when the configuration was installed.
        holder.AddComponent<RateTheGameController>().oncePer = ServicesConfiguration::Current().rateOncePer;
    }
}

}  // namespace

Module ServicesModule() {
    Module module;
    module.name = "services";
    module.install = [](ModuleContext& ctx) {
        gf::Engine& engine = ctx.engine;
        if (!engine.Service<IAnalyticsService>()) {
            // The event file goes to the data folder, or where the save files live when none is given.
            std::filesystem::path dir = ctx.dataDir;
            // If there is no data folder and no save store either, dir stays empty and no
            // analytics service is added.
            if (dir.empty())
                if (gf::SaveFileStore* saves = engine.Service<gf::SaveFileStore>()) dir = saves->Directory();
            if (!dir.empty()) engine.AddService<IAnalyticsService>(std::make_unique<LocalAnalyticsService>(dir));
        }
        // InstallProviders needs the validated settings, so this comes before it.
        const ServicesConfiguration& config = ServicesConfiguration::Install(ctx.engine);
        InstallProviders(ctx.engine, config, ctx.options.headless);
        gf::Resources* resources = &ctx.engine.GetOrAdd<gf::Resources>();
        // The key must equal the path that Open passes to the scene, or the popup is not found.
        resources->Prefabs().Register(GDPCPopup::kPath, GDPCPopup::Template());
        resources->Prefabs().Register(RatingRequestPopup::kPath, RatingRequestPopup::Template());
        resources->Prefabs().Register(PrivacyPolicyPopup::kPath, PrivacyPolicyPopup::Template());
        // The listener captures nothing, so it depends on no object from this installation.
        ctx.engine.world().onSceneBuilt.AddListener(
            [](const std::string& name, gf::Scene& scene) { DressScene(name, scene); });
        return true;
    };
    return module;
}

}  // namespace glintfall
