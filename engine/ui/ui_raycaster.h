#pragma once

#include <vector>

#include "engine/core/math.h"

namespace gf {

class Canvas;
class GameObject;
class World;

// Finds the user-interface object under a screen point: canvases from the top sort order down, each
// tree in reverse drawing order (later siblings first, children before their parent). The first
// graphic with raycastTarget whose rectangle holds the point wins, unless a canvas group on the way
// has blocksRaycasts off or a mask cuts the point away. Inactive objects are never hit.
class UiRaycaster {
public:
    // Null when the point is over no user interface.
    GameObject* Raycast(World& world, Vec2 screen);

private:
    GameObject* HitNode(GameObject& object, Vec2 screen);

    std::vector<Canvas*> m_canvases;
};

}  // namespace gf
