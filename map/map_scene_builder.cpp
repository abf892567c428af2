/*
 * Builds the whole level map in code when the scene loads: the order catalog is read, Plan turns
 * it into positions and a total height, and the scroll view, the bands, the buttons, the bars and
 * the managers are made from those. Positions are planned from the bottom of the content upward,
 * then made local to the band that holds each button, so that MapCulling can switch whole bands
 * off. Objects are linked by direct references as they are made, and the order manager and the
 * scene controller stay inactive until their links are set.
 */
#include "map/map_scene_builder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/animated_button.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/scene_transition.h"
#include "core/set_fps.h"
#include "core/shared_objects.h"
#include "core/sound_manager.h"
#include "core/text_keys.h"
#include "core/transition.h"
#include "economy/economy_templates.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/resources/asset_locator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/util/log.h"
#include "map/bottom_bar_controller.h"
#include "map/flying_coin.h"
#include "map/level_button.h"
#include "map/level_scene.h"
#include "map/map_culling.h"
#include "map/map_keys.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "core/story_dialog.h"
#include "map/show_order_popup.h"
#include "map/story_popup.h"
#include "map/town_upgrade_popup.h"
#include "map/map_ui.h"
#include "map/order_button_stars.h"
#include "map/order_manager.h"
#include "map/order_timer.h"
#include "map/start_order_button.h"
#include "map/story_manager.h"
#include "map/unlock_all_levels.h"
#include "map/upgrade_town.h"

namespace glintfall {

namespace {

using gf::Vec2;
namespace L = map_layout;

// Picked by height in AddMapBands, so the order here runs from the bottom of the map to the top.
const char* const kBackgrounds[] = {"Map/Fields", "Map/Village", "Map/Town", "Map/Capital"};

struct Placement {
    enum class Kind { Level, Order, Town } kind;
    // A level number, an order number or a town's buttonNumber, depending on kind.
    int number = 0;
    Vec2 at;  // from the content's bottom-centre
};

// Where every button stands: the first order at the bottom, each order's levels climbing beside it,
// a town upgrade between the orders it separates.
std::vector<Placement> Plan(const OrderCatalog& catalog, float& height) {
    std::vector<Placement> plan;
    float y = L::kBottomRoom;
    for (size_t k = 0; k < catalog.orders.size(); ++k) {
        const OrderConfig& order = catalog.orders[k];
        // Orders alternate sides, the first on the right. With side 1 the order stands at x 190
        // and its first three levels at -150, -75 and 0, so the levels climb from the far side
        // toward the middle; the next order mirrors this.
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        const float start = y;
        for (size_t i = 0; i < order.levelButtons.size(); ++i) {
            const float x = -side * (150.0f - 75.0f * static_cast<float>(i));
            plan.push_back({Placement::Kind::Level, order.levelButtons[i], {x, y + 40.0f}});
            y += L::kLevelStep;
        }
        // y is already one step past the last level, so a step is taken back. Three levels give
        // (start + start + 2 steps) / 2 + 40, which is the height of the second level, and the
        // order stands beside it.
        const float middle = (start + y - L::kLevelStep) * 0.5f + 40.0f;
        plan.push_back({Placement::Kind::Order, order.orderNumber, {side * 190.0f, middle}});
        y += L::kOrderRoom;
        if (order.upgradeTown != 0) {
            plan.push_back({Placement::Kind::Town, order.upgradeTown, {0.0f, y + 60.0f}});
            y += L::kTownRoom;
        }
    }
    const float raw = y + L::kTopRoom;
    // Rounded up to whole stretches, since AddMapBands divides the height by kStretch and drops
    // any remainder. Content of 6.3 stretches becomes 7 bands, with the spare room at the top.
    height = std::ceil(raw / L::kStretch) * L::kStretch;
    return plan;
}

// LevelScene::ScrollToNextOrder adds up the anchored heights from an order button through its
// parents to the content. That sum is the button's height on the map only while buttons and bands
// are both measured from their parent's bottom edge.
gf::RectTransform& Stand(gf::GameObject& object, Vec2 position, Vec2 size) {
    // Anchored on the stretch's bottom edge, so the anchored y is the height above it.
    gf::RectTransform& rect = ui::Place(object, position, size, {0.5f, 0.0f});
    return rect;
}

gf::GameObject& AddShine(gf::GameObject& parent, Vec2 size) {
    gf::Image& shine = map_ui::AddPicture(parent, "Shine", "Map/Shine", {0, 0}, size);
    gf::Animator& pulse = shine.gameObject().AddComponent<gf::Animator>();
    pulse.AddState("Pulse", gf::AnimClips::Pulse(1.12f, 1.2f), true);
    pulse.SetDefaultState("Pulse");
    shine.gameObject().SetAsFirstSibling();
    // Starts switched off. The owner keeps the returned object and switches it on when needed, as
    // LevelButton::UnLockOrderLevel does for a level without stars.
    shine.gameObject().SetActive(false);
    return shine.gameObject();
}

LevelButton& BuildLevelButton(gf::GameObject& stretch, int number, Vec2 at) {
    AnimatedButton& button = ui::AddButton(stretch, "Level" + std::to_string(number), "Map/LevelMetal", {0, 0},
                                           {118, 118});
    // Replaces the position AddButton was given: at is local to the band, measured from its bottom
    // edge.
    Stand(button.gameObject(), at, {118, 118});
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    LevelButton& level = object.AddComponent<LevelButton>();
    // LevelButton::Start finds the level file and the saved stars by this number, so it has to be
    // set while building.
    level.numLevel = number;
    // Indexed by the level's machine family in LevelButton::Start: 0 is metal, 1 wood, 2 jewelry.
    // Reordering the list would put the wrong picture on the levels.
    level.buttonIcons = {gf::Sprite("Map/LevelMetal"), gf::Sprite("Map/LevelWood"), gf::Sprite("Map/LevelJewelry")};
    level.yellowStarSprite = gf::Sprite("UI/Star");
    level.greyStarSprite = gf::Sprite("UI/StarEmpty");
    level.buttonImage = object.GetComponent<gf::Image>();
    // The glow is 170 wide against the button's 118, so it reaches 26 units past each edge.
    level.shineAnimation = &AddShine(object, {170, 170});
    level.numLevelText = &ui::AddText(object, "Number", std::to_string(number), {0, 4}, {100, 60},
                                      ui::TextStyle{40, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    const float xs[] = {-36, 0, 36};
    const float ys[] = {-56, -64, -56};
    gf::WeakRef<gf::GameObject>* stars[] = {&level.star1, &level.star2, &level.star3};
    for (int i = 0; i < 3; ++i) {
        // Built empty and visible. LevelButton::Start redraws them only for one to three stars, so
        // an open level without stars keeps these pictures, while a locked one has them hidden.
        // The middle star hangs 8 units lower than its neighbours.
        gf::Image& star = map_ui::AddPicture(object, "Star" + std::to_string(i + 1), "UI/StarEmpty", {xs[i], ys[i]},
                                             {40, 40});
        *stars[i] = &star.gameObject();
    }
    // The level component sits on the button's own object, so the captured reference is good for
    // as long as the button is there to be tapped.
    button.onClick.AddListener(&level, [&level] { level.OnButtonPressed(); });
    return level;
}

StartOrderButton& BuildOrderButton(gf::GameObject& stretch, const OrderConfig& config, Vec2 at) {
    AnimatedButton& button = ui::AddButton(stretch, "Order" + std::to_string(config.orderNumber), "Map/OrderButton",
                                           {0, 0}, {176, 176});
    Stand(button.gameObject(), at, {176, 176});
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    StartOrderButton& order = object.AddComponent<StartOrderButton>();
    order.Configure(config);
    order.universalImage = gf::Sprite("Map/OrderButton");
    order.universalGreyImage = gf::Sprite("Map/OrderButtonGrey");
    order.buttonImage = object.GetComponent<gf::Image>();
    order.shine = &AddShine(object, {250, 250});
    order.iconImage = &map_ui::AddPicture(object, "Icon", std::string("Orders/") + OrderTypeName(config.orderType),
                                          {0, 8}, {104, 104});
    gf::Image& badge = map_ui::AddPicture(object, "Badge", "UI/ButtonRound", {58, 62}, {54, 54});
    order.numberText = &ui::AddText(badge.gameObject(), "Number", std::to_string(config.orderNumber), {0, 2}, {50, 40},
                                    ui::TextStyle{26, ui::kCream, gf::TextAnchor::MiddleCenter, true});

    gf::GameObject& panel = object.CreateChild("Stars");
    ui::Place(panel, {0, -78}, {150, 50});
    OrderButtonStars& stars = panel.AddComponent<OrderButtonStars>();
    stars.yellowStarSprites = gf::Sprite("UI/Star");
    gf::WeakRef<gf::Image>* slots[] = {&stars.firstStar, &stars.secondStar, &stars.thirdStar};
    for (int i = 0; i < 3; ++i)
        *slots[i] = &map_ui::AddPicture(panel, "Star" + std::to_string(i + 1), "UI/StarEmpty",
                                        {-44.0f + 44.0f * static_cast<float>(i), i == 1 ? -4.0f : 0.0f}, {44, 44});
    order.starsPanel = &panel;

    gf::GameObject& timerHolder = object.CreateChild("Timer");
    ui::Place(timerHolder, {0, -84}, {200, 60});
    // The timer component goes on the holder, not on the plaque. The plaque is what gets switched
    // off while there is no countdown to show, and the component must not be switched off along
    // with it.
    OrderTimer& timer = timerHolder.AddComponent<OrderTimer>();
    gf::Image& plaque = map_ui::AddPanel(timerHolder, "Countdown", {0, 0}, {200, 60}, true);
    plaque.raycastTarget = true;
    // The plaque takes touches and has a button of its own, so a tap on the countdown goes to
    // OnTimerPressed, apart from the OnShowOrder tap of the order button it hangs on.
    AnimatedButton& tap = plaque.gameObject().AddComponent<AnimatedButton>();
    ui::AddPressAnimation(plaque.gameObject());
    map_ui::AddPicture(plaque.gameObject(), "Hourglass", "UI/TimeBooster1", {-76, 0}, {44, 44});
    timer.timerText = &ui::AddText(plaque.gameObject(), "Text", "0m 00s", {18, 0}, {150, 48},
                                   ui::TextStyle{28, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    timer.normalColor = ui::kCream;
    timer.importantColor = gf::Color::Hex(0xff7a1a);
    timer.sImportantStyle = 60;
    timer.timerObject = &plaque.gameObject();
    plaque.gameObject().SetActive(false);
    tap.onClick.AddListener(&timer, [&timer] { timer.OnTimerPressed(); });
    order.timer = &timer;
    button.onClick.AddListener(&order, [&order] { order.OnShowOrder(); });
    return order;
}

UpgradeTown& BuildTownButton(gf::GameObject& stretch, const TownUpgradeConfig& config, Vec2 at) {
    AnimatedButton& button = ui::AddButton(stretch, "Town" + std::to_string(config.buttonNumber), "Map/TownButton",
                                           {0, 0}, {200, 200});
    Stand(button.gameObject(), at, {200, 200});
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    UpgradeTown& town = object.AddComponent<UpgradeTown>();
    town.buttonNumber = config.buttonNumber;
    town.upgradePrice = config.upgradePrice;
    town.activeButtonSprite = gf::Sprite("Map/TownButton");
    town.buttonImage = object.GetComponent<gf::Image>();
    gf::Image& smoke = map_ui::AddPicture(object, "Smoke", "Map/Smoke", {44, 112}, {90, 90});
    gf::Animator& drift = smoke.gameObject().AddComponent<gf::Animator>();
    drift.AddState("Drift", gf::AnimClips::Pulse(1.25f, 1.6f), true);
    drift.SetDefaultState("Drift");
    // The smoke waits switched off and the town component gets the reference to it; the hand below
    // is handed over still switched on.
    smoke.gameObject().SetActive(false);
    town.smoke = &smoke.gameObject();
    gf::Image& hand = map_ui::AddPicture(object, "Hand", "UI/Hand", {70, -70}, {100, 100});
    hand.transform().SetLocalRotation(20.0f);
    gf::Animator& bob = hand.gameObject().AddComponent<gf::Animator>();
    bob.AddState("Pulse", gf::AnimClips::Pulse(1.1f, 0.9f), true);
    bob.SetDefaultState("Pulse");
    town.hand = &hand.gameObject();
    const char* stages[] = {"FamilyHome", "Village", "Town", "Capital"};
    // Keeps the index inside the four captions: button 2 reads "Town", and a catalog number such
    // as 5 falls back to the last one, "Capital".
    const int stage = std::clamp(config.buttonNumber, 0, 3);
    gf::Image& ribbon = map_ui::AddPanel(object, "Caption", {0, -112}, {220, 50}, true);
    ui::AddLabel(ribbon.gameObject(), "Label", stages[stage], {0, 0}, {210, 44},
                 ui::TextStyle{26, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    button.onClick.AddListener(&town, [&town] { town.OnUpgradeTown(); });
    return town;
}

// Three stepping stones between two buttons.
void AddPath(std::vector<gf::GameObject*>& stretches, Vec2 from, Vec2 to) {
    // The stones stand at a quarter, a half and three quarters of the way, leaving both ends free
    // for the buttons. From (-150, 100) to (-75, 300) they land at (-131.25, 150), (-112.5, 200)
    // and (-93.75, 250).
    for (int i = 1; i <= 3; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        const Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        // Each stone is placed in the band that contains it, not in the band of either button, so
        // a path across a band edge is split between two bands and each part is culled with its
        // own surroundings.
        const int band = std::clamp(static_cast<int>(p.y / L::kStretch), 0, static_cast<int>(stretches.size()) - 1);
        gf::Image& dot = map_ui::AddPicture(*stretches[static_cast<size_t>(band)], "Path", "Map/PathDot",
                                            {p.x, p.y - static_cast<float>(band) * L::kStretch}, {30, 30},
                                            {0.5f, 0.0f});
        dot.color.a = 0.85f;
    }
}

gf::GameObject& BuildTopBar(gf::GameObject& canvas, LevelScene& scene) {
    // The name is part of the path "Canvas/TopBar/BuyCoinsBar" that the flying coins look up when
    // tapped; after a rename they would no longer find the bar and would stay where they are.
    gf::GameObject& bar = canvas.CreateChild("TopBar");
    ui::PinToEdge(bar, ui::Edge::Top, 150.0f);
    gf::Image& panel = bar.AddComponent<gf::Image>();
    panel.SetSprite("Game/TopBar");
    // The panel catches touches between its buttons, so that they do not reach the map scrolling
    // underneath.
    panel.raycastTarget = true;
    BuildBuyCoinsBar(bar, &scene, {-190, -4});
    BuildBuyLivesBar(bar, &scene, {110, -4});
    AnimatedButton& settings = ui::AddButton(bar, "SettingsButton", "UI/Settings", {300, -4}, {84, 84});
    ui::AddClickSound(settings);
    settings.onClick.AddListener(&scene, [&scene] { scene.OpenPopup("Popups/SettingsPopup", true); });
#if GLINTFALL_DEVELOPER_CONTROLS
    // Two unmarked corners of the bar: three quick taps unlock every order, or pay 15 000 coins.
    UnlockAllLevels& cheats = bar.AddComponent<UnlockAllLevels>();
    // #if takes an undefined GLINTFALL_DEVELOPER_CONTROLS as 0, so a build that does not define it
    // has neither these buttons nor the component behind them.
    AnimatedButton& unlock = ui::AddButton(bar, "DevUnlockAll", {}, {-330, -60}, {60, 60});
    AnimatedButton& gold = ui::AddButton(bar, "DevGold", {}, {-330, 40}, {60, 60});
    for (AnimatedButton* b : {&unlock, &gold})
        if (gf::Image* i = b->gameObject().GetComponent<gf::Image>()) i->color.a = 0.0f;
    unlock.onClick.AddListener(&cheats, [&cheats] { cheats.OnUnlock(); });
    gold.onClick.AddListener(&cheats, [&cheats] { cheats.OnGold(); });
#endif
    return bar;
}

// Leaves the map for another scene through a black transition. A scene the world does not have is
// only logged, and the player stays on the map.
void GoTo(const char* sceneName) {
    if (!gf::TheWorld().HasScene(sceneName)) {
        gf::Log::Warning(std::string("Scene \"") + sceneName + "\" is not in this build");
        return;
    }
    Transition::LoadLevel(sceneName, 1.0f, gf::Color::Black());
}

void BuildBottomBar(gf::GameObject& canvas, LevelScene& scene) {
    // Two nested objects: the holder stays in place and carries the controller and the arrow,
    // while the inner "Bar" is the part that moves. The arrow is a child of the holder so that it
    // does not go away with the folded bar and can bring it back.
    gf::GameObject& holder = canvas.CreateChild("BottomBar");
    ui::PinToEdge(holder, ui::Edge::Bottom, 150.0f);
    BottomBarController& controller = holder.AddComponent<BottomBarController>();
    gf::GameObject& bar = holder.CreateChild("Bar");
    gf::RectTransform& barRect = ui::PinToEdge(bar, ui::Edge::Bottom, 150.0f);
    gf::Image& back = bar.AddComponent<gf::Image>();
    back.SetSprite("Map/BottomBar");
    back.raycastTarget = true;
    // Home, the forge, a free slot the rewarded video fills when the game has one, and the coin shop:
    // the bar is the only strip the scrolling map never passes under.
    AnimatedButton& home = ui::AddButton(bar, "HomeButton", "UI/ButtonRound", {-265, 60}, {110, 110});
    map_ui::AddPicture(home.gameObject(), "Icon", "UI/Back", {0, 0}, {70, 70});
    ui::AddClickSound(home);
    home.onClick.AddListener(&scene, [] { GoTo("HomeScene"); });
    AnimatedButton& forge = ui::AddButton(bar, "ForgeButton", "UI/ButtonGreen", {-70, 60}, {240, 100}, "ForgeK",
                                          ui::TextStyle{40, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    ui::AddClickSound(forge);
    SceneTransition& toForge = forge.gameObject().AddComponent<SceneTransition>();
    toForge.scene = "ForgeScene";
    // toForge is a component on the forge button itself, so capturing it by reference is sound as
    // long as the button can be tapped. The scene name is read from it at the tap, which keeps the
    // check and the transition on the same scene.
    forge.onClick.AddListener(&scene, [&toForge] {
        if (gf::TheWorld().HasScene(toForge.scene)) toForge.PerformTransition();
        else gf::Log::Warning("Scene \"ForgeScene\" is not in this build");
    });
    ui::Place(bar.CreateChild("VideoSlot"), {130, 60}, {110, 110});
    AnimatedButton& shop = ui::AddButton(bar, "ShopButton", "UI/ButtonRound", {265, 60}, {110, 110});
    map_ui::AddPicture(shop.gameObject(), "Icon", "UI/CoinsMed", {0, 0}, {80, 80});
    ui::AddClickSound(shop);
    shop.onClick.AddListener(&scene, [&scene] { scene.OpenPopup("Popups/BuyCoinsPopup", true); });
    AnimatedButton& arrow = ui::AddButton(holder, "Arrow", "Map/Arrow", {300, 172}, {64, 64});
    ui::AddClickSound(arrow);
    controller.bar = &barRect;
    controller.dropdownArrow = &gf::EnsureRectTransform(arrow.gameObject());
    controller.posOpenY = 0.0f;
    // The bar is 150 high and folds down by 130, so a strip of 20 units stays in view; the
    // controller's default of -150 would take it out of sight.
    controller.posCloseY = -130.0f;
    controller.duration = 0.3f;
    arrow.onClick.AddListener(&controller, [&controller] { controller.ChangeState(); });
}

}  // namespace

// Reads the order catalog and logs what is wrong with it. A file that cannot be read gives an
// empty catalog, from which the map is still built, only without levels, orders or towns. Problems
// found while parsing are logged one by one, and whatever Parse returned is used all the same.
OrderCatalog LoadOrderCatalog() {
    std::string error;
    const auto text = gf::AssetLocator::ReadText(OrderCatalog::kResource, &error);
    if (!text) {
        gf::Log::Error(std::string(OrderCatalog::kResource) + ": " + error);
        return {};
    }
    std::vector<std::string> problems;
    OrderCatalog catalog = OrderCatalog::Parse(*text, &problems);
    for (const std::string& p : problems) gf::Log::Error(std::string(OrderCatalog::kResource) + ": " + p);
    return catalog;
}

namespace {

// The scroll view over the whole screen.
gf::ScrollRect& AddMapView(gf::GameObject& canvas) {
    gf::GameObject& view = canvas.CreateChild("Map");
    ui::Stretch(view);
    // A picture over the whole view gives drags that start between the buttons something to land
    // on. Its dark colour is also what shows when the elastic scroll pulls the content past its
    // end.
    gf::Image& catcher = view.AddComponent<gf::Image>();
    catcher.color = gf::Color(0.11f, 0.08f, 0.06f, 1.0f);
    catcher.raycastTarget = true;
    view.AddComponent<gf::RectMask>();
    gf::ScrollRect& scroll = view.AddComponent<gf::ScrollRect>();
    scroll.horizontal = false;
    // LevelScene reads this flag as "the map may move": while a tutorial has it false, the scroll
    // keys do nothing and a waiting level offer is dropped.
    scroll.vertical = true;
    scroll.movementType = gf::ScrollRect::MovementType::Elastic;
    scroll.inertia = true;
    scroll.decelerationRate = 0.135f;
    scroll.scrollSensitivity = 60.0f;
    return scroll;
}

// The content hangs from the view's top edge.
gf::GameObject& AddMapContent(gf::ScrollRect& scroll, float height) {
    gf::GameObject& content = scroll.gameObject().CreateChild("Content");
    gf::RectTransform& contentRect = gf::EnsureRectTransform(content);
    contentRect.anchorMin = {0.5f, 1.0f};
    contentRect.anchorMax = {0.5f, 1.0f};
    // Top anchors and a top pivot make the anchored y the distance from the view's top up to the
    // content's top, which LevelScene and MapCulling both calculate with. A map 3840 high starts
    // at 3840 - 1280 = 2560, its lowest screen; one no taller than 1280 starts at 0.
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.sizeDelta = {L::kWidth, height};
    // A first visit shows the bottom of the map, where the first order waits.
    contentRect.anchoredPosition = {0.0f, std::max(0.0f, height - 1280.0f)};
    scroll.SetContent(&contentRect);
    scroll.SetViewport(&gf::EnsureRectTransform(scroll.gameObject()));
    return content;
}

// Backgrounds under everything, then the buttons, each in bands that are culled together. Returns
// the bands the buttons go in, bottom first.
std::vector<gf::GameObject*> AddMapBands(gf::GameObject& content, float height) {
    gf::RectTransform& contentRect = gf::EnsureRectTransform(content);
    // The content must already hang under the scroll view, because its parent is taken as the
    // viewport without a check.
    gf::RectTransform& viewRect = gf::EnsureRectTransform(*content.Parent());
    // Plan has rounded the height to whole stretches, so the division leaves nothing over at the
    // top.
    const int bands = static_cast<int>(height / L::kStretch);
    MapCulling& culling = content.AddComponent<MapCulling>();
    culling.content = &contentRect;
    culling.viewport = &viewRect;
    culling.stretchHeight = L::kStretch;
    // Grounds are created before the buttons and kept under a parent of their own, so that each
    // group can be culled with its own margin.
    gf::GameObject& grounds = content.CreateChild("Grounds");
    ui::Stretch(grounds);
    gf::GameObject& buttons = content.CreateChild("Buttons");
    ui::Stretch(buttons);
    std::vector<gf::GameObject*> stretches;
    std::vector<gf::GameObject*> groundBands;
    for (int b = 0; b < bands; ++b) {
        // The town grows with the climb: fields, village, town, then the capital at the top.
        const int art = std::min(3, b * 4 / std::max(1, bands));
        // The integer division spreads the four pictures evenly: 8 bands give 0, 0, 1, 1, 2, 2, 3,
        // 3. A map of fewer than four bands does not reach the capital; three bands give 0, 1, 2.
        gf::Image& ground = map_ui::AddPicture(grounds, "Ground" + std::to_string(b), kBackgrounds[art],
                                               {0.0f, static_cast<float>(b) * L::kStretch}, {L::kWidth, L::kStretch},
                                               {0.5f, 0.0f});
        // With the pivot on the bottom edge, the anchored y is where the band begins: band 2
        // covers the map from 2 to 3 stretches. A centred pivot would set it half a band lower,
        // out of step with the range MapCulling works out for it.
        gf::EnsureRectTransform(ground.gameObject()).pivot = {0.5f, 0.0f};
        groundBands.push_back(&ground.gameObject());
        gf::GameObject& band = buttons.CreateChild("Band" + std::to_string(b));
        gf::RectTransform& bandRect = ui::Place(band, {0.0f, static_cast<float>(b) * L::kStretch},
                                                {L::kWidth, L::kStretch}, {0.5f, 0.0f});
        bandRect.pivot = {0.5f, 0.0f};
        stretches.push_back(&band);
        // MapCulling works out a band's range from its place in this list, so the bands must go in
        // from bottom to top without a gap.
        culling.stretches.emplace_back(&band);
    }
    // The grounds follow the same bands through a second culler.
    MapCulling& groundCulling = grounds.AddComponent<MapCulling>();
    groundCulling.content = &contentRect;
    groundCulling.viewport = &viewRect;
    groundCulling.stretchHeight = L::kStretch;
    // A ground picture fills its band exactly and needs no margin. The button bands keep the
    // default one, because a button near a band's edge reaches over it and would otherwise vanish
    // while part of it is still in view.
    groundCulling.margin = 0.0f;
    for (gf::GameObject* g : groundBands) groundCulling.stretches.emplace_back(g);
    return stretches;
}

// The map's buttons by number.
struct MapButtons {
    // Sorted by number, which others rely on: AddMapManagers hands the orders out in rising order,
    // and AddAvatar takes the last level as the highest. If a number is placed twice, the map
    // holds the button built last.
    std::map<int, StartOrderButton*> orders;
    std::map<int, UpgradeTown*> towns;
    std::map<int, LevelButton*> levels;
};

// The level, order and town buttons along the path, the orders tied to the towns they upgrade.
MapButtons AddMapButtons(const OrderCatalog& catalog, const std::vector<Placement>& plan,
                         std::vector<gf::GameObject*>& stretches) {
    const int bands = static_cast<int>(stretches.size());
    const auto bandOf = [&](Vec2 at, Vec2& local) -> gf::GameObject& {
        // A button 1.5 stretches up goes into band 1 with a local height of half a stretch. The
        // clamp keeps a position outside the map in the first or last band.
        const int b = std::clamp(static_cast<int>(at.y / L::kStretch), 0, bands - 1);
        local = {at.x, at.y - static_cast<float>(b) * L::kStretch};
        return *stretches[static_cast<size_t>(b)];
    };
    MapButtons made;
    std::map<int, StartOrderButton*>& orders = made.orders;
    std::map<int, UpgradeTown*>& towns = made.towns;
    std::map<int, LevelButton*>& levels = made.levels;
    Vec2 previous{};
    bool hasPrevious = false;
    for (const Placement& p : plan) {
        if (p.kind == Placement::Kind::Level || p.kind == Placement::Kind::Town) {
            // The path runs through the levels and towns only; orders stand beside it and are
            // passed over. The first stop has nothing before it and gets no stones, and the stones
            // are added before the button they lead to.
            if (hasPrevious) AddPath(stretches, previous, p.at);
            previous = p.at;
            hasPrevious = true;
        }
        Vec2 local;
        gf::GameObject& band = bandOf(p.at, local);
        if (p.kind == Placement::Kind::Level) {
            levels[p.number] = &BuildLevelButton(band, p.number, local);
        } else if (p.kind == Placement::Kind::Order) {
            // The plan carries only numbers, so the settings are looked up again here; a number
            // the catalog does not find gets no button.
            if (const OrderConfig* config = catalog.Find(p.number))
                orders[p.number] = &BuildOrderButton(band, *config, local);
        } else if (const TownUpgradeConfig* config = catalog.FindTown(p.number)) {
            towns[p.number] = &BuildTownButton(band, *config, local);
        }
    }
    // The links wait until every button exists, because an order points up to the town it upgrades
    // and the town points on to the order after it. A link is set only when both ends were built;
    // otherwise it keeps its default.
    for (const OrderConfig& o : catalog.orders)
        if (o.upgradeTown != 0 && orders.count(o.orderNumber) && towns.count(o.upgradeTown))
            orders[o.orderNumber]->upgradeTown = towns[o.upgradeTown];
    for (const TownUpgradeConfig& t : catalog.towns)
        if (towns.count(t.buttonNumber) && orders.count(t.nextOrder)) towns[t.buttonNumber]->nextOrder = orders[t.nextOrder];
    return made;
}

// The player's marker bobs over the next level to play.
void AddAvatar(const std::map<int, LevelButton*>& levels) {
    // Nothing stored means a first visit, so the marker goes to level 1.
    int next = Prefs().GetInt(map_keys::kNextLevel, 0);
    if (next <= 0) next = 1;
    // When the stored level is not on the map, as after the last one, the marker goes to the
    // highest level there is: with levels 1 to 30 and 31 stored, it stands on 30.
    if (!levels.empty() && !levels.count(next)) next = levels.rbegin()->first;
    if (levels.count(next)) {
        gf::GameObject& button = levels.at(next)->gameObject();
        // The same key as SettingsPopup::kAvatarKey, where 1 is the boy and anything else the
        // girl. It is read once while building, so the marker does not follow a change made while
        // the map is open.
        const char* avatar = Prefs().GetInt("avatar_selected", 0) == 1 ? "UI/AvatarBoy" : "UI/AvatarGirl";
        // A child of the level's button, so it scrolls and is culled together with it.
        gf::Image& marker = map_ui::AddPicture(button, "Avatar", avatar, {0, 104}, {92, 92});
        marker.gameObject().AddComponent<LevelAvatar>().StartFloatingAnimation();
    }
}

// Decorations the tutorials can switch off: coins that fly to the coins bar when tapped.
gf::GameObject& AddAnimations(gf::GameObject& content) {
    // Hung directly on the content and outside the bands, so the cullers leave it alone and
    // LevelScene::ShowObjs can switch all the coins with one object.
    gf::GameObject& animations = content.CreateChild("Animations");
    ui::Stretch(animations);
    for (int i = 0; i < 3; ++i) {
        // The coins stand 900 apart, at 260, 1160 and 2060 above the bottom room, right, left and
        // right.
        const float y = L::kBottomRoom + 260.0f + 900.0f * static_cast<float>(i);
        gf::Image& coin = map_ui::AddPicture(animations, "Coin" + std::to_string(i), "UI/Coin",
                                             {i % 2 == 0 ? 300.0f : -300.0f, y}, {56, 56}, {0.5f, 0.0f});
        FlyingCoin& flying = coin.gameObject().AddComponent<FlyingCoin>();
        flying.image = &coin;
        // A tap sends the coin to the coins bar, where it bursts: a small pleasure, no payment.
        coin.raycastTarget = true;
        AnimatedButton& tap = coin.gameObject().AddComponent<AnimatedButton>();
        flying.coinButton = &tap;
        // Only a recipe: the function fills in the root it is given each time a burst is made from
        // the prefab, so nothing of the burst exists while the coin is still bobbing.
        flying.coinEffect = gf::Prefab{"CoinBurst", [](gf::GameObject& root) {
                                           ui::Place(root, {0, 0}, {80, 80});
                                           gf::Image& star = map_ui::AddPicture(root, "Burst", "Map/Shine", {0, 0},
                                                                                {120, 120});
                                           gf::Animator& pop = star.gameObject().AddComponent<gf::Animator>();
                                           pop.AddState("Pop", gf::AnimClips::Bounce(1.4f, 0.45f));
                                           pop.SetDefaultState("Pop");
                                       }};
        tap.onClick.AddListener(&flying, [&flying] {
            // Looked up at the tap because the top bar is built after the coins. The bar's
            // position at that moment is the target, and without a bar the tap does nothing.
            if (gf::GameObject* bar = gf::TheWorld().Find("Canvas/TopBar/BuyCoinsBar"))
                flying.Fly(bar->transform().Position());
        });
    }
    return animations;
}

AnimatedButton& AddToTownButton(gf::GameObject& canvas, LevelScene& scene) {
    AnimatedButton& toTown = ui::AddButton(canvas, "ToTownButton", "UI/ButtonGreen", {-220, -470}, {230, 96},
                                           "ToTownK", ui::TextStyle{34, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // Held to the bottom edge just above the bar's buttons, whatever the screen's shape.
    gf::RectTransform& toTownRect = gf::EnsureRectTransform(toTown.gameObject());
    // The anchored position counts from the anchors, so both are replaced together: the place
    // passed to AddButton no longer applies, and the button stands 250 above the bottom edge.
    toTownRect.anchorMin = toTownRect.anchorMax = {0.5f, 0.0f};
    toTownRect.anchoredPosition = {-220.0f, 250.0f};
    ui::AddClickSound(toTown);
    // Through a SceneTransition like the bar's forge button, so the visit is counted (ads, analytics).
    SceneTransition& toForge = toTown.gameObject().AddComponent<SceneTransition>();
    toForge.scene = "ForgeScene";
    toTown.onClick.AddListener(&scene, [&toForge] {
        if (gf::TheWorld().HasScene(toForge.scene)) toForge.PerformTransition();
        else gf::Log::Warning("Scene \"ForgeScene\" is not in this build");
    });
    // Hidden until the story has passed stage 0; LevelScene::ShowBaseButton switches it on when
    // that happens during a visit.
    toTown.gameObject().SetActive(Prefs().GetInt(map_keys::kStoryStage, 0) > 0);
    return toTown;
}

// The order and story managers, which hold the buttons without looking for them; the order manager
// is left inactive for the caller to start.
gf::GameObject& AddMapManagers(LevelScene& scene, gf::GameObject& content, const MapButtons& made) {
    gf::World& world = gf::TheWorld();
    gf::GameObject& managerObject = world.CreateObject("OrderManager");
    // Switched off before the component is added, so that the manager does not start with its
    // scene and button lists still empty.
    managerObject.SetActive(false);
    OrderManager& manager = managerObject.AddComponent<OrderManager>();
    manager.m_LevelScene = &scene;
    manager.buttons = &content;
    // One sprite for each OrderType value, in the enum's order, so the position in the list is the
    // type's number.
    for (int t = 0; t < kOrderTypeCount; ++t)
        manager.orderButtonSprites.emplace_back(std::string("Orders/") + OrderTypeName(static_cast<OrderType>(t)));
    gf::GameObject& storyObject = world.CreateObject("StoryManager");
    StoryManager& story = storyObject.AddComponent<StoryManager>();
    for (const char* stage : {"Story/FamilyHome", "Story/Village", "Story/Town", "Story/Capital"})
        story.storyBuildings.emplace_back(stage);
    // The map yields the orders by rising number, whatever their order in the catalog.
    // LevelScene::ScrollToNextOrder needs this, since it falls back to the last entry when the
    // next order is not found, and with the list filled LevelScene::Orders does not have to search
    // the content.
    for (const auto& [number, order] : made.orders) {
        manager.orderButtons.emplace_back(order);
        scene.orderButtons.emplace_back(order);
    }
    for (const auto& [number, town] : made.towns) manager.upgradeTownButtons.emplace_back(town);
    return managerObject;
}

}  // namespace

// Builds the scene in an order the steps depend on: the plan gives the height, the height gives
// the content and its bands, and the buttons go into the bands. The bars come after the map on the
// same canvas. An empty catalog is accepted and gives a map with backgrounds, coins and bars only.
void BuildMapScene(const OrderCatalog& catalog) {
    CreateSharedSceneObjects();
    gf::World& world = gf::TheWorld();

    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    gf::GameObject& controllerObject = world.CreateObject(LevelScene::kSceneName);
    // Inactive while the scene is put together: LevelScene::Start scrolls to the next order and
    // gives up silently if the scroll view or its content is not set yet.
    controllerObject.SetActive(false);
    controllerObject.AddComponent<SetFps>();
    controllerObject.AddComponent<SetBgSoundOnStart>().bgMusicName = "Home";
    LevelScene& scene = controllerObject.AddComponent<LevelScene>();
    scene.canvas = canvas.GetComponent<gf::Canvas>();

    gf::ScrollRect& scroll = AddMapView(canvas);
    float height = 0.0f;
    const std::vector<Placement> plan = Plan(catalog, height);
    gf::GameObject& content = AddMapContent(scroll, height);
    std::vector<gf::GameObject*> stretches = AddMapBands(content, height);
    const MapButtons made = AddMapButtons(catalog, plan, stretches);
    AddAvatar(made.levels);
    gf::GameObject& animations = AddAnimations(content);

    gf::GameObject& topBar = BuildTopBar(canvas, scene);
    (void)topBar;
    BuildBottomBar(canvas, scene);
    AnimatedButton& toTown = AddToTownButton(canvas, scene);

    // These references and the order list filled by AddMapManagers are what LevelScene works with,
    // so they must be in place before the controller is switched on below.
    scene.scrollRect = &scroll;
    scene.scrollView = &content;
    scene.toTown = &toTown.gameObject();
    scene.animations = &animations;

    gf::GameObject& managerObject = AddMapManagers(scene, content, made);
    // The order manager goes first because LevelScene asks OrderManager::Instance() whether an
    // order popup is pending before it offers a level.
    managerObject.SetActive(true);
    controllerObject.SetActive(true);
}

void RegisterMapScene(gf::Engine& engine) {
    // The catalog is loaded inside the function, not at registration, so each build of the scene
    // reads the file again.
    engine.world().RegisterScene(LevelScene::kSceneName, [](gf::Scene&) { BuildMapScene(LoadOrderCatalog()); });
    // Without a current Resources the scene is still registered, but its three popups are not. Two
    // of the paths come from constants shared with the code that names them, so they cannot drift
    // apart.
    if (gf::Resources* resources = gf::Resources::Current()) {
        gf::PrefabRegistry& prefabs = resources->Prefabs();
        prefabs.Register("Popups/ShowOrderPopup", ShowOrderPopUp::Template());
        prefabs.Register(UpgradeTown::kPopupPath, TownUpgradepopup::Template());
        prefabs.Register(IStoryDialog::kPath, StroyPopup::Template());
    }
}

}  // namespace glintfall
