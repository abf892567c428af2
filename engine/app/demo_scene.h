#pragma once

#include <string>

namespace gf {

class Engine;

// A small scene that exercises the engine end to end: a sprite in the world, texts in English and
// Russian, a button opening a popup over a darkened panel, a tween, a routine and a sound.
void RegisterDemoScene(Engine& engine, const std::string& title = "Engine demo");

}  // namespace gf
