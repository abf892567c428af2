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
#include "services/ui_base.h"

namespace glintfall {

void ShowOrderPopUp::SetDescrKey(const std::string& key) {
    gf::Text* text = orderDesck.Get();
    if (!text) return;
    if (UIlocalizedText* label = text->gameObject().GetComponent<UIlocalizedText>())
        label->SetKey(key);
    else
        text->SetText(key);
}

bool ShowOrderPopUp::OrderCompleted() const {
    return Prefs().HasKey(map_keys::With(map_keys::kRewardGiven, orderNumber));
}

void ShowOrderPopUp::SetOrderData(const OrderButtonData& data) {
    orderType = data.type;
    levels = data.levelsNumbers;
    orderNumber = data.orderNumber;
    rewardType = data.coinsRewardType;
    currentStarsNumber = data.currentStarsNumber;
    maxStarsNumber = data.maxStarsNumber;
    starWallNumber = data.starWallNumber;
    allLevelsCompleted = data.allLevelsCompleted;
    reward = order_rules::Payout(data.reward, OrderCompleted());
    lockNextLevel = Prefs().HasKey(map_keys::With(map_keys::kUpgradeTown, data.upgradeTownButtonNumber));
    gf::Log::Info(std::to_string(orderNumber) + " Order data received: reward:" + std::to_string(reward) +
                  ", current stars:" + std::to_string(currentStarsNumber) + ", maxStars: " +
                  std::to_string(maxStarsNumber) + ", star wall:" + std::to_string(starWallNumber) +
                  ",lock next lvl(town upgrade needed) " + (lockNextLevel ? "True" : "False"));
    if (OrderManager* manager = OrderManager::Existing()) {
        const auto index = static_cast<size_t>(orderType);
        if (gf::Image* icon = orderIcon.Get(); icon && index < manager->orderButtonSprites.size())
            icon->SetSprite(manager->orderButtonSprites[index]);
    }
    Orderpopuplevels* slots[] = {firstLvlButton.Get(), secondLvlButton.Get(), thirdlvlButton.Get()};
    for (Orderpopuplevels* slot : slots)
        if (slot) slot->ShowItem(false);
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

void ShowOrderPopUp::Start() {
    Popup::Start();
    if (m_revealed) return;
    m_revealed = true;
    StartRoutine(Reveal());
}

gf::Routine ShowOrderPopUp::Reveal() {
    co_await gf::NextFrame();
    OrderRewardPanel* panel = rewardPanel.Get();
    if (currentStarsNumber >= starWallNumber && allLevelsCompleted) {
        GetReward();
        if (panel) {
            panel->SetData(rewardType, reward, false);
            panel->ShowCoins(currentStarsNumber);
        }
        GAManager::Instance().CountStarsLevel(orderNumber, currentStarsNumber);
        if (currentStarsNumber == maxStarsNumber &&
            !Prefs().HasKey(map_keys::With(map_keys::kFreeSpinGiven, orderNumber))) {
            if (OrderPopupStarWall* wall = starWall.Get()) wall->ActiveSpinsButton(true, true);
            GAManager::Instance().OrderMaxStars(orderNumber);
            FreeSpinReward();
        }
    } else if (panel) {
        panel->SetData(rewardType, reward, true);
    }
    if (OrderPopupStarWall* wall = starWall.Get()) wall->SetValues(starWallNumber, maxStarsNumber, currentStarsNumber, 0);
}

void ShowOrderPopUp::GetReward() {
    // Everything below is written in this frame and committed with it: a kill cannot pay twice or
    // take the stars without paying.
    Prefs().SetInt(map_keys::kActiveOrder, 0);
    Prefs().SetInt(map_keys::kNextOrder, orderNumber + 1);
    const bool paidBefore = OrderCompleted();
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (manager && manager->coinsSystem)
        manager->coinsSystem->BuyCoins(reward);
    else
        Prefs().SetInt(CoinsSystem::kCoinsKey, Prefs().GetInt(CoinsSystem::kCoinsKey, 0) + reward);
    OrderManager& orders = OrderManager::Instance();
    if (!paidBefore && !lockNextLevel) orders.StartNextOrderTimer(orderNumber + 1);
    Prefs().SetInt(map_keys::With(map_keys::kRewardGiven, orderNumber), 1);
    orders.OrderResetStars(orderNumber);
    m_paid = true;
}

void ShowOrderPopUp::FreeSpinReward() {
    Prefs().SetInt(map_keys::kFreeSpins, Prefs().GetInt(map_keys::kFreeSpins, 0) + 1);
    Prefs().SetInt(map_keys::With(map_keys::kFreeSpinGiven, orderNumber), 1);
}

}  // namespace glintfall
