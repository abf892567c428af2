#pragma once

#include <vector>

namespace gf {

class Canvas;
class GameObject;
class Renderer;
class World;
struct UiDrawContext;

// Draws the canvases after the world: lays each out, then draws its tree in scene order (an object's
// graphics, then its children), multiplying canvas-group alphas and clipping under masks.
class CanvasPass {
public:
    void Draw(Renderer& renderer, World& world);

private:
    void DrawNode(GameObject& object, UiDrawContext& context);

    std::vector<Canvas*> m_canvases;
};

}  // namespace gf
