#pragma once

#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "core/rules/board_enums.h"

namespace glintfall {

// The templates of the board's pieces and effects. Every piece picture is 128 pixels square at 100
// pixels a unit; tappable pieces (colour blocks and boosters) carry a collider and the tag "Block".
inline constexpr float kPiecePixels = 128.0f;

gf::Prefab BlockTemplate(BlockType type);
gf::Prefab BoosterTemplate(BoosterType type);
gf::Prefab IceTemplate();

// Effects. Each returns itself to its pool when it has played.
enum class FragmentKind { Block, Ball, Stone, Collectable, Ice };
gf::Prefab FragmentParticlesTemplate(FragmentKind kind);
gf::Prefab BoosterSpawnParticlesTemplate();
gf::Prefab LineBlastTemplate(BombDirection direction);
gf::Prefab DynamiteBlastTemplate();
gf::Prefab ColorBombBlastTemplate();

// The keyboard cursor ring.
gf::Prefab HighlightTemplate();

}  // namespace glintfall
