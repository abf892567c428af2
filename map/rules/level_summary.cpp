/*
 * Reads a level's id and machine family from JSON text, accepting the family as a name or a
 * number, so "Wood" and 1 give the same summary.
 */
#include "map/rules/level_summary.h"

#include <nlohmann/json.hpp>

namespace glintfall {

std::optional<LevelSummary> LevelSummary::Parse(const std::string& text) {
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // object test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto id = j.find("id");
    const auto machine = j.find("machineTypes");
    if (id == j.end() || !id->is_number_integer() || machine == j.end()) return std::nullopt;
    LevelSummary summary;
    summary.id = id->get<int>();
    if (machine->is_string()) {
        // The comparison is exact: "wood" in lower case is refused.
        const std::string name = machine->get<std::string>();
        if (name == "Metal") summary.machine = 0;
        else if (name == "Wood") summary.machine = 1;
        else if (name == "Jewelry") summary.machine = 2;
        else return std::nullopt;
    } else if (machine->is_number_integer() && machine->get<int>() >= 0 && machine->get<int>() <= 2) {
        summary.machine = machine->get<int>();
    } else {
        return std::nullopt;
    }
    return summary;
}

}  // namespace glintfall
