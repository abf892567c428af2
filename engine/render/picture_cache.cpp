#include "engine/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/core_log.h"
#include "engine/render/svg_size.h"
#include "engine/resources/asset_locator.h"

namespace gf {
namespace {

constexpr int kMaxDimension = 4096;
constexpr uint64_t kRasterLifetimeFrames = 600;
constexpr size_t kMaxRastersPerPicture = 6;

bool SurfaceIsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s)) return false;
    const uint32_t amask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

PictureCache::~PictureCache() {
    for (Entry& e : m_entries) {
        if (e.original) SDL_DestroyTexture(e.original);
        for (Raster& r : e.rasters) SDL_DestroyTexture(r.texture);
    }
}

int PictureCache::StepSize(int pixels) {
    // 16, 24, 32, 48, 64, 96, ...: at most a 1.5x downscale between a step and what is drawn.
    int step = 16;
    while (step < pixels && step < kMaxDimension) step = (step % 3 == 0) ? step / 3 * 4 : step / 2 * 3;
    return std::min(step, kMaxDimension);
}

PictureId PictureCache::Find(std::string_view path, bool logMissing) {
    PictureId id;
    if (auto it = m_byPath.find(path); it != m_byPath.end()) {
        id = it->second;
    } else {
        id = static_cast<PictureId>(m_entries.size());
        m_entries.emplace_back();
        Entry& entry = m_entries.back();
        entry.path = std::string(path);
        m_byPath.emplace(entry.path, id);
        entry.problem = "not found";
        if (!AssetLocator::IsSafeResourcePath(path)) {
            entry.problem = "not a valid resource path";
        } else if (auto file = AssetLocator::Resolve(path, AssetLocator::kImageExtensions)) {
            if (!Load(entry, file->string())) entry.problem = "unreadable (" + file->string() + ")";
        }
    }
    Entry& entry = m_entries[id];
    if (entry.ok) return id;
    if (logMissing && !entry.reported) {
        entry.reported = true;
        CoreLog(CoreLogLevel::Warning, "Picture '" + entry.path + "' " + entry.problem + "; nothing is drawn for it");
    }
    return kNoPicture;
}

bool PictureCache::Load(Entry& entry, const std::string& file) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes || bytes->empty()) return false;
    if (EndsWith(file, ".svg")) {
        entry.svg = true;
        entry.document = std::move(*bytes);
        std::optional<Vec2> size = ParseSvgSize(entry.document);
        SDL_Surface* probe = nullptr;
        if (!size) {
            // Let the rasteriser tell us: costs one rasterisation at the document's own size.
            SDL_RWops* rw = SDL_RWFromConstMem(entry.document.data(), static_cast<int>(entry.document.size()));
            probe = rw ? IMG_LoadSVG_RW(rw) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!probe) return false;
            size = Vec2{static_cast<float>(probe->w), static_cast<float>(probe->h)};
        }
        entry.size = *size;
        entry.ok = true;
        // A first small rasterisation checks that the document is usable and whether it is opaque.
        SDL_Surface* check = probe ? probe : Rasterise(entry, 32, 32);
        if (!check) {
            entry.ok = false;
            return false;
        }
        entry.opaque = SurfaceIsOpaque(check);
        SDL_FreeSurface(check);
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) return false;
    entry.opaque = SurfaceIsOpaque(surface);
    entry.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    entry.original = TextureFrom(surface, entry.opaque);
    SDL_FreeSurface(surface);
    entry.ok = entry.original != nullptr;
    return entry.ok;
}

SDL_Surface* PictureCache::Rasterise(Entry& entry, int w, int h) {
    // The rasteriser keeps the aspect: ask for a size covering w x h and let the caller stretch.
    const float scale = std::max(w / std::max(entry.size.x, 1.0f), h / std::max(entry.size.y, 1.0f));
    const int rw_ = std::clamp(static_cast<int>(std::ceil(entry.size.x * scale)), 1, kMaxDimension);
    const int rh_ = std::clamp(static_cast<int>(std::ceil(entry.size.y * scale)), 1, kMaxDimension);
    SDL_RWops* rw = SDL_RWFromConstMem(entry.document.data(), static_cast<int>(entry.document.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, rw_, rh_);
    SDL_RWclose(rw);
    if (s) ++m_rasterisations;
    return s;
}

SDL_Texture* PictureCache::TextureFrom(SDL_Surface* surface, bool opaque) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
}

Vec2 PictureCache::NaturalSize(PictureId id) const { return Valid(id) ? m_entries[id].size : Vec2{}; }
bool PictureCache::IsOpaque(PictureId id) const { return Valid(id) && m_entries[id].opaque; }

SDL_Texture* PictureCache::ScalableTexture(PictureId id, int w, int h, uint64_t frame) {
    if (!Valid(id)) return nullptr;
    Entry& e = m_entries[id];
    if (!e.svg) return e.original;
    // Compare by the long side of the picture as it would be drawn.
    const float scale = std::max(w / std::max(e.size.x, 1.0f), h / std::max(e.size.y, 1.0f));
    const bool wide = e.size.x >= e.size.y;
    const int needLong = std::max(1, static_cast<int>(std::ceil((wide ? e.size.x : e.size.y) * scale)));
    Raster* best = nullptr;
    for (Raster& r : e.rasters) {
        const int longSide = wide ? r.w : r.h;
        if (longSide >= needLong && longSide <= needLong * 2 && (!best || longSide < (wide ? best->w : best->h))) best = &r;
    }
    if (!best) {
        const int step = StepSize(needLong);
        const float s = step / std::max(wide ? e.size.x : e.size.y, 1.0f);
        SDL_Surface* surface = Rasterise(e, static_cast<int>(std::ceil(e.size.x * s)), static_cast<int>(std::ceil(e.size.y * s)));
        if (!surface) return nullptr;
        SDL_Texture* t = TextureFrom(surface, e.opaque);
        Raster r{surface->w, surface->h, t, frame};
        SDL_FreeSurface(surface);
        if (!t) return nullptr;
        if (e.rasters.size() >= kMaxRastersPerPicture) {
            auto oldest = std::min_element(e.rasters.begin(), e.rasters.end(),
                                           [](const Raster& a, const Raster& b) { return a.lastUsed < b.lastUsed; });
            SDL_DestroyTexture(oldest->texture);
            e.rasters.erase(oldest);
        }
        e.rasters.push_back(r);
        best = &e.rasters.back();
    }
    best->lastUsed = frame;
    return best->texture;
}

SDL_Texture* PictureCache::MakeExact(PictureId id, int w, int h) {
    if (!Valid(id) || w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) return nullptr;
    Entry& e = m_entries[id];
    SDL_Texture* source = e.original;
    bool ownSource = false;
    if (e.svg) {
        SDL_Surface* surface = Rasterise(e, w, h);
        if (!surface) return nullptr;
        if (surface->w == w && surface->h == h) {
            SDL_Texture* t = TextureFrom(surface, e.opaque);
            SDL_FreeSurface(surface);
            return t;
        }
        source = TextureFrom(surface, e.opaque);
        SDL_FreeSurface(surface);
        ownSource = true;
        if (!source) return nullptr;
    }
    // Stretch into a texture of the exact size: a straight copy, filtered.
    SDL_Texture* exact = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (exact && SDL_SetRenderTarget(m_renderer, exact) == 0) {
        SDL_BlendMode oldBlend;
        SDL_GetTextureBlendMode(source, &oldBlend);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        SDL_RenderCopy(m_renderer, source, nullptr, nullptr);
        SDL_SetTextureBlendMode(source, oldBlend);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(exact, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else if (exact) {
        SDL_DestroyTexture(exact);
        exact = nullptr;
    }
    if (ownSource) SDL_DestroyTexture(source);
    return exact;
}

void PictureCache::Sweep(uint64_t frame) {
    for (Entry& e : m_entries) {
        std::erase_if(e.rasters, [&](Raster& r) {
            if (frame - r.lastUsed <= kRasterLifetimeFrames) return false;
            SDL_DestroyTexture(r.texture);
            return true;
        });
    }
}

size_t PictureCache::RasterCount() const {
    size_t n = 0;
    for (const Entry& e : m_entries) n += e.rasters.size();
    return n;
}

}  // namespace gf
