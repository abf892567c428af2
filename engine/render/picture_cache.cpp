#include "engine/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/core/core_log.h"
#include "engine/render/svg_raster.h"
#include "engine/render/svg_size.h"
#include "engine/resources/asset_locator.h"

namespace gf {
namespace {

constexpr int kMaxDimension = 4096;
constexpr int kMaxDownscale = 3;
// How much larger than it is drawn a new raster of a scaled picture is made, at most.
constexpr int kAhead = 2;
// A raster serves draws up to a fifth larger than itself; one at the picture's own size or larger,
// draws up to half as large again (only what moves is drawn scaled: a bounce past its size).
constexpr int kMaxUpscale = 5;
constexpr int kMaxUpscaleFromFull = 2;
// Rasters from this size on are let go as soon as a larger one of the same picture replaces them.
constexpr int kLargeRasterPixels = 256 * 256;
constexpr int kSmallestStep = 16;
// Rasters this large or larger are worth keeping on disk: reading them back is far cheaper.
constexpr int kDiskCacheMinPixels = 24 * 24;
constexpr int kKeptExactSourcePixels = 128 * 128;
constexpr uintmax_t kDiskCacheLimit = 96u << 20;
constexpr uint32_t kDiskMagic = 0x47465231;  // "GFR1"

uint64_t HashBytes(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

struct DiskHeader {
    uint32_t magic = kDiskMagic;
    uint32_t format = 0;
    int32_t w = 0;
    int32_t h = 0;
    uint64_t documentHash = 0;
};
constexpr size_t kMaxRastersPerPicture = 6;
constexpr size_t kMaxExactSourcesPerPicture = 4;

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

bool Opaque(SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return (row[x] & s->format->Amask) == s->format->Amask;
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

PictureCache::PictureCache(SDL_Renderer* renderer, std::string diskCache)
    : m_renderer(renderer), m_diskCache(std::move(diskCache)), m_rasterThreads(RasterThreads()) {
    if (m_diskCache.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_diskCache, ec);
    if (ec) {
        m_diskCache.clear();
        return;
    }
    // Bounded: past the limit the folder starts again (pictures change with the game's versions).
    uintmax_t total = 0;
    for (const auto& f : std::filesystem::directory_iterator(m_diskCache, ec)) total += f.file_size(ec);
    if (total > kDiskCacheLimit)
        for (const auto& f : std::filesystem::directory_iterator(m_diskCache, ec)) std::filesystem::remove(f.path(), ec);
}

int PictureCache::StepSize(int pixels) {
    // 16, 24, 32, 48, 64, 96, ...: at most a 1.5x downscale between a step and what is drawn.
    int step = kSmallestStep;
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
    Entry& entry = At(id);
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
        // Not a document at all (cut off before its root tag ends): the rasteriser would only fail
        // on it, and SDL_image's parser leaks what it read so far.
        if (!FindSvgRootTag(entry.document)) return false;
        // Another rasteriser may draw the same document differently: its version is part of the key.
        const SDL_version* image = IMG_Linked_Version();
        entry.documentHash = HashBytes(entry.document) ^ (uint64_t{image->major} << 48 | uint64_t{image->minor} << 40 | uint64_t{image->patch} << 32);
        std::optional<Vec2> size = ParseSvgSize(entry.document);
        if (!size) {
            // Let the rasteriser tell us: costs one rasterisation at the document's own size.
            // Parsing a large document costs as much as a small rasterisation, so a document that
            // declares its size is only checked when it is first drawn.
            SdlPtr<SDL_RWops> rw(SDL_RWFromConstMem(entry.document.data(), static_cast<int>(entry.document.size())));
            const SurfacePtr probe(rw ? IMG_LoadSVG_RW(rw.get()) : nullptr);
            if (!probe) return false;
            size = Vec2{static_cast<float>(probe->w), static_cast<float>(probe->h)};
        }
        entry.size = *size;
        entry.ok = true;
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    const SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) return false;
    entry.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!entry.pixels) return false;
    entry.size = {static_cast<float>(entry.pixels->w), static_cast<float>(entry.pixels->h)};
    LearnOpaque(entry, entry.pixels.get());
    entry.original = TextureFrom(entry.pixels.get());
    entry.ok = entry.original != nullptr;
    return entry.ok;
}

std::pair<int, int> PictureCache::RasterSize(const Entry& entry, int w, int h) {
    // The rasteriser keeps the aspect: ask for a size covering w x h and let the caller stretch.
    const float scale = std::max(static_cast<float>(w) / std::max(entry.size.x, 1.0f), static_cast<float>(h) / std::max(entry.size.y, 1.0f));
    return {std::clamp(static_cast<int>(std::ceil(entry.size.x * scale)), 1, kMaxDimension),
            std::clamp(static_cast<int>(std::ceil(entry.size.y * scale)), 1, kMaxDimension)};
}

SurfacePtr PictureCache::Rasterise(Entry& entry, int w, int h) {
    const auto [rw_, rh_] = RasterSize(entry, w, h);
    if (SurfacePtr cached = ReadCached(entry, rw_, rh_)) {
        ++m_diskHits;
        entry.rasterised = true;
        LearnOpaque(entry, cached.get());
        return cached;
    }
    SurfacePtr s = RasteriseSvg(entry.document, rw_, rh_, m_rasterThreads);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Converted once here, and kept so on disk: every use wants the frame's own layout.
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (s) {
        ++m_rasterisations;
        entry.rasterised = true;
        LearnOpaque(entry, s.get());
        if (rw_ * rh_ >= kDiskCacheMinPixels) WriteCached(entry, s.get());
    } else if (!entry.reported) {
        // Unusable after all: reported once, and drawn as missing from now on.
        entry.ok = false;
        entry.reported = true;
        entry.problem = "could not be rasterised";
        CoreLog(CoreLogLevel::Warning, "Picture '" + entry.path + "' could not be rasterised; nothing is drawn for it");
    }
    return s;
}

std::string PictureCache::CachePath(const Entry& entry, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(entry.documentHash), w, h);
    return (std::filesystem::path(m_diskCache) / name).string();
}

SurfacePtr PictureCache::ReadCached(const Entry& entry, int w, int h) {
    if (m_diskCache.empty() || w * h < kDiskCacheMinPixels) return nullptr;
    std::ifstream in(CachePath(entry, w, h), std::ios::binary);
    if (!in) return nullptr;
    DiskHeader header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // Anything that does not match exactly (another version, a cut-off file) is ignored.
    if (!in || header.magic != kDiskMagic || header.w != w || header.h != h || header.documentHash != entry.documentHash)
        return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, header.format));
    if (!s) return nullptr;
    if (s->pitch == w * 4) {
        in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(h) * s->pitch);  // one read, straight into the pixels
    } else {
        for (int y = 0; y < h && in; ++y) in.read(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch), w * 4);
    }
    if (!in || in.peek() != std::char_traits<char>::eof()) return nullptr;
    return s;
}

void PictureCache::WriteCached(const Entry& entry, SDL_Surface* surface) {
    if (m_diskCache.empty() || surface->format->BytesPerPixel != 4) return;
    DiskHeader header;
    header.format = surface->format->format;
    header.w = surface->w;
    header.h = surface->h;
    header.documentHash = entry.documentHash;
    std::string bytes(sizeof header + static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    char* out = bytes.data() + sizeof header;
    for (int y = 0; y < surface->h; ++y, out += static_cast<size_t>(surface->w) * 4)
        std::memcpy(out, static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch), static_cast<size_t>(surface->w) * 4);
    // Written behind the frame: the first start has enough to do.
    m_writer.Write(CachePath(entry, surface->w, surface->h), std::move(bytes));
}

void PictureCache::FlushDiskCache() { m_writer.Drain(); }

TexturePtr PictureCache::TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    // The software renderer blends ARGB onto its ARGB frame far faster than any other layout, so
    // every picture is converted (the SVG rasteriser delivers ABGR).
    SurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
        surface = converted.get();
    }
    // Pictures without a transparent pixel are copied, not blended: several times faster.
    const bool opaque = SurfaceIsOpaque(surface);
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, surface));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A graphics card filters scaled pictures for free; the software renderer would pay dearly for it
    // on every animated frame, so it keeps the nearest pixel.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

UvRect PictureCache::OpaqueAreaOf(SDL_Surface* s) {
    const UvRect none{0, 0, 0, 0};
    if (!s || s->w <= 0 || s->h <= 0) return none;
    if (!s->format->Amask) return {};
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return none;
    // Grown from the middle while a whole new row or column stays opaque. A side that met a
    // transparent pixel never grows again: its next strip would still hold that pixel.
    int x0 = s->w / 2, y0 = s->h / 2;
    if (!Opaque(s, x0, y0)) return none;
    int x1 = x0 + 1, y1 = y0 + 1;
    bool left = true, right = true, up = true, down = true;
    auto column = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (!Opaque(s, x, y)) return false;
        return true;
    };
    auto row = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!Opaque(s, x, y)) return false;
        return true;
    };
    while (left || right || up || down) {
        if (left && (left = x0 > 0 && column(x0 - 1))) --x0;
        if (right && (right = x1 < s->w && column(x1))) ++x1;
        if (up && (up = y0 > 0 && row(y0 - 1))) --y0;
        if (down && (down = y1 < s->h && row(y1))) ++y1;
    }
    // A pixel in from each edge that is not the picture's own: scaled, the edge blends with what is outside.
    if (x0 > 0) ++x0;
    if (y0 > 0) ++y0;
    if (x1 < s->w) --x1;
    if (y1 < s->h) --y1;
    if (x1 <= x0 || y1 <= y0) return none;
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    return {static_cast<float>(x0) / w, static_cast<float>(y0) / h, static_cast<float>(x1) / w, static_cast<float>(y1) / h};
}

void PictureCache::LearnOpaque(Entry& entry, SDL_Surface* surface) {
    if (entry.opaqueKnown || !surface) return;
    entry.opaqueKnown = true;
    entry.opaque = OpaqueAreaOf(surface);
}

Vec2 PictureCache::NaturalSize(PictureId id) const { return Valid(id) ? At(id).size : Vec2{}; }

SDL_Texture* PictureCache::ScalableTexture(PictureId id, int w, int h, uint64_t frame, SDL_Texture* inUse) {
    if (!Valid(id)) return nullptr;
    Entry& e = At(id);
    if (!e.svg) return e.original.get();
    Raster* r = ScalableRaster(e, w, h, frame, inUse);
    return r ? r->texture.get() : nullptr;
}

bool PictureCache::ScalablePixels(PictureId id, int w, int h, uint64_t frame, SoftwareBlitter::Image& out) {
    if (!Valid(id)) return false;
    Entry& e = At(id);
    Raster* r = nullptr;
    if (!e.svg) {
        r = &e.premultiplied;
        if (r->pixels.empty() && e.pixels) {
            r->w = e.pixels->w;
            r->h = e.pixels->h;
            r->opaque = SoftwareBlitter::Premultiply(e.pixels.get(), r->pixels, &r->spans);
        }
    } else {
        r = ScalableRaster(e, w, h, frame, nullptr);
    }
    if (!r || r->pixels.empty()) return false;
    out = SoftwareBlitter::Image{r->pixels.data(), r->w, r->w, r->h, r->opaque, r->spans.empty() ? nullptr : r->spans.data()};
    return true;
}

PictureCache::Raster* PictureCache::ScalableRaster(Entry& e, int w, int h, uint64_t frame, SDL_Texture* inUse) {
    // Compare by the long side of the picture as it would be drawn.
    const float scale = std::max(static_cast<float>(w) / std::max(e.size.x, 1.0f), static_cast<float>(h) / std::max(e.size.y, 1.0f));
    const bool wide = e.size.x >= e.size.y;
    const int needLong = std::clamp(static_cast<int>(std::ceil((wide ? e.size.x : e.size.y) * scale)), 1, kMaxDimension);
    // Scaled drawing is for what moves or changes size (what stays still is copied exactly), so a
    // raster up to a few times too large serves: rasterising again at every step of a growing or
    // shrinking picture is what costs. The smallest step serves every tiny draw. Rasters are
    // compared by the step they were made for, not their pixels: the rasteriser may round a pixel
    // or two past it, and a raster the same draw would refuse again would be made on every draw.
    const int largest = std::max(needLong * kMaxDownscale, kSmallestStep);
    const int naturalLong = static_cast<int>(std::ceil(wide ? e.size.x : e.size.y));
    Raster* best = nullptr;
    for (Raster& r : e.rasters) {
        // A raster also serves draws a little larger than itself (a popup's bounce past its size,
        // for a few frames): the step up would hold a raster half as large again.
        const int covers = r.step + r.step / (r.step >= naturalLong ? kMaxUpscaleFromFull : kMaxUpscale);
        if (covers >= needLong && r.step <= largest && (!best || r.step < best->step)) best = &r;
    }
    if (!best) {
        // A picture growing (a popup scaling in) would pass through many steps: rasterise ahead,
        // at its own size when that is near, so a raster or two serve the whole way.
        const int ahead = std::max(needLong * kAhead, kSmallestStep);
        int step = StepSize(needLong);
        if (needLong <= naturalLong && naturalLong <= ahead) {
            step = naturalLong;
        } else if (needLong < naturalLong) {
            while (StepSize(step + 1) <= ahead) step = StepSize(step + 1);
        }
        step = std::min(step, kMaxDimension);
        const float s = static_cast<float>(step) / std::max(wide ? e.size.x : e.size.y, 1.0f);
        const SurfacePtr surface = Rasterise(e, static_cast<int>(std::ceil(e.size.x * s)), static_cast<int>(std::ceil(e.size.y * s)));
        if (!surface) return nullptr;
        Raster r{surface->w, surface->h, step, nullptr, {}, false, frame, {}};
        if (m_pixelMode) {
            SurfacePtr converted;
            SDL_Surface* argb = surface.get();
            if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
                converted.reset(SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ARGB8888, 0));
                argb = converted.get();
            }
            if (argb) r.opaque = SoftwareBlitter::Premultiply(argb, r.pixels, &r.spans);
        } else {
            r.texture = TextureFrom(surface.get());
        }
        if (!r.texture && r.pixels.empty()) return nullptr;
        // Large rasters a new larger one replaces go at once, unless drawn in this frame: what they
        // served is served by the new one, down to a third of its size.
        std::erase_if(e.rasters, [&](const Raster& old) {
            return old.step < step && old.lastUsed != frame && !(inUse && old.texture.get() == inUse) &&
                   old.w * old.h >= kLargeRasterPixels;
        });
        if (e.rasters.size() >= kMaxRastersPerPicture) {
            auto oldest = std::min_element(e.rasters.begin(), e.rasters.end(), [inUse](const Raster& a, const Raster& b) {
                if ((a.texture.get() == inUse) != (b.texture.get() == inUse)) return b.texture.get() == inUse;
                return a.lastUsed < b.lastUsed;
            });
            e.rasters.erase(oldest);
        }
        e.rasters.push_back(std::move(r));
        best = &e.rasters.back();
    }
    best->lastUsed = frame;
    return best;
}

bool PictureCache::ExactSourceAtHand(PictureId id, int w, int h) const {
    if (!Valid(id)) return false;
    const Entry& e = At(id);
    return !e.svg || std::any_of(e.exactSources.begin(), e.exactSources.end(), [&](const ExactSource& x) { return x.w == w && x.h == h; });
}

bool PictureCache::ExactNeedsRasterising(PictureId id, int w, int h) const {
    if (ExactSourceAtHand(id, w, h)) return false;
    const Entry& e = At(id);
    const auto [rw, rh] = RasterSize(e, w, h);
    if (m_diskCache.empty() || rw * rh < kDiskCacheMinPixels) return true;
    std::error_code ec;
    return !std::filesystem::exists(CachePath(e, rw, rh), ec);
}

SurfacePtr PictureCache::MakeExactSurface(PictureId id, int w, int h) {
    if (!Valid(id) || w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) return nullptr;
    Entry& e = At(id);
    SDL_Surface* source = e.pixels.get();
    SurfacePtr ownSource;  // a rasterisation too large to keep
    if (e.svg) {
        auto kept = std::find_if(e.exactSources.begin(), e.exactSources.end(), [&](const ExactSource& x) { return x.w == w && x.h == h; });
        if (kept != e.exactSources.end()) {
            source = kept->surface.get();
            kept->lastUsed = m_sweptFrame;
        } else {
            SurfacePtr raster = Rasterise(e, w, h);
            if (!raster) return nullptr;
            if (raster->format->format != SDL_PIXELFORMAT_ARGB8888) {
                raster.reset(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (!raster) return nullptr;
            }
            source = raster.get();
            if (w * h <= kKeptExactSourcePixels) {
                if (e.exactSources.size() >= kMaxExactSourcesPerPicture) {
                    auto oldest = std::min_element(e.exactSources.begin(), e.exactSources.end(),
                                                   [](const ExactSource& a, const ExactSource& b) { return a.lastUsed < b.lastUsed; });
                    e.exactSources.erase(oldest);
                }
                e.exactSources.push_back({w, h, std::move(raster), m_sweptFrame});
            } else {
                // Already the exact picture (what a second start reads from disk): no copy.
                if (source->w == w && source->h == h) return raster;
                ownSource = std::move(raster);
            }
        }
    }
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (exact) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        if (source->w == w && source->h == h) {
            SDL_BlitSurface(source, nullptr, exact.get(), nullptr);
        } else if (e.svg && source->w <= w + 1 && source->h <= h + 1 && source->w >= w && source->h >= h) {
            // The rasteriser rounds its size up: a sliver of one pixel more is cut off rather than
            // squeezed in, which would blur the whole picture.
            SDL_Rect part{0, 0, w, h};
            SDL_BlitSurface(source, &part, exact.get(), nullptr);
        } else if (SDL_SoftStretchLinear(source, nullptr, exact.get(), nullptr) != 0) {
            SDL_BlitScaled(source, nullptr, exact.get(), nullptr);
        }
    }
    return exact;
}

void PictureCache::Sweep(uint64_t frame, uint64_t unusedFrames) {
    m_sweptFrame = frame;
    for (Entry& e : m_entries) {
        std::erase_if(e.exactSources, [&](const ExactSource& x) { return frame - x.lastUsed > unusedFrames; });
        std::erase_if(e.rasters, [&](const Raster& r) { return frame - r.lastUsed > unusedFrames; });
    }
}

void PictureCache::ForgetRasterised() {
    for (Entry& e : m_entries) e.rasterised = false;
}

size_t PictureCache::Bytes() const {
    size_t n = 0;
    for (const Entry& e : m_entries) {
        if (e.pixels) n += static_cast<size_t>(e.pixels->h) * static_cast<size_t>(e.pixels->pitch) * 2;  // the surface and its texture
        n += e.premultiplied.pixels.size() * 4;
        for (const Raster& r : e.rasters) n += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
        for (const ExactSource& x : e.exactSources) n += static_cast<size_t>(x.surface->h) * static_cast<size_t>(x.surface->pitch);
        n += e.document.size();
    }
    return n;
}

size_t PictureCache::RasterCount() const {
    size_t n = 0;
    for (const Entry& e : m_entries) n += e.rasters.size();
    return n;
}

}  // namespace gf
