/*
 * Turns the text of the map configuration into orders and town upgrades and answers lookups by
 * order, town button or level. Parse reads orders, then towns, then checks the links from orders
 * to towns, which needs both lists complete. Problems are collected instead of ending the parse,
 * so one run can report many. The catalog is returned even when problems were found and may then
 * hold default values, so a caller has to look at the problem list before relying on it.
 */
#include "map/rules/order_catalog.h"

#include <nlohmann/json.hpp>

namespace glintfall {

// The pointer leads into `orders`, so it is valid only while the catalog lives and that list is
// not changed.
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

// Were a level listed in two orders, the earlier one in the list would be returned.
const OrderConfig* OrderCatalog::OrderOfLevel(int level) const {
    for (const OrderConfig& o : orders)
        for (int l : o.levelButtons)
            if (l == level) return &o;
    return nullptr;
}

namespace {

using Problems = std::vector<std::string>;

// A whole number under `key` of `o`, from `min` up; a problem named after `where` otherwise.
void IntOf(Problems& found, const nlohmann::json& o, const char* key, const std::string& where, int min, int& out) {
    const auto it = o.find(key);
    // The type test comes first because reading a non-number would throw. The range is compared as
    // long long, so a value too big for int is reported before the narrowing below. A number
    // written as 3.0 is not an integer here.
    if (it == o.end() || !it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > 100000000) {
        found.push_back(where + "." + key + " is missing or out of range");
        // `out` keeps the value the caller gave it, which is the config's default.
        return;
    }
    out = it->get<int>();
}

// Returns a config in any case; a member with a problem keeps its default, or for `levels` the
// part read so far.
OrderConfig ParseOrder(Problems& found, const nlohmann::json& o, std::size_t i, const std::string& where) {
    OrderConfig c;
    IntOf(found, o, "orderNumber", where, 1, c.orderNumber);
    // Numbers must follow the position: the entry at index 2 has to be order 3. This also reports
    // gaps and duplicates.
    if (c.orderNumber != static_cast<int>(i) + 1) found.push_back(where + ".orderNumber should be " + std::to_string(i + 1));
    const auto type = o.find("orderType");
    // The order of the tests matters: the name may be read only once the value is known to be a
    // string.
    if (type == o.end() || !type->is_string() || !OrderTypeFromName(type->get<std::string>()))
        found.push_back(where + ".orderType is not an order type");
    else
        c.orderType = *OrderTypeFromName(type->get<std::string>());
    const auto levels = o.find("levels");
    // An empty list is refused as well, so an order without problems has at least one level.
    if (levels == o.end() || !levels->is_array() || levels->empty() || levels->size() > 3) {
        found.push_back(where + ".levels should list one to three levels");
    } else {
        for (const auto& l : *levels) {
            if (!l.is_number_integer() || l.get<long long>() < 1 || l.get<long long>() > 100000) {
                found.push_back(where + ".levels holds a value that is not a level number");
                // Stops at the first bad value: [4, 0, 6] gives one problem and leaves only level
                // 4 in the list.
                break;
            }
            c.levelButtons.push_back(l.get<int>());
        }
    }
    IntOf(found, o, "minStarsNumber", where, 1, c.minStarsNumber);
    // IntOf checks the lower limit given to it but no upper one of 3, so that is tested here. The
    // value itself stays as read.
    if (c.minStarsNumber > 3) found.push_back(where + ".minStarsNumber is above 3");
    const auto rewards = o.find("rewards");
    if (rewards == o.end() || !rewards->is_object()) {
        found.push_back(where + ".rewards is missing");
    } else {
        // The longer prefix makes a problem read like "orders[3].rewards.oneStar".
        IntOf(found, *rewards, "oneStar", where + ".rewards", 0, c.orderRewards.oneStar);
        IntOf(found, *rewards, "twoStar", where + ".rewards", 0, c.orderRewards.twoStar);
        IntOf(found, *rewards, "threeStar", where + ".rewards", 0, c.orderRewards.threeStar);
    }
    // IntOf writes an int while the config holds a double, hence the local value. Its upper limit
    // of 100000000 ms allows a wait of about 27.8 hours.
    int ms = 0;
    IntOf(found, o, "msToWait", where, 0, ms);
    c.msToWait = ms;
    // This member may be absent, which leaves 0 for no town; when present it has to be a valid
    // number.
    if (o.contains("upgradeTown")) IntOf(found, o, "upgradeTown", where, 0, c.upgradeTown);
    return c;
}

void ParseOrders(Problems& found, const nlohmann::json& j, OrderCatalog& catalog) {
    const auto orders = j.find("orders");
    if (orders == j.end() || !orders->is_array() || orders->empty()) {
        found.push_back("orders is missing or empty");
        return;
    }
    for (std::size_t i = 0; i < orders->size(); ++i) {
        const nlohmann::json& o = (*orders)[i];
        const std::string where = "orders[" + std::to_string(i) + "]";
        if (!o.is_object()) {
            found.push_back(where + " is not an object");
            // A skipped entry makes `catalog.orders` shorter than the text's list, while later
            // entries are still numbered by their place in the text.
            continue;
        }
        catalog.orders.push_back(ParseOrder(found, o, i, where));
    }
    // Counted once after the loop. Orders above the limit are reported but stay in the catalog.
    if (catalog.orders.size() > static_cast<std::size_t>(OrderCatalog::kMaxOrders))
        found.push_back("more than " + std::to_string(OrderCatalog::kMaxOrders) + " orders");
}

void ParseTowns(Problems& found, const nlohmann::json& j, OrderCatalog& catalog) {
    const auto towns = j.find("townUpgrades");
    // A map without town upgrades is valid, so a missing list is no problem.
    if (towns == j.end()) return;
    if (!towns->is_array()) {
        found.push_back("townUpgrades is not a list");
        return;
    }
    for (std::size_t i = 0; i < towns->size(); ++i) {
        const nlohmann::json& t = (*towns)[i];
        const std::string where = "townUpgrades[" + std::to_string(i) + "]";
        if (!t.is_object()) {
            found.push_back(where + " is not an object");
            continue;
        }
        TownUpgradeConfig c;
        IntOf(found, t, "buttonNumber", where, 1, c.buttonNumber);
        // The same rule as for orders: the button at index 0 has to be number 1.
        if (c.buttonNumber != static_cast<int>(i) + 1)
            found.push_back(where + ".buttonNumber should be " + std::to_string(i + 1));
        IntOf(found, t, "upgradePrice", where, 0, c.upgradePrice);
        IntOf(found, t, "nextOrder", where, 0, c.nextOrder);
        catalog.towns.push_back(c);
    }
}

}  // namespace

OrderCatalog OrderCatalog::Parse(const std::string& text, std::vector<std::string>* problems) {
    OrderCatalog catalog;
    std::vector<std::string> found;
    // The last argument turns exceptions off: broken JSON gives a discarded value, which is not an
    // object and so ends in the single problem below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        found.push_back("the file is not a JSON object");
    } else {
        ParseOrders(found, j, catalog);
        ParseTowns(found, j, catalog);
        // Runs after both lists are read, because an order may name a town button that stands
        // later in the text.
        for (const OrderConfig& o : catalog.orders)
            if (o.upgradeTown != 0 && !catalog.FindTown(o.upgradeTown))
                found.push_back("order " + std::to_string(o.orderNumber) + " names town button " +
                                std::to_string(o.upgradeTown) + ", which does not exist");
    }
    // Replaces what the caller's list held, so it comes back empty after a sound text. With a null
    // pointer the problems are dropped.
    if (problems) *problems = std::move(found);
    return catalog;
}

}  // namespace glintfall
