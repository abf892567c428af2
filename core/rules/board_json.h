/*
 * Connects the board enumerations to the JSON reader by specialising its EnumNames template for
 * each of them. A specialisation gives a type name and takes its value names from the tables in
 * board_enums.h, so ToString and the JSON files share one spelling and one order. Code that reads
 * or writes these enumerations as JSON has to include this header before it uses them, since a
 * specialisation must be declared before its first use.
 */
#pragma once

// The names the JSON reader reads and writes for the board's enumerations (level files and the
// game configuration alike).

#include <string_view>

#include "core/rules/board_enums.h"
#include "engine/json/json_fields.h"

template <>
struct gf::json::EnumNames<glintfall::BlockType> {
    static constexpr std::string_view typeName = "BlockType";
    // The deduced type includes the table's length, so a name added to the table needs no change
    // here.
    static constexpr auto names = glintfall::kBlockTypeNames;
};
template <>
struct gf::json::EnumNames<glintfall::ColorBlockType> {
    static constexpr std::string_view typeName = "ColorBlockType";
    static constexpr auto names = glintfall::kColorBlockTypeNames;
};
template <>
struct gf::json::EnumNames<glintfall::BlockerType> {
    static constexpr std::string_view typeName = "BlockerType";
    static constexpr auto names = glintfall::kBlockerTypeNames;
};
template <>
struct gf::json::EnumNames<glintfall::BoosterType> {
    static constexpr std::string_view typeName = "BoosterType";
    static constexpr auto names = glintfall::kBoosterTypeNames;
};
template <>
struct gf::json::EnumNames<glintfall::LimitType> {
    static constexpr std::string_view typeName = "LimitType";
    static constexpr auto names = glintfall::kLimitTypeNames;
};
template <>
struct gf::json::EnumNames<glintfall::CollectableType> {
    static constexpr std::string_view typeName = "CollectableType";
    static constexpr auto names = glintfall::kCollectableTypeNames;
};
template <>
struct gf::json::EnumNames<glintfall::MachineTypes> {
    static constexpr std::string_view typeName = "MachineTypes";
    static constexpr auto names = glintfall::kMachineTypesNames;
};
template <>
struct gf::json::EnumNames<glintfall::BombDirection> {
    // Differs from the C++ name, as "ComboType" does below.
    static constexpr std::string_view typeName = "Direction";
    static constexpr auto names = glintfall::kBombDirectionNames;
};
template <>
struct gf::json::EnumNames<glintfall::BombComboType> {
    static constexpr std::string_view typeName = "ComboType";
    static constexpr auto names = glintfall::kBombComboTypeNames;
};
