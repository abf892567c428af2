/*
 * Builds the order, town upgrade and story popups in code. A builder receives a root object, lays
 * the frame, adds the popup component, then creates the children and stores pointers to them in
 * that component's fields, which is how the popup reaches its parts later. Buttons call back into
 * the same component and name it as the listener's owner. Several parts are created inactive and
 * stay hidden until something activates them. RegisterMapPopupTemplates files the builders under
 * resource paths, so it has to run while a current Resources exists.
 */
#include "map/map_templates.h"

#include "core/animated_button.h"
#include "core/scene_transition.h"
#include "core/story_dialog.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/slider.h"
#include "map/map_ui.h"
#include "services/ui_base.h"
#include "map/order_popup_parts.h"
#include "map/show_order_popup.h"
#include "map/story_popup.h"
#include "map/town_upgrade_popup.h"
#include "map/upgrade_town.h"

namespace glintfall {

namespace {

using gf::Vec2;

// The hand comes back active, so a caller that wants it hidden at first must do that itself, as
// the star wall does. SetDefaultState finds its state by name, so both strings have to stay the
// same.
gf::GameObject& AddHand(gf::GameObject& parent, Vec2 at) {
    gf::Image& hand = map_ui::AddPicture(parent, "Hand", "UI/Hand", at, {96, 96});
    hand.transform().SetLocalRotation(20.0f);
    gf::Animator& bob = hand.gameObject().AddComponent<gf::Animator>();
    bob.AddState("Pulse", gf::AnimClips::Pulse(1.1f, 0.9f), true);
    bob.SetDefaultState("Pulse");
    return hand.gameObject();
}

// `index` counts from zero, so 0 gives the object "Level1". The button, its image and the slot
// component share one object, which is returned inactive: the slot shows nothing until it is
// activated. The button comes straight from ui::AddButton, not through map_ui, so the click sound
// has to be added here.
Orderpopuplevels& BuildSlot(gf::GameObject& root, int index, Vec2 at) {
    AnimatedButton& button =
        ui::AddButton(root, "Level" + std::to_string(index + 1), "Map/LevelMetal", at, {136, 136});
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    Orderpopuplevels& slot = object.AddComponent<Orderpopuplevels>();
    slot.main = object.GetComponent<gf::Image>();
    // Index 0 is metal, 1 wood, 2 jewelry. The entries carry no other label, so reordering them
    // changes what an index means.
    slot.machineSprites = {gf::Sprite("Map/LevelMetal"), gf::Sprite("Map/LevelWood"), gf::Sprite("Map/LevelJewelry")};
    slot.yellowStar = gf::Sprite("UI/Star");
    slot.greyStar = gf::Sprite("UI/StarEmpty");
    gf::Image& shine = map_ui::AddPicture(object, "Shine", "Map/Shine", {0, 0}, {200, 200});
    gf::Animator& pulse = shine.gameObject().AddComponent<gf::Animator>();
    pulse.AddState("Pulse", gf::AnimClips::Pulse(1.1f, 1.2f), true);
    pulse.SetDefaultState("Pulse");
    // Puts the glow ahead of any child the button already has. The number and stars are added
    // afterwards and follow it, so the 200-unit picture lies behind them instead of covering them.
    shine.gameObject().SetAsFirstSibling();
    shine.gameObject().SetActive(false);
    slot.shine = &shine.gameObject();
    slot.numberText = &ui::AddText(object, "Number", "0", {0, 4}, {110, 64},
                                   ui::TextStyle{44, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // Pointers to the three named fields let one loop fill them. The stars land at x -42, 0 and
    // 42, below the button's lower edge at -68, with the middle one 8 units further down.
    gf::WeakRef<gf::Image>* stars[] = {&slot.firstStar, &slot.secondStar, &slot.thirdStar};
    for (int i = 0; i < 3; ++i)
        *stars[i] = &map_ui::AddPicture(object, "Star" + std::to_string(i + 1), "UI/StarEmpty",
                                        {-42.0f + 42.0f * static_cast<float>(i), i == 1 ? -88.0f : -80.0f}, {44, 44});
    button.onClick.AddListener(&slot, [&slot] { slot.OnButtonPressed(); });
    object.SetActive(false);
    return slot;
}

// The frame goes in first so that later children lie over it. The star wall and the reward are
// components on their own panels; each is filled completely and then handed to the popup.
void BuildShowOrderPopup(gf::GameObject& root) {
    const Vec2 size{660, 980};
    map_ui::Frame(root, "OrderK", size);
    ShowOrderPopUp& popup = root.AddComponent<ShowOrderPopUp>();
    ui::AddPopupSounds(popup);
    map_ui::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    popup.orderIcon = &map_ui::AddPicture(root, "OrderIcon", "Orders/instrumenty", {0, 300}, {150, 150});
    // AddLabel does not return the Text itself, so it is fetched from the label's object.
    popup.orderDesck = ui::AddLabel(root, "Description", "orderDescKeyTrans1", {0, 180}, {560, 96}, map_ui::kBody)
                           .gameObject()
                           .GetComponent<gf::Text>();
    // With 136-unit buttons spaced 190 apart, 54 units stay free between neighbours.
    popup.firstLvlButton = &BuildSlot(root, 0, {-190, 40});
    popup.secondLvlButton = &BuildSlot(root, 1, {0, 40});
    popup.thirdlvlButton = &BuildSlot(root, 2, {190, 40});

    // The star wall: a bar with the stars earned over the stars asked for.
    gf::Image& wallPanel = map_ui::AddPanel(root, "StarWall", {0, -140}, {560, 150});
    OrderPopupStarWall& wall = wallPanel.gameObject().AddComponent<OrderPopupStarWall>();
    ui::AddLabel(wallPanel.gameObject(), "Title", "StarWallK", {-120, 44}, {280, 44}, map_ui::kInk);
    gf::Image& track = map_ui::AddPicture(wallPanel.gameObject(), "Bar", "UI/SliderBackground", {-60, -20}, {360, 36});
    gf::Image& fill = map_ui::AddPicture(track.gameObject(), "Fill", "UI/SliderFill", {0, 0}, {360, 36});
    // The fill follows its parent's rectangle instead of the fixed size given above; a zero
    // sizeDelta adds nothing beyond the anchors. Keeping the aspect ratio would stop the picture
    // from filling a narrowed bar.
    gf::RectTransform& fillRect = ui::Stretch(fill.gameObject());
    fillRect.sizeDelta = {0, 0};
    fill.preserveAspect = false;
    gf::Slider& slider = track.gameObject().AddComponent<gf::Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider.interactable = false;
    slider.SetFillRect(&gf::EnsureRectTransform(fill.gameObject()));
    wall.starsAmountSlider = &slider;
    for (int i = 0; i < 3; ++i) {
        // The bar is 360 wide and runs from -180 to 180, so the stars mark its thirds: x is -60,
        // 60 and 180, the last exactly on the right end.
        const float x = -180.0f + 120.0f * static_cast<float>(i + 1);
        gf::Image& asked = map_ui::AddPicture(track.gameObject(), "Wall" + std::to_string(i + 1), "UI/StarEmpty",
                                              {x, 0}, {58, 58});
        wall.starwallAmount.emplace_back(&asked.gameObject());
        // The earned star is a child of the empty one and covers it at the same size, so hiding
        // the empty star hides both. The two lists fill in step: the same index means the same
        // place on the bar.
        gf::Image& earned = map_ui::AddPicture(asked.gameObject(), "Earned", "UI/Star", {0, 0}, {58, 58});
        earned.gameObject().SetActive(false);
        wall.starsAmount.emplace_back(&earned.gameObject());
    }
    AnimatedButton& spin = map_ui::AddActionButton(wallPanel.gameObject(), "SpinButton", "UI/ButtonGreen", {190, -20},
                                                   {150, 70}, "FreeSpinK", &popup, {});
    // The smaller text suits a button only 150 units wide. The label is found by its child name;
    // without a match the size stays as the kit set it.
    if (gf::GameObject* label = spin.gameObject().FindChild("Label"))
        if (gf::Text* text = label->GetComponent<gf::Text>()) text->fontSize = 22;
    spin.gameObject().SetActive(false);
    wall.spinsButtons = &spin;
    gf::GameObject& hand = AddHand(wallPanel.gameObject(), {240, -70});
    hand.SetActive(false);
    wall.hand = &hand;
    popup.starWall = &wall;

    // The reward: the coin pile, its amount, the coins that fly to the bar.
    gf::Image& rewardPanel = map_ui::AddPanel(root, "Reward", {0, -320}, {560, 150}, true);
    OrderRewardPanel& reward = rewardPanel.gameObject().AddComponent<OrderRewardPanel>();
    ui::AddLabel(rewardPanel.gameObject(), "Title", "RewardK", {-150, 36}, {220, 44},
                 ui::TextStyle{32, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    reward.coinsSprt = {gf::Sprite("UI/CoinsLow"), gf::Sprite("UI/CoinsMed"), gf::Sprite("UI/CoinsBig")};
    reward.image = &map_ui::AddPicture(rewardPanel.gameObject(), "Coins", "UI/CoinsLow", {-150, -22}, {96, 96});
    reward.rewardAmount = &ui::AddText(rewardPanel.gameObject(), "Amount", "0", {70, 0}, {240, 80},
                                       ui::TextStyle{56, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    gf::Image& decor = map_ui::AddPicture(rewardPanel.gameObject(), "Coin", "UI/Coin", {230, 0}, {56, 56});
    OrderCoin& bob = decor.gameObject().AddComponent<OrderCoin>();
    bob.image = &decor;
    decor.gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i) {
        // The coins start at x -150, -120 and -90, spreading right from the pile's centre. They
        // are created after the pile, so they pass in front of it, and stay hidden until they are
        // activated.
        gf::Image& coin = map_ui::AddPicture(rewardPanel.gameObject(), "FlyCoin" + std::to_string(i + 1), "UI/Coin",
                                             {-150.0f + 30.0f * static_cast<float>(i), -10}, {64, 64});
        OrderCoinFly& fly = coin.gameObject().AddComponent<OrderCoinFly>();
        fly.image = &coin;
        coin.gameObject().SetActive(false);
        reward.flyCoins.emplace_back(&fly);
    }
    popup.rewardPanel = &reward;
}

// Holds two alternative groups, the offer with price and upgrade button, and the way to the town.
// The offer is visible at first.
void BuildTownUpgradePopup(gf::GameObject& root) {
    const Vec2 size{640, 900};
    map_ui::Frame(root, "TownUpgradeTitleK", size);
    TownUpgradepopup& popup = root.AddComponent<TownUpgradepopup>();
    ui::AddPopupSounds(popup);
    map_ui::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    // The popup gets no pointer to the transition; it shares the root object with it, and the
    // target scene is set here.
    SceneTransition& transition = root.AddComponent<SceneTransition>();
    transition.scene = TownUpgradepopup::kTownScene;
    popup.buildingImage = &map_ui::AddPicture(root, "Building", "Story/Village", {0, 180}, {300, 300});
    ui::AddLabel(root, "Description", "TownUpgradeDescK", {0, -20}, {540, 90}, map_ui::kBody);

    gf::GameObject& offer = root.CreateChild("UpgradeTown");
    ui::Place(offer, {0, -190}, {560, 200});
    gf::Image& pricePanel = map_ui::AddPanel(offer, "Price", {0, 50}, {260, 76}, true);
    map_ui::AddPicture(pricePanel.gameObject(), "Coin", "UI/Coin", {-90, 0}, {60, 60});
    popup.upgradePriceText = &ui::AddText(pricePanel.gameObject(), "Amount", "0", {24, 0}, {170, 60},
                                          ui::TextStyle{36, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    AnimatedButton& upgrade = map_ui::AddActionButton(offer, "UpgradeButton", "UI/ButtonGreen", {0, -50}, {320, 110},
                                                      "UpgradeK", &popup, [&popup] { popup.OnTownUpgrade(); });
    popup.button = &upgrade.gameObject();
    popup.upgradeTown = &offer;

    // The upgrade button sits at -50 inside an offer placed at -190, which is -240 on the root,
    // the same spot as this button. The groups overlap, so only one should be active at a time.
    gf::GameObject& way = root.CreateChild("ToTown");
    ui::Place(way, {0, -240}, {560, 120});
    map_ui::AddActionButton(way, "ToTownButton", "UI/Button", {0, 0}, {320, 110}, "ToTownK", &popup,
                            [&popup] { popup.OnToTownButtonPressed(); });
    way.SetActive(false);
    popup.toTown = &way;

    gf::Image& bubble = map_ui::AddPanel(root, "Dialogue", {0, -350}, {560, 110});
    ui::AddLabel(bubble.gameObject(), "Text", "TutorialDialoge6", {0, 0}, {530, 100}, map_ui::kBody);
    popup.dialogue = &bubble.gameObject();
}

void BuildStoryPopup(gf::GameObject& root) {
    const Vec2 size{640, 860};
    map_ui::Frame(root, "", size);
    StroyPopup& popup = root.AddComponent<StroyPopup>();
    ui::AddPopupSounds(popup);
    map_ui::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    // The title object comes from Frame, so this has to follow it. If no such child exists,
    // titleText stays unset.
    if (gf::GameObject* title = root.FindChild("Title")) {
        popup.titleText = title->GetComponent<gf::Text>();
        // The title is given as text (SetTitle), not as a key to translate.
        if (UIlocalizedText* label = title->GetComponent<UIlocalizedText>()) label->SetEnabled(false);
    }
    popup.buildingImage = &map_ui::AddPicture(root, "Building", "Story/FamilyHome", {0, 160}, {300, 300});
    map_ui::AddPanel(root, "TextPanel", {0, -150}, {560, 220});
    // The journeyman speaks from beside the picture, in front of it.
    gf::Image& face = map_ui::AddPicture(root, "Journeyman", "UI/Journeyman", {-170, 120}, {210, 210});
    // The face spans x -275 to -65 and the building -150 to 150, so they overlap; being created
    // later puts the face on top.
    face.gameObject().SetActive(false);
    popup.journeymanIcon = &face.gameObject();
    popup.bodyText =
        ui::AddLabel(root, "Body", "storyTextKey0", {0, -150}, {520, 200}, map_ui::kBody).gameObject().GetComponent<gf::Text>();
    // Closes through the same handler as the corner button, so both ways out behave alike.
    map_ui::AddActionButton(root, "OkButton", "UI/ButtonGreen", {0, -340}, {300, 104}, "CloseK", &popup,
                            [&popup] { popup.OnCloseButtonPressed(); });
}

// Only pairs a name with a builder function; nothing is built at this point.
gf::Prefab Make(const char* name, void (*build)(gf::GameObject&)) { return gf::Prefab{name, build}; }

}  // namespace

gf::Prefab ShowOrderPopupTemplate() { return Make("ShowOrderPopup", BuildShowOrderPopup); }
gf::Prefab TownUpgradePopupTemplate() { return Make("TownUpgradePopup", BuildTownUpgradePopup); }
gf::Prefab StoryPopupTemplate() { return Make("StoryPopup", BuildStoryPopup); }

// Without current resources this returns quietly and registers nothing.
void RegisterMapPopupTemplates() {
    gf::Resources* resources = gf::Resources::Current();
    if (!resources) return;
    resources->Prefabs().Register("Popups/ShowOrderPopup", ShowOrderPopupTemplate());
    // This path and the next come from constants of other classes, so a change there carries over;
    // the order popup's path is a literal that must be kept in step by hand.
    resources->Prefabs().Register(UpgradeTown::kPopupPath, TownUpgradePopupTemplate());
    resources->Prefabs().Register(IStoryDialog::kPath, StoryPopupTemplate());
}

}  // namespace glintfall
