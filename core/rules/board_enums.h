/*
 * Defines the kinds of things a board is made of and the text form of each value. ToString turns a
 * value into its name through one bounds-checked lookup, IsValid tells whether a number is a real
 * value of its enumeration, and small helpers relate colours to blocks and pick out the bombs. The
 * enumerators carry no explicit numbers, so position is value: a new one must go into the name
 * table at the same place, and into the count and the range check where these exist.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace glintfall {

// Every enumeration here is stored as a 32-bit integer and written by name in level and
// configuration files. The name tables are indexed by the value.

enum class BlockType : std::int32_t {
    // Numbering starts at 0, so Block1 is 0 and Block24 is 23. The colours must stay first and
    // unbroken: IsColorType tests this range and ToBlockType casts into it.
    Block1, Block2, Block3, Block4, Block5, Block6, Block7, Block8,
    Block9, Block10, Block11, Block12, Block13, Block14, Block15, Block16,
    Block17, Block18, Block19, Block20, Block21, Block22, Block23, Block24,
    // The kinds without a colour follow as 24 (RandomBlock) to 28 (Collectable), which makes 29
    // values in all.
    RandomBlock, Empty, Ball, Stone, Collectable,
};

// Same numbering as the colours of BlockType: ColorBlock5 is the colour of Block5.
enum class ColorBlockType : std::int32_t {
    ColorBlock1, ColorBlock2, ColorBlock3, ColorBlock4, ColorBlock5, ColorBlock6, ColorBlock7, ColorBlock8,
    ColorBlock9, ColorBlock10, ColorBlock11, ColorBlock12, ColorBlock13, ColorBlock14, ColorBlock15, ColorBlock16,
    ColorBlock17, ColorBlock18, ColorBlock19, ColorBlock20, ColorBlock21, ColorBlock22, ColorBlock23, ColorBlock24,
};

// None is 0, so a zero-initialised blocker means no blocker.
enum class BlockerType : std::int32_t { None, Ice };

// The range check relies on HorizontalBomb staying first and ColorBomb last.
enum class BoosterType : std::int32_t { HorizontalBomb, VerticalBomb, Dynamite, ColorBomb };

enum class LimitType : std::int32_t { Moves, Time };

enum class CollectableType : std::int32_t { Dirt, Rust };

enum class MachineTypes : std::int32_t { Metal, Wood, Jewelry };

// The bomb's nested enumerations; the scene's Bomb component aliases them as Direction and ComboType.
enum class BombDirection : std::int32_t { Horizontal, Vertical };

enum class BombComboType : std::int32_t { None, Matching, NonMatching };

// These counts size the name tables below. A table with more names than its count does not
// compile, but one with fewer compiles and ends in empty names, so change the count and the table
// together.
inline constexpr int kColorCount = 24;
inline constexpr int kBlockTypeCount = 29;
inline constexpr int kBlockerTypeCount = 2;
inline constexpr int kBoosterTypeCount = 4;

// The order must match BlockType: index 24 has to read "RandomBlock", because the lookup goes by
// position alone.
inline constexpr std::array<std::string_view, kBlockTypeCount> kBlockTypeNames{
    "Block1", "Block2", "Block3", "Block4", "Block5", "Block6", "Block7", "Block8",
    "Block9", "Block10", "Block11", "Block12", "Block13", "Block14", "Block15", "Block16",
    "Block17", "Block18", "Block19", "Block20", "Block21", "Block22", "Block23", "Block24",
    "RandomBlock", "Empty", "Ball", "Stone", "Collectable",
};

inline constexpr std::array<std::string_view, kColorCount> kColorBlockTypeNames{
    "ColorBlock1", "ColorBlock2", "ColorBlock3", "ColorBlock4", "ColorBlock5", "ColorBlock6",
    "ColorBlock7", "ColorBlock8", "ColorBlock9", "ColorBlock10", "ColorBlock11", "ColorBlock12",
    "ColorBlock13", "ColorBlock14", "ColorBlock15", "ColorBlock16", "ColorBlock17", "ColorBlock18",
    "ColorBlock19", "ColorBlock20", "ColorBlock21", "ColorBlock22", "ColorBlock23", "ColorBlock24",
};

inline constexpr std::array<std::string_view, kBlockerTypeCount> kBlockerTypeNames{"None", "Ice"};
inline constexpr std::array<std::string_view, kBoosterTypeCount> kBoosterTypeNames{
    "HorizontalBomb", "VerticalBomb", "Dynamite", "ColorBomb"};
inline constexpr std::array<std::string_view, 2> kLimitTypeNames{"Moves", "Time"};
inline constexpr std::array<std::string_view, 2> kCollectableTypeNames{"Dirt", "Rust"};
inline constexpr std::array<std::string_view, 3> kMachineTypesNames{"Metal", "Wood", "Jewelry"};
inline constexpr std::array<std::string_view, 2> kBombDirectionNames{"Horizontal", "Vertical"};
inline constexpr std::array<std::string_view, 3> kBombComboTypeNames{"None", "Matching", "NonMatching"};

namespace detail {
// N is deduced from the table passed in, so the bound follows the table's length.
template <typename Enum, std::size_t N>
constexpr std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) {
    // Signed and 64 bits wide, so a negative number stays negative and fails the first test. For
    // BlockType both -1 and 29 give "?", while 28 gives "Collectable".
    const auto index = static_cast<std::int64_t>(value);
    // A number read from a file may lie outside the enumeration; it has no name.
    return index >= 0 && index < static_cast<std::int64_t>(N) ? names[static_cast<std::size_t>(index)]
                                                               : std::string_view{"?"};
}
}  // namespace detail

constexpr std::string_view ToString(BlockType v) { return detail::NameIn(kBlockTypeNames, v); }
constexpr std::string_view ToString(ColorBlockType v) { return detail::NameIn(kColorBlockTypeNames, v); }
constexpr std::string_view ToString(BlockerType v) { return detail::NameIn(kBlockerTypeNames, v); }
constexpr std::string_view ToString(BoosterType v) { return detail::NameIn(kBoosterTypeNames, v); }
constexpr std::string_view ToString(LimitType v) { return detail::NameIn(kLimitTypeNames, v); }
constexpr std::string_view ToString(CollectableType v) { return detail::NameIn(kCollectableTypeNames, v); }
constexpr std::string_view ToString(MachineTypes v) { return detail::NameIn(kMachineTypesNames, v); }
constexpr std::string_view ToString(BombDirection v) { return detail::NameIn(kBombDirectionNames, v); }
constexpr std::string_view ToString(BombComboType v) { return detail::NameIn(kBombComboTypeNames, v); }

// Range checks for values that came from a file as numbers.
constexpr bool IsValid(BlockType v) { return v >= BlockType::Block1 && v <= BlockType::Collectable; }
// Accepts 0 to 23. The number 24 is a valid BlockType, RandomBlock, but not a valid colour.
constexpr bool IsValid(ColorBlockType v) {
    return v >= ColorBlockType::ColorBlock1 && v <= ColorBlockType::ColorBlock24;
}
constexpr bool IsValid(BlockerType v) { return v == BlockerType::None || v == BlockerType::Ice; }
constexpr bool IsValid(BoosterType v) { return v >= BoosterType::HorizontalBomb && v <= BoosterType::ColorBomb; }
constexpr bool IsValid(LimitType v) { return v == LimitType::Moves || v == LimitType::Time; }
constexpr bool IsValid(CollectableType v) { return v == CollectableType::Dirt || v == CollectableType::Rust; }
constexpr bool IsValid(MachineTypes v) { return v >= MachineTypes::Metal && v <= MachineTypes::Jewelry; }

// Block1 .. Block24: the 24 colours.
constexpr bool IsColorType(BlockType v) { return v >= BlockType::Block1 && v <= BlockType::Block24; }

// Relies on the shared numbering: ColorBlock5 and Block5 are both 4. Nothing is checked, so an
// invalid colour of 24 would come out as RandomBlock; validate numbers from files first.
constexpr BlockType ToBlockType(ColorBlockType color) { return static_cast<BlockType>(static_cast<int>(color)); }

// Dynamite and ColorBomb are boosters but do not count as bombs here, in spite of the latter's
// name.
constexpr bool IsBomb(BoosterType v) { return v == BoosterType::HorizontalBomb || v == BoosterType::VerticalBomb; }

}  // namespace glintfall
