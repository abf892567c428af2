#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace glintfall::levels {

// SDL and its picture and font libraries for one headless drawing job; no window, no renderer.
class DrawingSession {
public:
    DrawingSession();
    ~DrawingSession();
    DrawingSession(const DrawingSession&) = delete;
    DrawingSession& operator=(const DrawingSession&) = delete;
    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }

private:
    bool ok = false;
    std::string error;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An ARGB picture being drawn, saved as PNG at the end.
class Canvas {
public:
    Canvas(int width, int height, SDL_Color background);

    bool Valid() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    SDL_Surface* Get() const { return surface.get(); }

    void Fill(const SDL_Rect& rect, SDL_Color color);
    // Alpha-blended, scaled to `target`, tinted by `tint` (white keeps the picture's colours).
    void Draw(SDL_Surface* picture, const SDL_Rect& target, SDL_Color tint = {255, 255, 255, 255});
    void Line(int x0, int y0, int x1, int y1, SDL_Color color, int thickness = 1);
    // The colour at a pixel, for tests.
    SDL_Color At(int x, int y) const;
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    Surface surface;
};

// Pictures rasterised from the game's SVG art at the size they are drawn, kept for reuse.
class ArtBox {
public:
    explicit ArtBox(std::filesystem::path assets) : assets(std::move(assets)) {}
    // "Game/Block3" at w x h; null when the picture is missing or cannot be read.
    SDL_Surface* Get(const std::string& resource, int width, int height);
    const std::filesystem::path& Assets() const { return assets; }

private:
    std::filesystem::path assets;
    std::map<std::string, Surface> pictures;
};

// Text in the game's font.
class TextPainter {
public:
    TextPainter(const std::filesystem::path& assets, int pointSize, bool bold = false);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool Valid() const { return font != nullptr; }
    enum class Align { Left, Centre, Right };
    // Draws with (x, y) the top of the text at its left edge, centre or right edge.
    void Draw(Canvas& canvas, const std::string& text, int x, int y, SDL_Color color, Align align = Align::Left);
    int Height() const;

private:
    _TTF_Font* font = nullptr;
};

}  // namespace glintfall::levels
