#pragma once

#include <vector>

namespace gf {

class Canvas;
class World;

// The user-interface passes share these: the canvases to draw (top-level ones, active, in draw order:
// sortOrder, then scene order) and the layout that places every rectangle before drawing or hit tests.
void CollectCanvases(World& world, std::vector<Canvas*>& out);
void LayoutCanvas(Canvas& canvas);

}  // namespace gf
