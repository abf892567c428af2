#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace gf {

class GameObject;

// Where an object is on the logical screen: UI rectangles directly, sprites through the main camera.
std::optional<Rect> ScreenRectOf(GameObject& object);
// The text an object shows, if it has a Text component.
std::optional<std::string> TextOf(GameObject& object);
// The whole scene tree (persistent scene first): names, active flags, texts, screen rectangles.
nlohmann::json TreeDump();
bool WriteTreeDump(const std::string& path);

}  // namespace gf
