/*
 * Builds the order popup's object tree in code and pays the order out when the popup opens. The
 * builder only lays out parts and stores references to them in the popup's fields; the order's
 * numbers arrive through SetOrderData, which copies them and fixes the payout. Start then launches
 * Reveal, which one frame later either pays through GetReward or shows what could still be earned.
 * Whether an order was paid, or has given its free spin, is kept as the presence of a key in the
 * preferences, so the order of reads and writes around those keys matters.
 */
#include "map/show_order_popup.h"

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "map/level_button.h"
#include "map/map_keys.h"
#include "map/order_manager.h"
#include "map/order_popup_parts.h"
#include "services/ga_manager.h"
#include "core/ui/ui_base.h"
#include "core/animated_button.h"
#include "core/ui_factory.h"
#include "core/ui/popup_kit.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "map/map_ui.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

using gf::Vec2;

// Positions are relative to the parent a part is built under: the wall's title, bar and button to
// the wall panel, the reward's parts to the reward panel. Check neighbours when changing a size:
// slots 136 wide at a spacing of 190 leave gaps of 54.
constexpr struct {
    Vec2 frame{660, 980};
    kit::Box orderIcon{{0, 300}, {150, 150}};
    kit::Box description{{0, 180}, {560, 96}};
    Vec2 slotAt[3] = {{-190, 40}, {0, 40}, {190, 40}};
    Vec2 slotSize{136, 136};
    Vec2 shineSize{200, 200};
    kit::Box number{{0, 4}, {110, 64}};
    int numberFont = 44;
    // The three stars of a slot stand at x -42, 0 and 42, the middle one at -88 instead of -80 to
    // form a shallow arc.
    float slotStarLeftX = -42, slotStarStep = 42, slotStarY = -80, slotMiddleStarY = -88;
    Vec2 slotStarSize{44, 44};
    // The star wall.
    kit::Box wall{{0, -140}, {560, 150}};
    kit::Box wallTitle{{-120, 44}, {280, 44}};
    kit::Box wallBar{{-60, -20}, {360, 36}};
    float wallStarLeftX = -180, wallStarStep = 120;
    Vec2 wallStarSize{58, 58};
    kit::Box spinButton{{190, -20}, {150, 70}};
    int spinLabelFont = 22;
    Vec2 handAt{240, -70};
    Vec2 handSize{96, 96};
    float handTilt = 20;
    // The reward.
    kit::Box reward{{0, -320}, {560, 150}};
    kit::Box rewardTitle{{-150, 36}, {220, 44}};
    int rewardTitleFont = 32;
    kit::Box coins{{-150, -22}, {96, 96}};
    kit::Box amount{{70, 0}, {240, 80}};
    int amountFont = 56;
    int amountMinFont = 36;
    kit::Box coin{{230, 0}, {56, 56}};
    float flyCoinLeftX = -150, flyCoinStep = 30, flyCoinY = -10;
    Vec2 flyCoinSize{64, 64};
} kLayout;

// Returns the object rather than the picture, because the caller switches the whole hand off and
// hands it to the star wall.
gf::GameObject& AddHand(gf::GameObject& parent, Vec2 at) {
    const auto& L = kLayout;
    gf::Image& hand = map_ui::AddPicture(parent, "Hand", "UI/Hand", at, L.handSize);
    hand.transform().SetLocalRotation(L.handTilt);
    gf::Animator& bob = hand.gameObject().AddComponent<gf::Animator>();
    bob.AddState("Pulse", gf::AnimClips::Pulse(1.1f, 0.9f), true);
    bob.SetDefaultState("Pulse");
    return hand.gameObject();
}

// Builds one level slot and leaves it hidden; SetOrderData fills and shows it once it knows the
// order's levels. The index counts from 0 while the object names count from 1, so index 0 becomes
// "Level1".
Orderpopuplevels& BuildSlot(gf::GameObject& root, int index, Vec2 at) {
    const auto& L = kLayout;
    AnimatedButton& button = ui::AddButton(root, "Level" + std::to_string(index + 1), "Map/LevelMetal", at, L.slotSize);
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    Orderpopuplevels& slot = object.AddComponent<Orderpopuplevels>();
    slot.main = object.GetComponent<gf::Image>();
    // Metal, wood, jewelry: the same order as the machine numbers in
    // StartOrderButton::SaveOrderData, where 0 is metal and 1 is wood. Keep the two in step.
    slot.machineSprites = {gf::Sprite("Map/LevelMetal"), gf::Sprite("Map/LevelWood"), gf::Sprite("Map/LevelJewelry")};
    slot.yellowStar = gf::Sprite("UI/Star");
    slot.greyStar = gf::Sprite("UI/StarEmpty");
    gf::Image& shine = map_ui::AddPicture(object, "Shine", "Map/Shine", {0, 0}, L.shineSize);
    gf::Animator& pulse = shine.gameObject().AddComponent<gf::Animator>();
    pulse.AddState("Pulse", gf::AnimClips::Pulse(1.1f, 1.2f), true);
    pulse.SetDefaultState("Pulse");
    // The glow goes ahead of the slot's other children in sibling order; the number and the stars
    // are added after it.
    shine.gameObject().SetAsFirstSibling();
    shine.gameObject().SetActive(false);
    slot.shine = &shine.gameObject();
    slot.numberText = &ui::AddText(object, "Number", "0", L.number.at, L.number.size,
                                   ui::TextStyle{L.numberFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // The slot has three separate star fields, so the loop goes through pointers to them to fill
    // each in turn.
    gf::WeakRef<gf::Image>* stars[] = {&slot.firstStar, &slot.secondStar, &slot.thirdStar};
    for (int i = 0; i < 3; ++i)
        *stars[i] = &map_ui::AddPicture(object, "Star" + std::to_string(i + 1), "UI/StarEmpty",
                                        {L.slotStarLeftX + L.slotStarStep * static_cast<float>(i),
                                         i == 1 ? L.slotMiddleStarY : L.slotStarY},
                                        L.slotStarSize);
    // The captured reference points to a component on the same object as the button.
    button.onClick.AddListener(&slot, [&slot] { slot.OnButtonPressed(); });
    object.SetActive(false);
    return slot;
}

// Assembles the popup under the given root. Each group gets its own component (slots, star wall,
// reward panel), which is wired to its parts here and then stored in the popup, so the popup's
// methods reach the groups through those fields and not by name.
void BuildShowOrderPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    map_ui::Frame(root, "OrderK", L.frame);
    ShowOrderPopUp& popup = root.AddComponent<ShowOrderPopUp>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    ui::AddPopupSounds(popup);
    map_ui::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    popup.orderIcon = &map_ui::AddPicture(root, "OrderIcon", "Orders/instrumenty", L.orderIcon.at, L.orderIcon.size);
    popup.orderDesck =
        ui::AddLabel(root, "Description", "orderDescKeyTrans1", L.description.at, L.description.size, map_ui::kBody)
            .gameObject()
            .GetComponent<gf::Text>();
    popup.firstLvlButton = &BuildSlot(root, 0, L.slotAt[0]);
    popup.secondLvlButton = &BuildSlot(root, 1, L.slotAt[1]);
    popup.thirdlvlButton = &BuildSlot(root, 2, L.slotAt[2]);

    // The star wall: a bar with the stars earned over the stars asked for.
    gf::Image& wallPanel = map_ui::AddPanel(root, "StarWall", L.wall.at, L.wall.size);
    OrderPopupStarWall& wall = wallPanel.gameObject().AddComponent<OrderPopupStarWall>();
    ui::AddLabel(wallPanel.gameObject(), "Title", "StarWallK", L.wallTitle.at, L.wallTitle.size, map_ui::kInk);
    gf::Image& track =
        map_ui::AddPicture(wallPanel.gameObject(), "Bar", "UI/SliderBackground", L.wallBar.at, L.wallBar.size);
    gf::Image& fill = map_ui::AddPicture(track.gameObject(), "Fill", "UI/SliderFill", {0, 0}, L.wallBar.size);
    // Stretched with no size difference, the fill covers the area the slider gives it within the
    // track.
    gf::RectTransform& fillRect = ui::Stretch(fill.gameObject());
    fillRect.sizeDelta = {0, 0};
    // The fill must be free to take on any width; with its proportions kept, the picture would not
    // follow a partly filled bar.
    fill.preserveAspect = false;
    gf::Slider& slider = track.gameObject().AddComponent<gf::Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    slider.interactable = false;
    slider.SetFillRect(&gf::EnsureRectTransform(fill.gameObject()));
    wall.starsAmountSlider = &slider;
    for (int i = 0; i < 3; ++i) {
        // Places the stars at thirds of the bar, which is 360 wide and reaches from -180 to 180:
        // -180 + 120 * 1 = -60, then 60, then 180 at the right end. A change of the bar's width
        // needs new values for the left edge and the step.
        const float x = L.wallStarLeftX + L.wallStarStep * static_cast<float>(i + 1);
        gf::Image& asked = map_ui::AddPicture(track.gameObject(), "Wall" + std::to_string(i + 1), "UI/StarEmpty",
                                              {x, 0}, L.wallStarSize);
        wall.starwallAmount.emplace_back(&asked.gameObject());
        // The earned star is a child of the asked one, so hiding the asked star hides both. The
        // two lists are filled together and share their index.
        gf::Image& earned = map_ui::AddPicture(asked.gameObject(), "Earned", "UI/Star", {0, 0}, L.wallStarSize);
        earned.gameObject().SetActive(false);
        wall.starsAmount.emplace_back(&earned.gameObject());
    }
    AnimatedButton& spin = map_ui::AddActionButton(wallPanel.gameObject(), "SpinButton", "UI/ButtonGreen",
                                                   L.spinButton.at, L.spinButton.size, "FreeSpinK", &popup, {});
    if (gf::GameObject* label = spin.gameObject().FindChild("Label"))
        if (gf::Text* text = label->GetComponent<gf::Text>()) text->fontSize = L.spinLabelFont;
    // Hidden until Reveal finds a first finish with the maximum number of stars.
    spin.gameObject().SetActive(false);
    wall.spinsButtons = &spin;
    gf::GameObject& hand = AddHand(wallPanel.gameObject(), L.handAt);
    hand.SetActive(false);
    wall.hand = &hand;
    popup.starWall = &wall;

    // The reward: the coin pile, its amount, the coins that fly to the bar.
    gf::Image& rewardPanel = map_ui::AddPanel(root, "Reward", L.reward.at, L.reward.size, true);
    OrderRewardPanel& reward = rewardPanel.gameObject().AddComponent<OrderRewardPanel>();
    ui::AddLabel(rewardPanel.gameObject(), "Title", "RewardK", L.rewardTitle.at, L.rewardTitle.size,
                 ui::TextStyle{L.rewardTitleFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    reward.coinsSprt = {gf::Sprite("UI/CoinsLow"), gf::Sprite("UI/CoinsMed"), gf::Sprite("UI/CoinsBig")};
    reward.image = &map_ui::AddPicture(rewardPanel.gameObject(), "Coins", "UI/CoinsLow", L.coins.at, L.coins.size);
    gf::Text& amount = ui::AddText(rewardPanel.gameObject(), "Amount", "0", L.amount.at, L.amount.size,
                                   ui::TextStyle{L.amountFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    // A long amount shrinks from font size 56 down to 36 to stay inside its 240 wide box.
    amount.bestFit = true;
    amount.minSize = L.amountMinFont;
    amount.maxSize = L.amountFont;
    reward.rewardAmount = &amount;
    // The bob runs between anchored heights 100 and 140: its holder puts those beside the amount.
    gf::GameObject& bobRoom = rewardPanel.gameObject().CreateChild("CoinRoom");
    // With the coin's y at 0 the holder sits at -120, so heights 100 and 140 inside it come out at
    // -20 and 20, an even swing around the amount's own height.
    ui::Place(bobRoom, {L.coin.at.x, L.coin.at.y - 120.0f}, L.coin.size);
    gf::Image& decor = map_ui::AddPicture(bobRoom, "Coin", "UI/Coin", {0, 100}, L.coin.size);
    OrderCoin& bob = decor.gameObject().AddComponent<OrderCoin>();
    bob.image = &decor;
    // The flying coins wait at x -150, -120 and -90, starting over the coin pile, and stay
    // inactive until they are needed.
    for (int i = 0; i < 3; ++i) {
        gf::Image& coin = map_ui::AddPicture(rewardPanel.gameObject(), "FlyCoin" + std::to_string(i + 1), "UI/Coin",
                                             {L.flyCoinLeftX + L.flyCoinStep * static_cast<float>(i), L.flyCoinY},
                                             L.flyCoinSize);
        OrderCoinFly& fly = coin.gameObject().AddComponent<OrderCoinFly>();
        fly.image = &coin;
        fly.vFXController = &kit::AddParticles(coin.gameObject(), "Sparkle", {0, 0}, "Particles/Star", 8, 90.0f);
        coin.gameObject().SetActive(false);
        reward.flyCoins.emplace_back(&fly);
    }
    popup.rewardPanel = &reward;
}

}  // namespace

// Pairs the name with the builder above. StartOrderButton opens the popup by its own kPopupPath
// and refuses to do so while nothing is registered there.
gf::Prefab ShowOrderPopUp::Template() { return gf::Prefab{"ShowOrderPopup", BuildShowOrderPopup}; }

// Hands the key to the localized label when the description has one; otherwise the key itself
// becomes the visible text. Without a text object the call does nothing.
void ShowOrderPopUp::SetDescrKey(const std::string& key) {
    gf::Text* text = orderDesck.Get();
    if (!text) return;
    if (UIlocalizedText* label = text->gameObject().GetComponent<UIlocalizedText>())
        label->SetKey(key);
    else
        text->SetText(key);
}

// True once the order has paid at least once, whatever its stars are now. GetReward changes the
// answer, so code that needs the state before a payment must ask first.
bool ShowOrderPopUp::OrderCompleted() const {
    return Prefs().HasKey(map_keys::With(map_keys::kRewardGiven, orderNumber));
}

// Takes a snapshot of the order and fills the icon and the level slots. It must run before Reveal,
// which works from the fields stored here and does not read the stars again.
void ShowOrderPopUp::SetOrderData(const OrderButtonData& data) {
    orderType = data.type;
    levels = data.levelsNumbers;
    orderNumber = data.orderNumber;
    rewardType = data.coinsRewardType;
    currentStarsNumber = data.currentStarsNumber;
    maxStarsNumber = data.maxStarsNumber;
    starWallNumber = data.starWallNumber;
    allLevelsCompleted = data.allLevelsCompleted;
    // Both amounts are settled while the paid key still shows the state before this visit.
    // GetReward pays the stored amount as it is, so the reduction for a repeat is applied only
    // once.
    reward = order_rules::Payout(data.reward, OrderCompleted());
    bestReward = order_rules::Payout(data.bestReward, OrderCompleted());
    // When the key exists, GetReward holds back the next order's wait. The number is 0 when the
    // order has no town button or its star wall is not complete.
    lockNextLevel = Prefs().HasKey(map_keys::With(map_keys::kUpgradeTown, data.upgradeTownButtonNumber));
    gf::Log::Info(std::to_string(orderNumber) + " Order data received: reward:" + std::to_string(reward) +
                  ", current stars:" + std::to_string(currentStarsNumber) + ", maxStars: " +
                  std::to_string(maxStarsNumber) + ", star wall:" + std::to_string(starWallNumber) +
                  ",lock next lvl(town upgrade needed) " + (lockNextLevel ? "True" : "False"));
    if (OrderManager* manager = OrderManager::Existing()) {
        const auto index = static_cast<size_t>(orderType);
        // The cast to an unsigned index lets one comparison reject types outside the sprite list,
        // negative ones included.
        if (gf::Image* icon = orderIcon.Get(); icon && index < manager->orderButtonSprites.size())
            icon->SetSprite(manager->orderButtonSprites[index]);
    }
    // Hiding all slots first leaves the spare ones hidden when an order has fewer than three
    // levels.
    Orderpopuplevels* slots[] = {firstLvlButton.Get(), secondLvlButton.Get(), thirdlvlButton.Get()};
    for (Orderpopuplevels* slot : slots)
        if (slot) slot->ShowItem(false);
    // Slot and level share their position: if the second level cannot be loaded, the second slot
    // stays hidden and the third level still goes to the third slot. Levels past the third get no
    // slot.
    for (size_t i = 0; i < levels.size(); ++i) {
        const int number = levels[i];
        const auto level = LoadLevelSummary(number);
        if (!level) continue;
        if (i < 3 && slots[i]) {
            slots[i]->SetLevelData(Prefs().GetInt(map_keys::With(map_keys::kTrueLevelStars, number), 0), level->id,
                                   level->machine, true);
            gf::Log::Info(std::to_string(number) + " lvl True");
        }
        if (OrderPopupStarWall* wall = starWall.Get()) wall->ActiveSpinsButton(false, false);
    }
}

// The flag keeps a second Start from launching Reveal again, which would pay the order twice.
void ShowOrderPopUp::Start() {
    Popup::Start();
    if (m_revealed) return;
    m_revealed = true;
    StartRoutine(Reveal());
}

// Decides between paying and previewing. With a wall of 1, a maximum of 3 and 2 stars earned on
// completed levels, the order pays but gives no free spin; with 3 stars it gives the spin as well,
// if it has not done so before.
gf::Routine ShowOrderPopUp::Reveal() {
    co_await gf::NextFrame();
    // Fetched after the wait, since the panel could disappear while the routine is suspended.
    OrderRewardPanel* panel = rewardPanel.Get();
    if (currentStarsNumber >= starWallNumber && allLevelsCompleted) {
        // Paying first is harmless to the display: the stars and the reward shown below are the
        // popup's own copies and survive the reset of the saved stars.
        GetReward();
        if (panel) {
            panel->SetData(rewardType, reward, false);
            panel->ShowCoins(currentStarsNumber);
        }
        GAManager::Instance().CountStarsLevel(orderNumber, currentStarsNumber);
        // The spin has its own key, apart from the reward's. An order first paid with two stars
        // can therefore still earn its spin on a replay with three.
        if (currentStarsNumber == maxStarsNumber &&
            !Prefs().HasKey(map_keys::With(map_keys::kFreeSpinGiven, orderNumber))) {
            if (OrderPopupStarWall* wall = starWall.Get()) wall->ActiveSpinsButton(true, true);
            GAManager::Instance().OrderMaxStars(orderNumber);
            FreeSpinReward();
        }
    } else if (panel) {
        panel->SetData(rewardType, reward, true);
        // Before any star the order pays nothing yet: say what it can pay rather than "0".
        if (reward == 0) panel->ShowUpTo(bestReward);
    }
    // Runs on both paths, so the wall shows the stars whether or not the order has paid.
    if (OrderPopupStarWall* wall = starWall.Get()) wall->SetValues(starWallNumber, maxStarsNumber, currentStarsNumber, 0);
}

// Adds the reward on each call without checking the stars; Reveal does that check beforehand.
void ShowOrderPopUp::GetReward() {
    // Everything below is written in this frame and committed with it: a kill cannot pay twice or
    // take the stars without paying.
    Prefs().SetInt(map_keys::kActiveOrder, 0);
    Prefs().SetInt(map_keys::kNextOrder, orderNumber + 1);
    // Must be read before the reward key is written below. Read afterwards it would be true on a
    // first payment too, and the next order's wait would never start.
    const bool paidBefore = OrderCompleted();
    GlintfallManager* manager = GlintfallManager::instance.Get();
    // Without a coin system the reward is added directly to the saved balance under the same key,
    // so the payment is not lost.
    if (manager && manager->coinsSystem)
        manager->coinsSystem->BuyCoins(reward);
    else
        Prefs().SetInt(CoinsSystem::kCoinsKey, Prefs().GetInt(CoinsSystem::kCoinsKey, 0) + reward);
    OrderManager& orders = OrderManager::Instance();
    // Only the first payment starts the next order's wait; a repeat must not start it over.
    if (!paidBefore && !lockNextLevel) orders.StartNextOrderTimer(orderNumber + 1);
    Prefs().SetInt(map_keys::With(map_keys::kRewardGiven, orderNumber), 1);
    orders.OrderResetStars(orderNumber);
    m_paid = true;
}

// Raises the spin counter, with a missing one counting as 0, and marks the order as served. The
// check of that mark is in Reveal, so another caller has to make it too.
void ShowOrderPopUp::FreeSpinReward() {
    Prefs().SetInt(map_keys::kFreeSpins, Prefs().GetInt(map_keys::kFreeSpins, 0) + 1);
    Prefs().SetInt(map_keys::With(map_keys::kFreeSpinGiven, orderNumber), 1);
}

}  // namespace glintfall
