#pragma once

// How the level model reads from and writes to JSON: the enumeration names and the "$type" names of
// tiles and goals. Include it wherever a Level, a tile or a goal goes through the JSON reader.

#include <memory>
#include <string_view>

#include "core/rules/board_json.h"
#include "engine/json/json_fields.h"
#include "game/common/goal.h"
#include "game/common/level.h"

template <>
struct gf::json::PolymorphicTypes<glintfall::LevelTile> {
    static constexpr std::string_view typeName = "LevelTile";
    static std::shared_ptr<glintfall::LevelTile> Create(std::string_view typeName);
    static std::string_view NameOf(const glintfall::LevelTile& tile);
};

template <>
struct gf::json::PolymorphicTypes<glintfall::Goal> {
    static constexpr std::string_view typeName = "Goal";
    static std::shared_ptr<glintfall::Goal> Create(std::string_view typeName);
    static std::string_view NameOf(const glintfall::Goal& goal);
};
