#include "tools/levels/canvas.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

namespace glintfall::levels {

DrawingSession::DrawingSession() {
    // Drawing only needs surfaces; the dummy driver keeps SDL away from any display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        error = SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        SDL_Quit();
        return;
    }
    ok = true;
}

DrawingSession::~DrawingSession() {
    if (ok) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

Canvas::Canvas(int width, int height, SDL_Color background)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (surface) {
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
        Fill({0, 0, width, height}, background);
    }
}

void Canvas::Fill(const SDL_Rect& rect, SDL_Color color) {
    SDL_Surface* s = surface.get();
    if (color.a == 255) {
        SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
        return;
    }
    // A translucent fill blends like a picture does.
    Surface patch(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!patch) {
        return;
    }
    SDL_FillRect(patch.get(), nullptr, SDL_MapRGBA(patch->format, color.r, color.g, color.b, color.a));
    SDL_SetSurfaceBlendMode(patch.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect target = rect;
    SDL_BlitScaled(patch.get(), nullptr, s, &target);
}

void Canvas::Draw(SDL_Surface* picture, const SDL_Rect& target, SDL_Color tint) {
    if (picture == nullptr) {
        return;
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(picture, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(picture, tint.a);
    SDL_Rect where = target;
    if (picture->w == target.w && picture->h == target.h) {
        SDL_BlitSurface(picture, nullptr, surface.get(), &where);
    } else {
        SDL_BlitScaled(picture, nullptr, surface.get(), &where);
    }
    SDL_SetSurfaceColorMod(picture, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(picture, 255);
}

void Canvas::Line(int x0, int y0, int x1, int y1, SDL_Color color, int thickness) {
    // Plain steps are enough for axes, grid lines and a trend line.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        Fill({x - thickness / 2, y - thickness / 2, thickness, thickness}, color);
    }
}

SDL_Color Canvas::At(int x, int y) const {
    const SDL_Surface* s = surface.get();
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color color;
    SDL_GetRGBA(pixel, s->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool Canvas::SavePng(const std::filesystem::path& path, std::string* error) const {
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        if (error != nullptr) {
            *error = path.string() + ": " + IMG_GetError();
        }
        return false;
    }
    return true;
}

SDL_Surface* ArtBox::Get(const std::string& resource, int width, int height) {
    const std::string key = resource + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (const auto it = pictures.find(key); it != pictures.end()) {
        return it->second.get();
    }
    Surface picture;
    const std::filesystem::path svg = assets / (resource + ".svg");
    const std::filesystem::path png = assets / (resource + ".png");
    if (SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb")) {
        picture.reset(IMG_LoadSizedSVG_RW(rw, width, height));
        SDL_RWclose(rw);
    } else if (SDL_Surface* loaded = IMG_Load(png.string().c_str())) {
        picture.reset(loaded);
    }
    if (picture && picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    SDL_Surface* raw = picture.get();
    pictures.emplace(key, std::move(picture));
    return raw;
}

TextPainter::TextPainter(const std::filesystem::path& assets, int pointSize, bool bold) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // The game's own font, else the system's copy of the same face.
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    for (const auto& path : {assets / "Fonts" / name, system / name}) {
        font = TTF_OpenFont(path.string().c_str(), pointSize);
        if (font != nullptr) {
            break;
        }
    }
}

TextPainter::~TextPainter() {
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
}

int TextPainter::Height() const { return font != nullptr ? TTF_FontHeight(font) : 0; }

void TextPainter::Draw(Canvas& canvas, const std::string& text, int x, int y, SDL_Color color, Align align) {
    if (font == nullptr || text.empty()) {
        return;
    }
    Surface rendered(TTF_RenderUTF8_Blended(font, text.c_str(), color));
    if (!rendered) {
        return;
    }
    int left = x;
    if (align == Align::Centre) {
        left = x - rendered->w / 2;
    } else if (align == Align::Right) {
        left = x - rendered->w;
    }
    canvas.Draw(rendered.get(), {left, y, rendered->w, rendered->h});
}

}  // namespace glintfall::levels
