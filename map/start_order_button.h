#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/level_map.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "map/order_button_data.h"
#include "map/rules/order_catalog.h"
#include "map/rules/order_data_model.h"

namespace glintfall {

class OrderButtonStars;
class OrderTimer;
class UpgradeTown;

// One order on the map: locked, waiting (its countdown shows) or open (its stars show, a tap opens
// the order popup). Its configuration comes from the map's order list.
class StartOrderButton : public gf::Component, public IOrderButton {
public:
    gf::WeakRef<gf::GameObject> shine;
    gf::WeakRef<gf::GameObject> starsPanel;
    OrderType orderType = OrderType::diademma;
    gf::WeakRef<gf::Image> buttonImage;
    gf::WeakRef<gf::Image> iconImage;
    gf::WeakRef<gf::Text> numberText;
    gf::WeakRef<OrderTimer> timer;
    gf::Sprite universalImage;
    gf::Sprite universalGreyImage;
    int orderNumber = 0;
    int levelMaxStarsAmount = 3;
    int minStarsNumber = 1;
    double msToWait = 0.0;
    std::vector<int> levelButtons;
    gf::WeakRef<UpgradeTown> upgradeTown;
    OrderRewards orderRewards;
    gf::Color openColor = gf::Color::White();
    gf::Color closedColor = gf::Color::White();
    std::optional<OrderDataModel> newOrderData;
    OrderButtonData newOrderButtonData;

    void Configure(const OrderConfig& config);

    void OnShowOrder();
    void SetLockStatus();
    void StartTimer();
    void TimerReached();
    void ResetOrderStars();
    void UnLockButton(bool on);
    int GetOrderNumber() const override { return orderNumber; }
    bool IsOpen() const;

    // The order rules on the saved stars of this order's levels.
    int GetDeletedStarsNumber(int level) const;
    int Calc() const;
    int CalcTrueMidle() const;
    bool AllOrderPartsCompleted() const;
    bool IsStarWallCompleted() const;
    // Unpaid, or its star wall is complete again after a replay.
    bool HasSomethingToPay() const;
    bool IsThreeStarsReward() const override;

    // Replaces the saved wait by a new one of `timeMs` that starts now.
    void SaveOrderData(std::uint64_t timeMs, std::function<void()> done = {});
    void DeleteOrderData();
    // The saved wait in ms; without a record, this order's own wait (the start time is kept in the
    // preferences, so a wait whose file is lost still runs its full length). Nothing on a store error.
    void GetTimerTime(std::function<void(std::optional<std::uint64_t>)> done);

    static constexpr const char* kPopupPath = "Popups/ShowOrderPopup";

protected:
    void Start() override;

private:
    std::vector<int> OrderStars() const;
    std::vector<int> ShownStars() const;
};

}  // namespace glintfall
