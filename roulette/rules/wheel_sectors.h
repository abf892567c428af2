#pragma once

#include <array>
#include <string_view>

namespace glintfall {

enum class RouletteItemType {
    Gold = 0,                // the sector's amount in coins
    HorizontalBooster = 1,   // one horizontal bomb ("num_boosters_0")
    VerticalBooster = 2,     // one vertical bomb ("num_boosters_1")
    TimeFiveMinBooster = 3,  // one five-minute time booster ("timeBooster5PPK")
};

// One sector of the wheel as the scene lays it out. Sector i is centred i * 45 degrees clockwise of
// the top of the wheel picture, so turning the wheel counter-clockwise by `zPos` brings it under
// the pointer.
struct WheelSector {
    RouletteItemType type;
    int amount;      // shown; paid in coins for Gold (boosters always pay one)
    int threshold;   // cumulative chance in percent
    float zPos;      // wheel angle, degrees, at which the sector stands under the pointer
    std::string_view picture;
};

inline constexpr int kWheelSectorCount = 8;
inline constexpr float kWheelSectorAngle = 360.0f / kWheelSectorCount;

// Coins most of the time, a bomb about one spin in four, the rare big purse. A spin is worth a
// little under a bomb's price in the shop on average.
inline constexpr std::array<WheelSector, kWheelSectorCount> kWheelSectors{{
    {RouletteItemType::Gold, 50, 22, 0.0f, "Shop/Small"},
    {RouletteItemType::HorizontalBooster, 1, 35, 45.0f, "Game/HorizontalBomb"},
    {RouletteItemType::Gold, 100, 52, 90.0f, "UI/CoinsMed"},
    {RouletteItemType::TimeFiveMinBooster, 1, 62, 135.0f, "UI/TimeBooster5"},
    {RouletteItemType::Gold, 200, 72, 180.0f, "Shop/MediumLarge"},
    {RouletteItemType::VerticalBooster, 1, 85, 225.0f, "Game/VerticalBomb"},
    {RouletteItemType::Gold, 500, 88, 270.0f, "UI/CoinsBig"},
    {RouletteItemType::Gold, 30, 100, 315.0f, "UI/CoinsLow"},
}};

}  // namespace glintfall
