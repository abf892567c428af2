#pragma once

#include "map/rules/order_catalog.h"

namespace gf {
class Engine;
}

namespace glintfall {

// Map geometry, canvas units from the content's bottom edge.
namespace map_layout {
inline constexpr float kWidth = 720.0f;
inline constexpr float kStretch = 1280.0f;  // one background tile and one culling band
inline constexpr float kBottomRoom = 360.0f;
inline constexpr float kTopRoom = 420.0f;
inline constexpr float kLevelStep = 170.0f;
inline constexpr float kOrderRoom = 130.0f;
inline constexpr float kTownRoom = 320.0f;
}  // namespace map_layout

// The shipped order list; logs each problem and returns what could be read.
OrderCatalog LoadOrderCatalog();

// Builds "LevelScene" from the order list: call from the scene's builder.
void BuildMapScene(const OrderCatalog& catalog);

void RegisterMapScene(gf::Engine& engine);

}  // namespace glintfall
