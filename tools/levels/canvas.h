#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace glintfall::levels {

// A picture drawn headless with the engine's renderer (software, no window) over a given assets
// folder, saved as PNG at the end. Pictures and fonts are the game's own, by resource path.
class Canvas {
public:
    Canvas() = default;
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Starts the renderer at width x height, cleared to `background`. The engine finds pictures
    // under `assets` while the canvas lives.
    bool Start(const std::filesystem::path& assets, int width, int height, gf::Color background,
               std::string* error = nullptr);
    bool Valid() const { return renderer != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }

    void Clear(gf::Color color);
    void Fill(const SDL_Rect& rect, gf::Color color);
    // Scaled to `target`, tinted by `tint` (white keeps the picture's colours). False when the
    // picture is missing.
    bool Picture(const std::string& resource, const SDL_Rect& target, gf::Color tint = gf::Color::White());
    void Line(float x0, float y0, float x1, float y1, gf::Color color, float thickness = 1.0f);

    enum class Align { Left, Centre, Right };
    // (x, y) is the top of the text at its left edge, centre or right edge.
    void Text(const std::string& text, int x, int y, int pixelSize, bool bold, gf::Color color,
              Align align = Align::Left);
    int TextHeight(int pixelSize, bool bold = false);

    SDL_Color At(int x, int y) const;
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr);

private:
    std::unique_ptr<gf::Renderer> renderer;
    std::filesystem::path previousRoot;
    int width = 0;
    int height = 0;
};

}  // namespace glintfall::levels
