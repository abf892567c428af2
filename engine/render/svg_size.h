#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace gf {

// The size an SVG document declares for itself, in pixels at 96 dpi: its width and height attributes,
// else its viewBox. Lets a picture be laid out without rasterising it first. Empty when neither is usable.
std::optional<Vec2> ParseSvgSize(std::string_view document);

}  // namespace gf
