#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace gf {

// The size an SVG document declares for itself, in pixels at 96 dpi: its width and height attributes,
// else its viewBox. Lets a picture be laid out without rasterising it first. Empty when neither is usable.
std::optional<Vec2> ParseSvgSize(std::string_view document);

// A length as SVG writes one ("12", "12px", "3.5mm", " 1in "), in pixels at 96 dpi; empty for
// percentages, font-relative units and anything else.
std::optional<double> SvgLengthInPixels(std::string_view length);

// A run of a document as [begin, end).
struct SvgSpan {
    size_t begin = 0;
    size_t end = 0;
};
bool IsSvgNameChar(char c);
// The root `<svg ...` tag, up to (not including) its '>'.
std::optional<SvgSpan> FindSvgRootTag(std::string_view document);
// Where the value of attribute `name` sits in `tag`, between its quotes.
std::optional<SvgSpan> FindSvgAttribute(std::string_view tag, std::string_view name);

}  // namespace gf
