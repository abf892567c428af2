#pragma once

#include <string>
#include <string_view>

#include "engine/render/sdl_handle.h"

namespace gf {

// SVG rasterisation through SDL_image, at the size SDL_image gives for a w x h request (the
// document's aspect kept, covering at most w x h). A large picture is rasterised in horizontal
// strips on several threads, each strip a copy of the document looking at its own rows: a
// full-screen background costs a fraction of the time on the first start. The strips join into
// the picture the whole rasterisation would give (sub-pixel differences at most).
// Null when the document cannot be rasterised.
SurfacePtr RasteriseSvg(std::string_view document, int w, int h, int threads);

// Threads worth using for one rasterisation on this machine.
int RasterThreads();

// The document with its root element's width, height and viewBox set to look only at rows
// [top, top + rows) of a rasterisation at `scale`; empty when the document cannot be cut so
// (its size not in plain pixels, its viewBox not its own size from 0 0, or lengths given in
// percent of the view, which a smaller view would change).
std::string SvgStrip(std::string_view document, float scale, int top, int rows);

}  // namespace gf
