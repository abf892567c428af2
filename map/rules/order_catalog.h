#pragma once

#include <string>
#include <vector>

#include "map/rules/order_rules.h"

namespace glintfall {

// One order as its button carries it.
struct OrderConfig {
    int orderNumber = 0;
    OrderType orderType = OrderType::diademma;
    std::vector<int> levelButtons;
    int minStarsNumber = 1;
    OrderRewards orderRewards;
    double msToWait = 0.0;  // this order's wait, from the payment (or upgrade) that releases it
    int upgradeTown = 0;    // town button that gates the next order, 0 for none
    int levelMaxStarsAmount = 3;
};

// One town upgrade button: buys stage buttonNumber and starts nextOrder's wait.
struct TownUpgradeConfig {
    int buttonNumber = 0;
    int upgradePrice = 0;
    int nextOrder = 0;
};

// The map's orders and town upgrades, read from the configuration asset "map_orders".
struct OrderCatalog {
    std::vector<OrderConfig> orders;        // in map order, numbers 1, 2, 3...
    std::vector<TownUpgradeConfig> towns;   // buttons 1, 2, 3

    const OrderConfig* Find(int orderNumber) const;
    const TownUpgradeConfig* FindTown(int buttonNumber) const;
    // The order whose levels hold `level`, or nullptr.
    const OrderConfig* OrderOfLevel(int level) const;

    // Every problem of the text, named by member ("orders[3].levels"); an empty list when sound.
    static OrderCatalog Parse(const std::string& text, std::vector<std::string>* problems);

    static constexpr const char* kResource = "map_orders";
    static constexpr int kMaxOrders = 99;
    static constexpr int kMaxLevelsShown = 3;
};

}  // namespace glintfall
