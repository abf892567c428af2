#pragma once

// How the game configuration reads from and writes to JSON. Include it wherever a
// GameConfiguration or a score override goes through the JSON reader.

#include <memory>
#include <string_view>

#include "core/game_configuration.h"
#include "engine/json/json_fields.h"
#include "core/rules/board_json.h"

template <>
struct gf::json::EnumNames<glintfall::CoinIcon> {
    static constexpr std::string_view typeName = "CoinIcon";
    static constexpr auto names = glintfall::kCoinIconNames;
};
template <>
struct gf::json::EnumNames<glintfall::SceneType> {
    static constexpr std::string_view typeName = "SceneType";
    static constexpr auto names = glintfall::kSceneTypeNames;
};

template <>
struct gf::json::PolymorphicTypes<glintfall::TileScoreOverride> {
    static constexpr std::string_view typeName = "TileScoreOverride";
    static std::shared_ptr<glintfall::TileScoreOverride> Create(std::string_view typeName);
    static std::string_view NameOf(const glintfall::TileScoreOverride& entry);
};
