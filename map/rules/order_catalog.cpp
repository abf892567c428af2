/*
 * Turns the configuration text into orders and town upgrades and looks them up by number or by
 * level. Parse does not stop at the first mistake: it notes the problem with its place and reads
 * on, so the catalog it returns can hold default values or lack entries. Callers have to look at
 * the problem list before relying on the result. References from orders to towns are checked last,
 * once both lists are filled.
 */
#include "map/rules/order_catalog.h"

#include <nlohmann/json.hpp>

namespace glintfall {

// The pointer leads into the `orders` vector, so it is valid only while the catalog lives and that
// vector is not changed.
const OrderConfig* OrderCatalog::Find(int orderNumber) const {
    for (const OrderConfig& o : orders)
        if (o.orderNumber == orderNumber) return &o;
    return nullptr;
}

const TownUpgradeConfig* OrderCatalog::FindTown(int buttonNumber) const {
    for (const TownUpgradeConfig& t : towns)
        if (t.buttonNumber == buttonNumber) return &t;
    return nullptr;
}

// If several orders list the same level, the first in map order is returned.
const OrderConfig* OrderCatalog::OrderOfLevel(int level) const {
    for (const OrderConfig& o : orders)
        for (int l : o.levelButtons)
            if (l == level) return &o;
    return nullptr;
}

OrderCatalog OrderCatalog::Parse(const std::string& text, std::vector<std::string>* problems) {
    OrderCatalog catalog;
    std::vector<std::string> found;
    // Problems are gathered locally, so parsing runs the same way when the caller passes no list.
    const auto problem = [&found](std::string p) { found.push_back(std::move(p)); };
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        problem("the file is not a JSON object");
    } else {
        const auto intOf = [&problem](const nlohmann::json& o, const char* key, const std::string& where, int min,
                                      int& out) {
            const auto it = o.find(key);
            // Compared as long long before narrowing, so 3000000000 is reported instead of being
            // cut down to an int. On failure `out` keeps the value it had.
            if (it == o.end() || !it->is_number_integer() || it->get<long long>() < min ||
                it->get<long long>() > 100000000) {
                problem(where + "." + key + " is missing or out of range");
                return;
            }
            out = it->get<int>();
        };
        const auto orders = j.find("orders");
        if (orders == j.end() || !orders->is_array() || orders->empty()) {
            problem("orders is missing or empty");
        } else {
            for (std::size_t i = 0; i < orders->size(); ++i) {
                const nlohmann::json& o = (*orders)[i];
                const std::string where = "orders[" + std::to_string(i) + "]";
                if (!o.is_object()) {
                    problem(where + " is not an object");
                    continue;
                }
                OrderConfig c;
                intOf(o, "orderNumber", where, 1, c.orderNumber);
                // Numbers follow the position: orders[3] must carry 4. A missing number is
                // reported twice, since the default 0 matches no position.
                if (c.orderNumber != static_cast<int>(i) + 1)
                    problem(where + ".orderNumber should be " + std::to_string(i + 1));
                const auto type = o.find("orderType");
                if (type == o.end() || !type->is_string() || !OrderTypeFromName(type->get<std::string>()))
                    problem(where + ".orderType is not an order type");
                else
                    c.orderType = *OrderTypeFromName(type->get<std::string>());
                const auto levels = o.find("levels");
                if (levels == o.end() || !levels->is_array() || levels->empty() || levels->size() > 3) {
                    problem(where + ".levels should list one to three levels");
                } else {
                    for (const auto& l : *levels) {
                        // Reading stops at the first bad value: [5, 0, 7] keeps only level 5 and
                        // adds one problem.
                        if (!l.is_number_integer() || l.get<long long>() < 1 || l.get<long long>() > 100000) {
                            problem(where + ".levels holds a value that is not a level number");
                            break;
                        }
                        c.levelButtons.push_back(l.get<int>());
                    }
                }
                intOf(o, "minStarsNumber", where, 1, c.minStarsNumber);
                // Only the upper limit is tested here; intOf has already refused values below 1.
                if (c.minStarsNumber > 3) problem(where + ".minStarsNumber is above 3");
                const auto rewards = o.find("rewards");
                if (rewards == o.end() || !rewards->is_object()) {
                    problem(where + ".rewards is missing");
                } else {
                    intOf(*rewards, "oneStar", where + ".rewards", 0, c.orderRewards.oneStar);
                    intOf(*rewards, "twoStar", where + ".rewards", 0, c.orderRewards.twoStar);
                    intOf(*rewards, "threeStar", where + ".rewards", 0, c.orderRewards.threeStar);
                }
                // intOf writes an int while msToWait is a double, so the value goes through a
                // local. Its limit of 100000000 allows a wait of about 27.7 hours, and a bad value
                // gives 0.
                int ms = 0;
                intOf(o, "msToWait", where, 0, ms);
                c.msToWait = ms;
                // The member is optional: left out, it stays 0 for no town, but when present it
                // must be a valid number.
                if (o.contains("upgradeTown")) intOf(o, "upgradeTown", where, 0, c.upgradeTown);
                // An order with problems is added all the same, so the checks that follow cover it
                // too; only entries that are not objects are left out.
                catalog.orders.push_back(std::move(c));
            }
            if (catalog.orders.size() > static_cast<std::size_t>(kMaxOrders))
                problem("more than " + std::to_string(kMaxOrders) + " orders");
        }
        const auto towns = j.find("townUpgrades");
        // A file without townUpgrades is accepted, whereas one without orders is a problem.
        if (towns != j.end()) {
            if (!towns->is_array()) {
                problem("townUpgrades is not a list");
            } else {
                for (std::size_t i = 0; i < towns->size(); ++i) {
                    const nlohmann::json& t = (*towns)[i];
                    const std::string where = "townUpgrades[" + std::to_string(i) + "]";
                    if (!t.is_object()) {
                        problem(where + " is not an object");
                        continue;
                    }
                    TownUpgradeConfig c;
                    intOf(t, "buttonNumber", where, 1, c.buttonNumber);
                    // Same rule as for orders: townUpgrades[0] must carry button 1.
                    if (c.buttonNumber != static_cast<int>(i) + 1)
                        problem(where + ".buttonNumber should be " + std::to_string(i + 1));
                    intOf(t, "upgradePrice", where, 0, c.upgradePrice);
                    intOf(t, "nextOrder", where, 0, c.nextOrder);
                    catalog.towns.push_back(c);
                }
            }
        }
        // Needs the complete town list, so it cannot run while the orders are read. With towns 1
        // to 3, an order naming town 4 is reported and one with 0 is skipped.
        for (const OrderConfig& o : catalog.orders)
            if (o.upgradeTown != 0 && !catalog.FindTown(o.upgradeTown))
                problem("order " + std::to_string(o.orderNumber) + " names town button " +
                        std::to_string(o.upgradeTown) + ", which does not exist");
    }
    // Replaces whatever the caller's list held, so problems from an earlier parse do not linger.
    if (problems) *problems = std::move(found);
    return catalog;
}

}  // namespace glintfall
