#pragma once

#include <string>
#include <vector>

namespace gf {
class Engine;
namespace json {
class Fields;
}
}  // namespace gf

namespace glintfall {

// The price and title the local store shows for one catalogue product.
struct StoreListing {
    std::string storeId;
    std::string price;     // as the store would show it, e.g. "€0.99"
    std::string titleKey;  // translation key of the product's title; "{0}" in it takes the coins

    void Reflect(gf::json::Fields& f);
};

// Which providers serve advertising, video rewards and purchases, their identifiers, the links the
// game opens and the rhythm of the rating request. Read from the resource "services_configuration".
struct ServicesConfiguration {
    // "house": the game's own full-screen cards; "none": no fill, nothing is ever shown.
    std::string adProvider = "house";
    std::string rewardedVideoProvider = "house";
    // "local": the test store of this build; "none": purchasing is unavailable.
    std::string storeProvider = "local";

    std::string adsApplicationId = "glintfall-app";
    std::string interstitialUnitId = "glintfall-interstitial";
    std::string doubleUnitId = "glintfall-double-reward";
    std::string shopUnitId = "glintfall-shop-reward";
    std::string rebornUnitId = "glintfall-reborn";
    std::string testUnitId = "glintfall-test-interstitial";
    std::string testDeviceId = "glintfall-test-device";
    bool isTesting = false;
    int bonusMoneyValue = 50;

    // Seconds before a house card can be closed.
    float payingAdCountdown = 5.0f;
    float interstitialCountdown = 3.0f;
    // Seconds a house placement takes to "load", as a network would.
    float houseLoadSeconds = 0.5f;

    // Where a player rates the game: the software centre's page of the installed game (GNOME Software
    // and KDE Discover open appstream links and take ratings and reviews there).
    std::string storePageUrl = "appstream://io.github.glintfall.Glintfall";
    // Empty: the privacy text shipped with the game opens in the game; a web link opens in the browser.
    std::string privacyPolicyUrl;
    int rateOncePer = 5;

    std::vector<StoreListing> storeListings;

    void Reflect(gf::json::Fields& f);

    // The configuration installed in the running engine, or the defaults when none is.
    static const ServicesConfiguration& Current();
    // Reads the resource; when it is missing or broken, logs it and installs the defaults without
    // advertising. Returns what it installed.
    static ServicesConfiguration& Install(gf::Engine& engine);
    static ServicesConfiguration& Install(gf::Engine& engine, ServicesConfiguration config);

    static constexpr const char* kResourcePath = "services_configuration";
};

}  // namespace glintfall
