#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace glintfall::decor {

// Builders of each piece of scenery with its art and sounds. `layer` is a stretched rectangle; `at`
// is where in it the piece stands, as fractions of its width and height (0,0 bottom-left).
gf::GameObject& AddCrow(gf::GameObject& layer, gf::Vec2 at, bool perch = true);
gf::GameObject& AddWaterFlower(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddWaterLily(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddSwampBubble(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddEyes(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddCandle(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddVoodooDoll(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddLens(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddTypingText(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddSparkles(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddLightningRod(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddDarkAura(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddCutRope(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddBoat(gf::GameObject& layer, gf::Vec2 at);
gf::GameObject& AddEmbers(gf::GameObject& layer, gf::Vec2 at);

// A stretched "Decorations" layer over the scene's background and under its controls: inside the
// scroll view's content when the scene has one (so it scrolls with the map), else on the canvas.
gf::GameObject* AddLayer();

// The map's and the forge's scenery. The map's keeps to a 720x1280 holder at the bottom of
// `layer` (its first screen), which is returned.
gf::GameObject& DressMap(gf::GameObject& layer);
void DressForge(gf::GameObject& layer);

inline constexpr const char* kLayerName = "Decorations";

}  // namespace glintfall::decor
