/*
 * Converts an order record to JSON text and back. Both directions spell out the same five keys, so
 * a renamed or added key has to change in both, and files written before would then no longer
 * load. Reading is all or nothing: one missing or mistyped value gives no record.
 */
#include "map/rules/order_data_model.h"

#include <nlohmann/json.hpp>

namespace glintfall {

std::string OrderDataModel::ToJson() const {
    nlohmann::json j{{"orderStartTime", orderStartTime},
                     {"timeWallInMs", timeWallInMs},
                     {"metalMachineLvlId", metalMachineLvlId},
                     {"woodMachineLvlId", woodMachineLvlId},
                     {"jewelryMachineLvlId", jewelryMachineLvlId}};
    return j.dump();
}

std::optional<OrderDataModel> OrderDataModel::FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto unsignedAt = [&j](const char* key) -> std::optional<std::uint64_t> {
        const auto it = j.find(key);
        // 5 passes, while -5 and 5.0 give nothing.
        if (it == j.end() || !it->is_number_unsigned()) {
            // 0 is stored as an unsigned number too; a negative or fractional value is not a record.
            if (it != j.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0)
                return it->get<std::uint64_t>();
            return std::nullopt;
        }
        return it->get<std::uint64_t>();
    };
    const auto intAt = [&j](const char* key) -> std::optional<int> {
        const auto it = j.find(key);
        // Unlike unsignedAt, this accepts negative integers, so a level id of -1 is read as it
        // stands.
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    };
    const auto start = unsignedAt("orderStartTime");
    const auto wall = unsignedAt("timeWallInMs");
    const auto metal = intAt("metalMachineLvlId");
    const auto wood = intAt("woodMachineLvlId");
    const auto jewelry = intAt("jewelryMachineLvlId");
    // Tests presence and not value, so a stored 0 counts as a valid entry.
    if (!start || !wall || !metal || !wood || !jewelry) return std::nullopt;
    return OrderDataModel(*start, *wall, *metal, *wood, *jewelry);
}

}  // namespace glintfall
