#pragma once

#include <string>
#include <vector>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "map/order_button_data.h"

namespace glintfall {

class Orderpopuplevels;
class OrderPopupStarWall;
class OrderRewardPanel;

// The screen of one order: its item and description, its levels with their stars, the star wall and
// the reward. Opened with a complete star wall it pays at once: coins (half on a repeat), a free
// spin for a first three-star finish, the order's stars reset, and the next order's wait starts.
class ShowOrderPopUp : public Popup {
public:
    // The popup as its resource "Popups/ShowOrderPopup" builds it.
    static gf::Prefab Template();
    gf::WeakRef<gf::Image> orderIcon;
    gf::WeakRef<gf::Text> orderDesck;
    gf::WeakRef<Orderpopuplevels> firstLvlButton;
    gf::WeakRef<Orderpopuplevels> secondLvlButton;
    gf::WeakRef<Orderpopuplevels> thirdlvlButton;
    gf::WeakRef<OrderPopupStarWall> starWall;
    gf::WeakRef<OrderRewardPanel> rewardPanel;
    std::vector<int> levels;
    OrderType orderType = OrderType::diademma;
    int orderNumber = 0;
    bool lockNextLevel = false;
    bool allLevelsCompleted = false;
    int maxStarsNumber = 3;
    int starWallNumber = 0;
    int currentStarsNumber = 0;
    int reward = 0;
    int bestReward = 0;  // three stars' pay, shown while nothing is earned
    CoinsRewardType rewardType = CoinsRewardType::low;

    void SetDescrKey(const std::string& key);
    void SetOrderData(const OrderButtonData& data);
    void OnCloseButtonPressed() { Close(); }
    bool OrderCompleted() const;
    void GetReward();
    void FreeSpinReward();

    bool Paid() const { return m_paid; }

protected:
    void Start() override;

private:
    gf::Routine Reveal();
    bool m_revealed = false;
    bool m_paid = false;
};

}  // namespace glintfall
