// The market and box popups' templates, beside their classes.

#include "core/animated_button.h"
#include "core/scene_transition.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/resources/prefab_registry.h"
#include "forge/box.h"
#include "forge/external_timer.h"
#include "forge/forge_popup_templates.h"
#include "forge/idle_zone_scene.h"
#include "forge/journeyman.h"
#include "forge/journeyman_popup.h"
#include "forge/market_popup.h"
#include "core/ui/popup_kit.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

// One row of the shop. `type` counts within its own family, so 0 occurs twice: once among the
// board boosters and once among the time boosters, with `time` telling them apart.
struct MarketItem {
    const char* name;
    const char* picture;
    const char* labelKey;
    bool time;
    int type;
};

// The order is a contract: the row number selects the popup's slot and is the index sent to
// OnBoosterButtonPressed, which takes 0 to 3 as board boosters and 4 to 6 as time boosters.
// Reordering rows means changing the slots and that handler together.
constexpr MarketItem kMarketItems[] = {
    {"HorizontalBomb", "Game/HorizontalBomb", "HorizontalBomb", false, 0},
    {"VerticalBomb", "Game/VerticalBomb", "VerticalBomb", false, 1},
    {"Dynamite", "Game/Dynamite", "Dynamite", false, 2},
    {"ColorBomb", "Game/ColorBomb", "ColorBomb", false, 3},
    {"TimeBooster1", "UI/TimeBooster1", "timeBooster1", true, 0},
    {"TimeBooster5", "UI/TimeBooster5", "timeBooster5", true, 1},
    {"TimeBooster10", "UI/TimeBooster10", "timeBooster10", true, 2},
};

// Assembles the window under `root`. The popup component is added before the buttons because their
// callbacks hold a reference to it and its fields receive the finished buttons.
void BuildMarketPopup(gf::GameObject& root) {
    const gf::Vec2 size{640, 960};
    kit::Frame(root, "MarketK", size);
    MarketPopup& popup = root.AddComponent<MarketPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    ui::AddLabel(root, "BoardBoosters", "MarketBoostersK", {0, 300}, {560, 44}, kit::kInk);
    ui::AddLabel(root, "TimeBoosters", "MarketTimeBoostersK", {0, -70}, {560, 44}, kit::kInk);
    // Addresses of the popup's fields in the same order as kMarketItems; the end of each pass
    // stores the new button in field `i`.
    gf::WeakRef<MarketBoosterButton>* slots[] = {&popup.buyBooster1Button,     &popup.buyBooster2Button,
                                                 &popup.buyBooster3Button,     &popup.buyBooster4Button,
                                                 &popup.buyTimeBooster1Button, &popup.buyTimeBooster5Button,
                                                 &popup.buyTimeBooster10Button};
    for (int i = 0; i < 7; ++i) {
        const MarketItem& item = kMarketItems[i];
        const bool time = item.time;
        // Board rows fill two columns from the top, time rows form a single line. Row 3 gives
        // column 1 and row 1, so it sits at (140, 60); row 5 gives column 1 of the time line, so
        // it sits at (0, -200).
        const int column = time ? i - 4 : i % 2;
        const int row = time ? 0 : i / 2;
        const gf::Vec2 position = time ? gf::Vec2{-200.0f + 200.0f * static_cast<float>(column), -200}
                                       : gf::Vec2{-140.0f + 280.0f * static_cast<float>(column), 200.0f - 140.0f * static_cast<float>(row)};
        const gf::Vec2 buttonSize = time ? gf::Vec2{186, 200} : gf::Vec2{266, 126};
        // `i` is captured by value so that each button keeps its own index after the loop has
        // moved on.
        AnimatedButton& button = kit::AddActionButton(root, item.name, "UI/Panel", position, buttonSize, {}, &popup,
                                                      [&popup, i] { popup.OnBoosterButtonPressed(i); });
        MarketBoosterButton& shop = button.gameObject().AddComponent<MarketBoosterButton>();
        // The flag decides which of the two type fields is meaningful; the next statement fills
        // just that one and leaves the other at its default.
        shop.timeBooster = time;
        (time ? shop.timeBoosterType : shop.boosterType) = item.type;
        if (time) {
            // Pictures laid over the button take no raycasts, leaving the press to the button
            // beneath.
            ui::AddImage(button.gameObject(), "Icon", item.picture, {0, 30}, {100, 100}).raycastTarget = false;
            ui::AddLabel(button.gameObject(), "Name", item.labelKey, {0, -48}, {176, 40},
                         ui::TextStyle{22, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
        } else {
            ui::AddImage(button.gameObject(), "Icon", item.picture, {-82, 0}, {96, 96}).raycastTarget = false;
            ui::AddLabel(button.gameObject(), "Name", item.labelKey, {44, 22}, {170, 40},
                         ui::TextStyle{22, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
        }
        gf::Image& badge = ui::AddImage(button.gameObject(), "CountBadge", "UI/PanelDark",
                                        time ? gf::Vec2{58, 70} : gf::Vec2{44, -26}, {84, 44});
        badge.raycastTarget = false;
        // The zero is a starting text; MarketBoosterButton::UpdateAmount replaces it through this
        // reference once the popup reads the counts.
        shop.amountText = &ui::AddText(badge.gameObject(), "Count", "0", {0, 0}, {80, 40},
                                       {26, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
        *slots[i] = &shop;
    }
    ui::AddImage(root, "Trader", "Forge/Trader", {0, -350}, {170, 170}).raycastTarget = false;
}

// Makes one large button of the box window with picture, caption and a pointing hand. It returns
// the button so that the caller can attach markers or a scene target and store it in the popup.
AnimatedButton& HubButton(gf::GameObject& root, BoxPopup& popup, const std::string& name, const char* labelKey,
                          const char* picture, gf::Vec2 position, std::function<void()> action) {
    AnimatedButton& button = kit::AddActionButton(root, name, "UI/Panel", position, {260, 230}, {}, &popup, std::move(action));
    ui::AddImage(button.gameObject(), "Icon", picture, {0, 26}, {130, 130}).raycastTarget = false;
    ui::AddLabel(button.gameObject(), "Label", labelKey, {0, -82}, {250, 44},
                 ui::TextStyle{28, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    // Callers look this child up by the name "Hand", so renaming it here would break their
    // tutorial references.
    gf::Image& hand = ui::AddImage(button.gameObject(), "Hand", "UI/Hand", {90, -70}, {90, 90});
    hand.raycastTarget = false;
    // Built hidden, so no hand points at a button until something activates it.
    hand.gameObject().SetActive(false);
    return button;
}

// Arranges four hub buttons in a square, at x -140 and 140 and y 150 and -110, with the spins
// counter below. Buttons and indicators that must be reachable later are stored in the popup's
// fields as they are made.
void BuildBoxPopup(gf::GameObject& root) {
    const gf::Vec2 size{640, 840};
    kit::Frame(root, "BoxK", size);
    BoxPopup& popup = root.AddComponent<BoxPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.Close(); });

    AnimatedButton& idle = HubButton(root, popup, "JourneymanButton", "JourneymanK", "UI/Journeyman", {-140, 150},
                                     [&popup] { popup.OpenJorneymanPopup(); });
    popup.toIdle = &idle;
    popup.toIdleTutorialHand = idle.gameObject().FindChild("Hand");
    // A separate child holds the search markers, so the ExternalTimer lives on its own object and
    // not on the button.
    gf::GameObject& markers = idle.gameObject().CreateChild("SearchMarkers");
    ui::Place(markers, {90, 80}, {60, 60});
    ExternalTimer& external = markers.AddComponent<ExternalTimer>();
    // Both markers have the same place and size, so they would cover each other if shown together;
    // the timer component receives both.
    external.onUpdateIndicator = &ui::AddImage(markers, "Searching", "UI/Magnifier", {0, 0}, {60, 60}).gameObject();
    external.onReadyIndicator = &ui::AddImage(markers, "Ready", "Forge/Sign", {0, 0}, {60, 60}).gameObject();
    popup.externalTimer = &external;

    AnimatedButton& mail = HubButton(root, popup, "MailboxButton", "MailboxK", "Forge/Mailbox", {140, 150},
                                     [&popup] { popup.OpenMailboxPopup(); });
    gf::Image& daily = ui::AddImage(mail.gameObject(), "DailyIndicator", "Forge/Sign", {90, 80}, {60, 60});
    daily.raycastTarget = false;
    // Hidden from the start and handed to the popup, which holds the reference needed to show it.
    daily.gameObject().SetActive(false);
    popup.dailyRewardIndicator = &daily.gameObject();

    AnimatedButton& roulette = HubButton(root, popup, "RouletteButton", "RouletteK", "UI/Wheel", {-140, -110},
                                         [&popup] { popup.OpenRoulette(); });
    // The target scene is stored on the button's own object, next to the callback that opens the
    // roulette.
    roulette.gameObject().AddComponent<SceneTransition>().scene = BoxPopup::kRouletteScene;
    popup.toRoulette = &roulette;
    popup.toRouletteTutorialHand = roulette.gameObject().FindChild("Hand");

    AnimatedButton& map = HubButton(root, popup, "MapButton", "MapK", "Forge/MapScroll", {140, -110},
                                    [&popup] { popup.OpenMap(); });
    // Set up like the roulette button, but the scene name comes from IdleZoneScene, so both
    // classes agree on the map's name.
    map.gameObject().AddComponent<SceneTransition>().scene = IdleZoneScene::kMapScene;
    popup.toLvls = &map;
    popup.toLvlsTutorialHand = map.gameObject().FindChild("Hand");

    gf::Image& pill = kit::AddPanel(root, "SpinsPill", {0, -300}, {320, 70}, true);
    // "Spins - 0" is only the initial text; the popup keeps the reference to change it.
    popup.spinsCountText = &ui::AddText(pill.gameObject(), "Spins", "Spins - 0", {0, 0}, {310, 60},
                                        {32, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
}

}  // namespace

// Hands over the builder function together with a name, not a finished object.
gf::Prefab MarketPopupTemplate() { return gf::Prefab{"MarketPopup", BuildMarketPopup}; }
gf::Prefab BoxPopupTemplate() { return gf::Prefab{"BoxPopup", BuildBoxPopup}; }

// Ties each popup's resource path to its template. The paths come from the constants of the
// classes concerned, so a path changed there is followed here; a popup opened by path needs its
// entry registered first.
void RegisterForgePopupTemplates(gf::PrefabRegistry& registry) {
    registry.Register(Journeyman::kPopupPath, JourneymanPopupTemplate());
    registry.Register(JourneymanInfoPopup::kPath, JourneymanInfoPopupTemplate());
    registry.Register(MarketPopup::kPath, MarketPopupTemplate());
    registry.Register(Box::kPath, BoxPopupTemplate());
}

}  // namespace glintfall
