/*
 * Draws solid shapes, pictures, lines and text through a headless renderer, then reads pixels back
 * or saves the image. Start has to succeed before any drawing or reading call, because those use
 * the renderer pointer without testing it. The asset root is state shared by the whole process:
 * Start swaps it and the destructor puts the old one back, so canvases that overlap in time should
 * end in reverse order of their start.
 */
#include "tools/levels/canvas.h"

#include <cmath>

#include "engine/render/draw_types.h"
#include "engine/resources/asset_locator.h"

namespace glintfall::levels {

namespace {

gf::Quad QuadOf(const SDL_Rect& rect) {
    return gf::Quad::FromRect(gf::Rect{static_cast<float>(rect.x), static_cast<float>(rect.y),
                                       static_cast<float>(rect.w), static_cast<float>(rect.h)});
}

gf::TextRequest Request(const std::string& text, int pixelSize, bool bold, gf::Color color) {
    gf::TextRequest request;
    request.pixelSize = pixelSize;
    request.style = bold ? gf::FontCache::Bold : gf::FontCache::Regular;
    request.color = color;
    request.rich = false;
    request.text = text;
    return request;
}

}  // namespace

Canvas::~Canvas() {
    // A canvas that never started, or whose Start failed, has no root to give back. Otherwise the
    // renderer goes first, while the root it worked with is still set.
    if (renderer != nullptr) {
        renderer.reset();
        gf::AssetLocator::SetRoot(previousRoot);
    }
}

bool Canvas::Start(const std::filesystem::path& assets, int w, int h, gf::Color background, std::string* error) {
    previousRoot = gf::AssetLocator::Root();
    gf::AssetLocator::SetRoot(assets);
    auto started = std::make_unique<gf::Renderer>();
    gf::Renderer::Options options;
    options.headless = true;
    options.logicalWidth = w;
    options.logicalHeight = h;
    if (!started->Init(options, error)) {
        gf::AssetLocator::SetRoot(previousRoot);
        return false;
    }
    // The member is set just after Init has succeeded, so after a failed Start Valid() stays false
    // and the destructor leaves the root alone.
    renderer = std::move(started);
    width = w;
    height = h;
    Clear(background);
    return true;
}

void Canvas::Clear(gf::Color color) { renderer->Clear(color); }

void Canvas::Fill(const SDL_Rect& rect, gf::Color color) { renderer->DrawSolid(QuadOf(rect), color); }

bool Canvas::Picture(const std::string& resource, const SDL_Rect& target, gf::Color tint) {
    const gf::PictureId id = renderer->FindPicture(resource);
    if (id == gf::kNoPicture) {
        return false;
    }
    renderer->DrawPicture(id, QuadOf(target), gf::UvRect{}, tint);
    return true;
}

void Canvas::Line(float x0, float y0, float x1, float y1, gf::Color color, float thickness) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    if (length <= 0.0f) {
        return;
    }
    // A thin quad along the line.
    const float nx = -dy / length * thickness * 0.5f;
    const float ny = dx / length * thickness * 0.5f;
    // From (0, 0) to (10, 0) with thickness 2, the offset is (0, 1) and the corners are (0, 1),
    // (10, 1), (10, -1), (0, -1): half the thickness on either side.
    gf::Quad quad;
    quad.p[0] = {x0 + nx, y0 + ny};
    quad.p[1] = {x1 + nx, y1 + ny};
    quad.p[2] = {x1 - nx, y1 - ny};
    quad.p[3] = {x0 - nx, y0 - ny};
    renderer->DrawSolid(quad, color);
}

void Canvas::Text(const std::string& text, int x, int y, int pixelSize, bool bold, gf::Color color, Align align) {
    if (text.empty()) {
        return;
    }
    const auto rendered = renderer->GetText(Request(text, pixelSize, bold, color));
    if (!rendered || rendered->texture == nullptr) {
        return;
    }
    int left = x;
    if (align == Align::Centre) {
        // For x = 100 and a width of 31 the text starts at 85, since the halving rounds down.
        left = x - rendered->width / 2;
    } else if (align == Align::Right) {
        left = x - rendered->width;
    }
    renderer->DrawText(*rendered, QuadOf({left, y, rendered->width, rendered->height}), color.a);
}

int Canvas::TextHeight(int pixelSize, bool bold) {
    // The sample has a capital and a descender, so the height doesn't depend on the text drawn
    // later.
    return static_cast<int>(std::lround(renderer->MeasureText(Request("Ag", pixelSize, bold, gf::Color::White())).y));
}

SDL_Color Canvas::At(int x, int y) const {
    const std::uint32_t pixel = renderer->ReadPixel(x, y);
    // The pixel is packed with alpha in the top byte, then red, green and blue; each cast keeps
    // the low eight bits.
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
            static_cast<Uint8>(pixel >> 24)};
}

bool Canvas::SavePng(const std::filesystem::path& path, std::string* error) {
    return renderer->SaveScreenshot(path.string(), error);
}

}  // namespace glintfall::levels
