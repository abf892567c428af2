#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font_cache.h"
#include "engine/render/rich_text.h"
#include "engine/render/sdl_handle.h"
#include "engine/render/string_hash.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace gf {

// What to render: sizes are in screen pixels already (the label multiplies its units by the canvas scale).
struct TextRequest {
    std::string font = "Fonts/DejaVuSans";
    int pixelSize = 14;
    float sizeScale = 1.0f;  // pixels per unit of a <size=N> tag
    int style = FontCache::Regular;
    Color color = Color::Black();  // alpha is applied when drawing
    int wrapWidth = 0;             // 0: one line per explicit line break
    int maxHeight = 0;             // 0: no limit; else lines that do not fit are left out
    float lineSpacing = 1.0f;
    int align = 0;                 // lines within the block: 0 left, 1 centre, 2 right
    bool rich = true;
    std::string text;
};

// A rendered label. `texture` is null for an empty text or a missing font. The pixels are kept
// (ARGB8888, and premultiplied when the renderer composes frames itself) for exact copies.
struct TextTexture {
    TexturePtr texture;
    SurfacePtr surface;
    std::vector<uint32_t> premultiplied;
    int width = 0;
    int height = 0;
    uint32_t id = 0;
    uint64_t lastUsed = 0;
};

// Lays labels out (runs, word wrapping, line alignment) with SDL_ttf and keeps the rendered
// textures by everything that changes their pixels. Labels not drawn for a while are freed; a
// label holds a weak reference and asks again when its texture is gone.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts, bool keepPremultiplied);
    ~TextCache();  // labels may outlive the cache: their textures go with it
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    std::shared_ptr<TextTexture> Get(const TextRequest& request, uint64_t frame);
    // Size in pixels the label would have, without rendering it.
    Vec2 Measure(const TextRequest& request);
    void Sweep(uint64_t frame, uint64_t unusedFrames = 300);
    size_t Count() const { return m_entries.size(); }
    size_t Bytes() const;
    uint64_t RenderCount() const { return m_renders; }

private:
    struct Segment {
        int run = 0;
        std::string text;
        int x = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
    };

    bool BuildLayout(const TextRequest& request, Layout& out);
    SurfacePtr Render(const TextRequest& request, const Layout& layout);
    void BuildKey(const TextRequest& request);

    void Drop(TextTexture& entry);

    SDL_Renderer* m_renderer;
    FontCache& m_fonts;
    bool m_keepPremultiplied;
    std::unordered_map<std::string, std::shared_ptr<TextTexture>, StringHash, std::equal_to<>> m_entries;
    std::vector<TextRun> m_runs;
    std::vector<TTF_Font*> m_runFonts;
    std::string m_key;
    uint32_t m_nextId = 1;
    uint64_t m_renders = 0;
};

}  // namespace gf
