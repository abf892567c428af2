/*
 * Holds weak references to the map's order and town buttons and turns calls that carry a number
 * into calls on the matching button. The lists are filled by a builder or by OnEnable; after that
 * a destroyed button stays in its list as an empty reference, which the loops skip. Update ticks
 * the countdowns of switched-off map parts. A separate running sum and count give an average on
 * request.
 */
#include "map/order_manager.h"

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "map/level_scene.h"
#include "map/order_timer.h"
#include "map/start_order_button.h"
#include "map/upgrade_town.h"

namespace glintfall {

void OrderManager::OnEnable() {
    // Handed over by the map's builder: a walk over a long map's thousands of objects is not needed.
    if (!orderButtons.empty() || !upgradeTownButtons.empty()) return;
    gf::GameObject* root = buttons.Get();
    if (!root) return;
    std::vector<StartOrderButton*> orders;
    root->GetComponentsInChildren(orders, true);
    for (StartOrderButton* o : orders) orderButtons.emplace_back(o);
    std::vector<UpgradeTown*> towns;
    root->GetComponentsInChildren(towns, true);
    for (UpgradeTown* t : towns) upgradeTownButtons.emplace_back(t);
}

void OrderManager::Update() {
    // Waits run on while their part of the map is out of view and switched off.
    for (const auto& ref : orderButtons) {
        // Timers active in the hierarchy are left out here because they tick from their own
        // Update; without this test they would tick twice a frame.
        StartOrderButton* order = ref.Get();
        OrderTimer* timer = order ? order->timer.Get() : nullptr;
        if (timer && !timer->gameObject().ActiveInHierarchy()) timer->Tick();
    }
}

void OrderManager::LogEmpty(const std::string& name) { gf::Log::Info(name + " array is empty"); }

// The first live button with the number wins; nullptr when none matches, so callers must check.
StartOrderButton* OrderManager::FindOrder(int number) const {
    for (const auto& ref : orderButtons)
        if (StartOrderButton* o = ref.Get(); o && o->orderNumber == number) return o;
    return nullptr;
}

void OrderManager::StartNextOrderTimer(int number) {
    if (IsArrayNullOrEmpty(orderButtons, "orderButtons")) return;
    StartOrderButton* button = FindOrder(number);
    if (!button) return;
    gf::Log::Info(std::to_string(number) + " button start timer");
    button->StartTimer();
}

void OrderManager::CheckAllButtons() {
    for (const auto& ref : orderButtons)
        if (StartOrderButton* o = ref.Get()) o->SetLockStatus();
}

// Goes through the whole list instead of using FindOrder, so each button that shares the number is
// reset.
void OrderManager::OrderResetStars(int number) {
    for (const auto& ref : orderButtons)
        if (StartOrderButton* o = ref.Get(); o && o->orderNumber == number) o->ResetOrderStars();
}

// Stops at the first match; an unknown number changes nothing.
void OrderManager::ChekTownUpgradeButtons(int number) {
    if (IsArrayNullOrEmpty(upgradeTownButtons, "upgradeTownButtons")) return;
    for (const auto& ref : upgradeTownButtons) {
        if (UpgradeTown* t = ref.Get(); t && t->buttonNumber == number) {
            t->LockButton();
            return;
        }
    }
}

void OrderManager::AddValue(int value) {
    sum += static_cast<float>(value);
    ++counter;
}

// Adding 3, 2 and 2 gives 7 / 3, about 2.33. With nothing added the result is 0, which avoids a
// division by zero. Without `clear`, later values join the same average.
float OrderManager::Calculate(bool clear) {
    const float average = counter > 0 ? sum / static_cast<float>(counter) : 0.0f;
    if (clear) ClearAllValues();
    return average;
}

void OrderManager::ClearAllValues() {
    sum = 0.0f;
    counter = 0;
}

}  // namespace glintfall
