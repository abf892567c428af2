#pragma once

#include <optional>
#include <string>

namespace glintfall {

// What the map needs of a level file: its id and its forge machine family (0 Metal, 1 Wood,
// 2 Jewelry, as `MachineTypes`).
struct LevelSummary {
    int id = 0;
    int machine = 0;

    // Nothing when the text is not a level with an id and a known family.
    static std::optional<LevelSummary> Parse(const std::string& text);
};

}  // namespace glintfall
