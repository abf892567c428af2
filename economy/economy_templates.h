#pragma once

#include "engine/core/math.h"

namespace gf {
class GameObject;
}  // namespace gf

namespace glintfall {

class BaseScene;
class BuyCoinsBar;
class BuyLivesBar;

// The coins bar and the lives bar a scene's top band carries, built under `parent` at `position`.
BuyCoinsBar& BuildBuyCoinsBar(gf::GameObject& parent, BaseScene* scene, gf::Vec2 position);
BuyLivesBar& BuildBuyLivesBar(gf::GameObject& parent, BaseScene* levelScene, gf::Vec2 position);

}  // namespace glintfall
