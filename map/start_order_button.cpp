/*
 * Runs one order's button on the map: it reads from the preferences whether the order is open and
 * how many stars its levels have, draws the matching state, and opens the order popup with a
 * snapshot of that data. Configure has to come before Start, which already needs the order number
 * and the levels. TimerReached and ResetOrderStars change the saved keys first and then call
 * SetLockStatus to redraw from them. The saved wait goes through an asynchronous store, so its
 * callbacks hold weak references and check them before use.
 */
#include "map/start_order_button.h"

#include "core/animated_button.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "map/level_button.h"
#include "map/level_scene.h"
#include "map/map_keys.h"
#include "map/order_button_stars.h"
#include "map/order_data_controller.h"
#include "map/order_manager.h"
#include "map/order_timer.h"
#include "map/show_order_popup.h"
#include "map/upgrade_town.h"
#include "services/ga_manager.h"

namespace glintfall {

void StartOrderButton::Configure(const OrderConfig& config) {
    orderNumber = config.orderNumber;
    orderType = config.orderType;
    levelButtons = config.levelButtons;
    minStarsNumber = config.minStarsNumber;
    orderRewards = config.orderRewards;
    msToWait = config.msToWait;
    levelMaxStarsAmount = config.levelMaxStarsAmount;
}

void StartOrderButton::Start() {
    openColor = gf::Color::White();
    if (gf::Image* image = buttonImage.Get()) {
        // The closed tint is derived from the image's colour as built, at 60% opacity. It has to
        // be taken before SetLockStatus below, which overwrites that colour.
        closedColor = image->color;
        closedColor.a = 0.6f;
        image->SetSprite(universalImage);
    }
    if (gf::Text* text = numberText.Get()) text->SetText(std::to_string(orderNumber));
    // A value of 0 means that no order was asked for. Even without a request, a completed star
    // wall opens the popup on arrival, so the player gets the pay without tapping.
    const bool requested = Prefs().GetInt(map_keys::kActiveOrder, 0) == orderNumber;
    // A request left behind for an order that has nothing more to pay (a check of a paid order, saved by
    // an earlier version) would reopen it on every arrival instead of the order the player is on.
    if (requested && !HasSomethingToPay()) Prefs().SetInt(map_keys::kActiveOrder, 0);
    else if (requested || IsStarWallCompleted()) OnShowOrder();
    SetLockStatus();
}

// The stars that count towards payment, one entry per level; a level without a saved value stays
// in the list as 0. ResetOrderStars deletes these keys.
std::vector<int> StartOrderButton::OrderStars() const {
    std::vector<int> stars;
    for (int level : levelButtons) stars.push_back(GetDeletedStarsNumber(level));
    return stars;
}

// The stars for display, kept under a second key that ResetOrderStars leaves alone. A paid order
// thus still shows its stars on the map while its payable stars start again from nothing.
std::vector<int> StartOrderButton::ShownStars() const {
    std::vector<int> stars;
    for (int level : levelButtons) stars.push_back(Prefs().GetInt(map_keys::With(map_keys::kTrueLevelStars, level), 0));
    return stars;
}

int StartOrderButton::GetDeletedStarsNumber(int level) const {
    return Prefs().GetInt(map_keys::With(map_keys::kLevelStars, level), 0);
}
int StartOrderButton::Calc() const { return order_rules::Calc(OrderStars()); }
int StartOrderButton::CalcTrueMidle() const { return order_rules::CalcTrueMidle(ShownStars()); }
bool StartOrderButton::AllOrderPartsCompleted() const { return order_rules::AllOrderPartsCompleted(OrderStars()); }
bool StartOrderButton::IsStarWallCompleted() const {
    return order_rules::IsStarWallCompleted(OrderStars(), minStarsNumber);
}
bool StartOrderButton::IsThreeStarsReward() const { return order_rules::IsThreeStarsReward(OrderStars()); }

// The first order needs no key. For the others only the key's presence counts, not its value;
// TimerReached writes it.
bool StartOrderButton::IsOpen() const {
    return orderNumber == 1 || Prefs().HasKey(map_keys::With(map_keys::kOrderButton, orderNumber));
}

// An unpaid order qualifies even with no stars, since its reward is still ahead. A paid one
// qualifies only while its payable stars complete the wall again.
bool StartOrderButton::HasSomethingToPay() const {
    return !Prefs().HasKey(map_keys::With(map_keys::kRewardGiven, orderNumber)) || IsStarWallCompleted();
}

// Called by Start as well as for a tap. The active order is saved before the checks that can
// refuse the popup, so a request that could not be shown now is found again by a later Start.
void StartOrderButton::OnShowOrder() {
    // The key names the order whose popup the player asked for and that has not paid yet; a look at a
    // paid order must not bring it back on the next arrival.
    if (HasSomethingToPay()) Prefs().SetInt(map_keys::kActiveOrder, orderNumber);
    int townNumber = 0;
    // The town button is unlocked only with a complete star wall. Otherwise its number stays 0 in
    // the data, and the popup looks up its town key with that 0.
    if (UpgradeTown* town = upgradeTown.Get(); town && IsStarWallCompleted()) {
        town->UnlockButton();
        townNumber = town->buttonNumber;
    }
    const int stars = Calc();
    const OrderReward reward = order_rules::RewardFor(stars, orderRewards);
    OrderButtonData data;
    data.upgradeTownButtonNumber = townNumber;
    data.reward = reward.coins;
    data.bestReward = orderRewards.threeStar;
    data.currentStarsNumber = stars;
    data.maxStarsNumber = 3;
    data.starWallNumber = minStarsNumber;
    data.orderNumber = orderNumber;
    data.levelMaxStarsAmount = levelMaxStarsAmount;
    data.levelsNumbers = levelButtons;
    data.allLevelsCompleted = IsStarWallCompleted();
    data.type = orderType;
    data.coinsRewardType = reward.type;
    newOrderButtonData = data;

    OrderManager& manager = OrderManager::Instance();
    LevelScene* scene = manager.LevelSceneScript();
    // The pending flag covers the time between asking for the popup and its setup, when the count
    // of open popups may not include it yet. Without it, two orders could both ask for a popup on
    // the same arrival.
    if (!scene || scene->OpenPopupCount() > 0 || manager.orderPopupPending) return;
    gf::Resources* resources = gf::Resources::Current();
    if (!resources || !resources->Prefabs().Has(kPopupPath)) {
        gf::Log::Error(std::string("Popup \"") + kPopupPath + "\" is not registered");
        return;
    }
    // Set only after the last early return; a refused attempt that left it set would block the
    // popups of all orders.
    manager.orderPopupPending = true;
    gf::WeakRef<OrderManager> managerRef(manager);
    const int number = orderNumber;
    // The data and the number are captured by value, so the setup does not depend on this button
    // still existing.
    scene->OpenPopup<ShowOrderPopUp>(kPopupPath, [data, number, managerRef](ShowOrderPopUp& popup) {
        if (OrderManager* m = managerRef.Get()) m->orderPopupPending = false;
        popup.SetDescrKey(map_keys::With(map_keys::kOrderDescription, number));
        popup.SetOrderData(data);
    });
}

// Redraws everything from the saved state, so it can be called again at any time. The open branch
// hides the countdown; the closed branch leaves it to the timer.
void StartOrderButton::SetLockStatus() {
    AnimatedButton* button = gameObject().GetComponent<AnimatedButton>();
    gf::Image* image = buttonImage.Get();
    gf::Text* text = numberText.Get();
    if (IsOpen()) {
        if (image) {
            image->color = openColor;
            image->SetSprite(universalImage);
        }
        if (gf::Image* icon = iconImage.Get()) icon->color = openColor;
        // Only the opacity changes; the text keeps its own colour in both states.
        if (text) text->color = gf::Color(text->color.r, text->color.g, text->color.b, 1.0f);
        if (button) button->interactable = true;
        if (OrderTimer* t = timer.Get())
            if (gf::GameObject* shown = t->timerObject.Get()) shown->SetActive(false);
        if (gf::GameObject* panel = starsPanel.Get()) {
            panel->SetActive(true);
            if (OrderButtonStars* stars = panel->GetComponent<OrderButtonStars>()) stars->ChangeStars(CalcTrueMidle());
        }
        if (gf::GameObject* s = shine.Get()) s->SetActive(map_keys::NextOrder() == orderNumber);
    } else {
        if (image) {
            image->SetSprite(universalGreyImage);
            image->color = closedColor;
        }
        if (gf::Image* icon = iconImage.Get()) icon->color = closedColor;
        if (text) text->color = gf::Color(text->color.r, text->color.g, text->color.b, closedColor.a);
        if (gf::GameObject* panel = starsPanel.Get()) panel->SetActive(false);
        if (gf::GameObject* s = shine.Get()) s->SetActive(false);
        if (button) button->interactable = false;
    }
}

void StartOrderButton::StartTimer() {
    GAManager::Instance().OpenOrder(orderNumber);
    // Negative waits become 0 first, because converting a negative floating-point value to an
    // unsigned type is undefined. Fractions are cut off: 1500.7 is saved as 1500.
    const auto ms = static_cast<std::uint64_t>(msToWait < 0 ? 0 : msToWait);
    SaveOrderData(ms);
    if (OrderTimer* t = timer.Get()) t->StartTimer(msToWait);
}

// Records one level per machine type. If two levels share a machine the later one is kept, and a
// type without a loadable level stays 0. The callback runs when the save reports back, and not at
// all if the store is gone by then.
void StartOrderButton::SaveOrderData(std::uint64_t timeMs, std::function<void()> done) {
    int metal = 0, wood = 0, jewelry = 0;
    for (int level : levelButtons) {
        const auto summary = LoadLevelSummary(level);
        if (!summary) continue;
        if (summary->machine == 0) metal = level;
        else if (summary->machine == 1) wood = level;
        else jewelry = level;
    }
    // A clock value below zero is raised to 0, as the unsigned conversion would turn it into a
    // huge start time.
    const auto now = static_cast<std::uint64_t>(std::max<std::int64_t>(0, gf::Clock::Current().LocalNowTicks()));
    OrderDataModel model(now, timeMs, metal, wood, jewelry);
    newOrderData = model;
    gf::Log::Info("Time:" + std::to_string(timeMs) + ",WoodMachineLvlId:" + std::to_string(wood) +
                  ",MetalMachineLvlId:" + std::to_string(metal) + ", JewelryMachineLvlId:" + std::to_string(jewelry));
    OrderDataController& store = OrderDataController::Instance();
    gf::WeakRef<OrderDataController> storeRef(store);
    // The old record goes first; the store runs operations in order, and the save waits for the
    // deletion to report before it writes.
    store.ClearCurrentOrderAsync([storeRef, model, done](const std::string&) {
        OrderDataController* s = storeRef.Get();
        if (!s) return;
        s->OrderData = model;
        s->SaveCurrentOrderDataModelAsync([done](const std::string&) {
            if (done) done();
        });
    });
}

void StartOrderButton::DeleteOrderData() { OrderDataController::Instance().ClearCurrentOrderAsync(); }

// Ends in one of three ways: a wait in milliseconds, an empty value on a store error or a vanished
// store, or no call at all when this button is gone before the load finishes.
void StartOrderButton::GetTimerTime(std::function<void(std::optional<std::uint64_t>)> done) {
    gf::WeakRef<StartOrderButton> self(this);
    OrderDataController& store = OrderDataController::Instance();
    gf::WeakRef<OrderDataController> storeRef(store);
    store.LoadCurrentOrderDataAsync([self, storeRef, done](const std::string& error) {
        StartOrderButton* button = self.Get();
        if (!button) return;
        OrderDataController* s = storeRef.Get();
        if (!error.empty() || !s) {
            if (done) done(std::nullopt);
            return;
        }
        button->newOrderData = s->OrderData;
        const std::uint64_t ms = s->OrderData ? s->OrderData->TimeWallInMs()
                                              : static_cast<std::uint64_t>(std::max(0.0, button->msToWait));
        if (done) done(ms);
    });
}

// The key must be written before the redraw, because SetLockStatus asks IsOpen, which looks for
// it.
void StartOrderButton::TimerReached() {
    Prefs().SetInt(map_keys::With(map_keys::kOrderButton, orderNumber), orderNumber);
    SetLockStatus();
}

void StartOrderButton::ResetOrderStars() {
    for (int level : levelButtons) Prefs().DeleteKey(map_keys::With(map_keys::kLevelStars, level));
    SetLockStatus();
    // A single open popup is left standing; the current one is closed only when at least two are
    // open.
    if (LevelScene* scene = OrderManager::Instance().LevelSceneScript(); scene && scene->OpenPopupCount() > 1)
        scene->CloseCurrentPopup();
}

// Changes only the button's response to taps and saves nothing, so a later SetLockStatus can set
// it back according to IsOpen.
void StartOrderButton::UnLockButton(bool on) {
    if (AnimatedButton* button = gameObject().GetComponentInChildren<AnimatedButton>(true)) button->interactable = on;
}

}  // namespace glintfall
