#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace gf {

class Camera;
class GameObject;
class Renderer;
class SpriteRenderer;
class World;
class WorldDrawable;

// Draws the world: every active camera in depth order, each showing the active sprites (and other
// components that draw themselves in the world, such as particle systems) sorted by sorting layer,
// sorting order and scene-tree order. Keeps its lists between frames.
class WorldPass {
public:
    // Colour the frame starts with: the first camera's background, black without a camera.
    Color Collect(World& world);
    void Draw(Renderer& renderer);

    size_t SpriteCount() const { return m_items.size(); }

private:
    struct Item {
        uint64_t key;
        SpriteRenderer* sprite;
        WorldDrawable* drawable;
    };
    void DrawSprite(Renderer& renderer, SpriteRenderer& sprite, const Affine& worldToScreen);

    std::vector<Item> m_items;
    std::vector<Camera*> m_cameras;
    std::vector<GameObject*> m_stack;
};

}  // namespace gf
