#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/background_file_writer.h"
#include "engine/render/draw_types.h"
#include "engine/render/sdl_handle.h"
#include "engine/render/software_blitter.h"
#include "engine/render/string_hash.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace gf {

using PictureId = int32_t;
constexpr PictureId kNoPicture = -1;

// Pictures by resource path. A PNG is decoded once and kept as it is; an SVG keeps its document and
// is rasterised at the sizes it is drawn at: rounded up to size steps for scaled drawing, or exactly
// for the renderer's pixel-exact copies. A missing or unreadable picture is reported once.
class PictureCache {
public:
    // `diskCache`, when given, is a folder where large rasterisations are kept between runs, keyed
    // by the picture's content and size, so later starts draw without rasterising.
    explicit PictureCache(SDL_Renderer* renderer, std::string diskCache = {});
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Loads the picture the first time. kNoPicture when it is missing or broken (logged once per path
    // when logMissing).
    PictureId Find(std::string_view path, bool logMissing = true);
    bool Valid(PictureId id) const { return id >= 0 && static_cast<size_t>(id) < m_entries.size() && At(id).ok; }
    // The picture's own size in pixels.
    Vec2 NaturalSize(PictureId id) const;
    const std::string& Path(PictureId id) const { return At(id).path; }

    // A texture to be scaled to about w x h pixels when drawn; owned by the cache. `inUse` (drawing
    // queued with it) is never the one freed to make room.
    SDL_Texture* ScalableTexture(PictureId id, int w, int h, uint64_t frame, SDL_Texture* inUse = nullptr);
    // Frames drawn with the engine's own pixel loops keep rasters as premultiplied pixels instead of
    // textures (set before anything is drawn).
    void SetPixelMode(bool pixels) { m_pixelMode = pixels; }
    // In pixel mode: the premultiplied pixels to be scaled to about w x h, owned by the cache and
    // valid until the next call. False when the picture cannot be drawn.
    bool ScalablePixels(PictureId id, int w, int h, uint64_t frame, SoftwareBlitter::Image& out);
    // A new ARGB8888 surface of the picture at exactly w x h pixels; null when it cannot be made.
    SurfacePtr MakeExactSurface(PictureId id, int w, int h);

    // A texture from any surface, stored as ARGB8888 (what the software renderer blends fastest)
    // and copied without blending when it has no transparent pixel.
    static TexturePtr TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    // Frees rasterisations not drawn for a while.
    void Sweep(uint64_t frame, uint64_t unusedFrames = 300);
    size_t RasterCount() const;
    // Pixels held for drawing: decoded pictures and rasters.
    size_t Bytes() const;
    // Whether the picture has been decoded or rasterised at some size already (always for a PNG),
    // since the last scene change.
    bool EverRasterised(PictureId id) const { return Valid(id) && (!At(id).svg || At(id).rasterised); }
    // Whether an exact copy at w x h can be made without rasterising (a decoded picture, or the
    // rasterisation at that size is kept).
    bool ExactSourceAtHand(PictureId id, int w, int h) const;
    // Whether an exact copy at w x h would cost a rasterisation: neither at hand nor on disk.
    bool ExactNeedsRasterising(PictureId id, int w, int h) const;
    // A new scene: its first draws of each picture are made exact at once, as on a first visit,
    // instead of through a raster of the picture's own size that the next frame would replace.
    void ForgetRasterised();
    // The part of the picture, in fractions, that is surely fully opaque wherever it is drawn (a
    // margin in from where transparency starts); empty (u1 <= u0) when none or not yet known: it is
    // learnt from the first raster made.
    UvRect OpaqueArea(PictureId id) const { return Valid(id) ? At(id).opaque : UvRect{0, 0, 0, 0}; }
    // The same of any surface.
    static UvRect OpaqueAreaOf(SDL_Surface* surface);
    // Number of SVG rasterisations made so far (for the renderer's statistics).
    uint64_t RasterisationCount() const { return m_rasterisations; }
    // Rasterisations read back from the disk cache instead of made.
    uint64_t DiskHits() const { return m_diskHits; }

    // Waits until the rasters queued for the disk cache are written.
    void FlushDiskCache();

    // Step sizes used for scaled drawing: the smallest step not below `pixels`.
    static int StepSize(int pixels);

private:
    struct Raster {
        int w = 0;
        int h = 0;
        int step = 0;  // the long side it was made for
        TexturePtr texture;
        std::vector<uint32_t> pixels;  // premultiplied, in pixel mode
        bool opaque = false;
        uint64_t lastUsed = 0;
        std::vector<uint16_t> spans;  // in pixel mode: each row's part that is not clear
    };
    struct ExactSource {
        int w = 0, h = 0;
        SurfacePtr surface;
        uint64_t lastUsed = 0;
    };
    struct Entry {
        std::string path;
        std::string problem;  // why it cannot be drawn
        bool ok = false;
        bool reported = false;
        bool rasterised = false;
        bool svg = false;
        std::string document;  // SVG source
        uint64_t documentHash = 0;
        Vec2 size{};
        TexturePtr original;  // PNG
        SurfacePtr pixels;    // PNG, ARGB8888, for exact copies
        Raster premultiplied;              // PNG in pixel mode, made when first drawn scaled
        std::vector<Raster> rasters;       // SVG
        UvRect opaque{0, 0, 0, 0};
        bool opaqueKnown = false;
        // The last few small rasters made for exact copies: a picture fading or recolouring in place
        // asks for copies of one size again and again, each needing only a new tint.
        std::vector<ExactSource> exactSources;
    };

    Entry& At(PictureId id) { return m_entries[static_cast<size_t>(id)]; }
    const Entry& At(PictureId id) const { return m_entries[static_cast<size_t>(id)]; }
    bool Load(Entry& entry, const std::string& file);
    SurfacePtr Rasterise(Entry& entry, int w, int h);
    // The size a rasterisation covering w x h is made at (the picture's aspect kept).
    static std::pair<int, int> RasterSize(const Entry& entry, int w, int h);
    Raster* ScalableRaster(Entry& entry, int w, int h, uint64_t frame, SDL_Texture* inUse);
    void LearnOpaque(Entry& entry, SDL_Surface* surface);
    SurfacePtr ReadCached(const Entry& entry, int w, int h);
    void WriteCached(const Entry& entry, SDL_Surface* surface);
    std::string CachePath(const Entry& entry, int w, int h) const;
    TexturePtr TextureFrom(SDL_Surface* surface) { return TextureFromSurface(m_renderer, surface); }

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, PictureId, StringHash, std::equal_to<>> m_byPath;
    uint64_t m_rasterisations = 0;
    uint64_t m_diskHits = 0;
    uint64_t m_sweptFrame = 0;
    std::string m_diskCache;
    bool m_pixelMode = false;
    int m_rasterThreads = 1;
    BackgroundFileWriter m_writer;  // last: joined before anything else goes
};

}  // namespace gf
