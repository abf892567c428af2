#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/display_list.h"
#include "engine/render/draw_types.h"
#include "engine/render/picture_cache.h"
#include "engine/render/software_blitter.h"
#include "engine/render/text_cache.h"
#include "engine/render/variant_cache.h"
#include "engine/render/window_presenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace gf {

class CanvasPass;
class Scene;
class FontCache;
class WorldPass;

// The drawing service. Install it with Engine::AddService and call Init. Every frame (OnRender) it
// clears, draws the world through the active cameras, draws the canvases in sort order on top and
// presents. The frame always has the logical size (720x1280 by default): headless it is drawn by the
// software renderer into an offscreen surface with no window; windowed it is drawn into a texture
// that is letterboxed into the resizable window.
//
// Components draw through the Draw* calls while a frame is drawn. Pictures are looked up by resource
// path; what keeps being drawn at the same size and tint is copied once at that exact size so it can
// be copied straight, which is what keeps large scenes fast. Headless, those straight copies (and
// plain colours) are blended into the frame by the engine's own pixel loops (softwareCompositing);
// scaled, rotated and not yet settled draws go through SDL.
class Renderer final : public EngineService {
public:
    // What draws a window: a graphics card through SDL's GL renderers, or SDL's software renderer.
    // Auto tries the card and falls back to software when the card is only emulated.
    enum class Backend { Auto, Gpu, Software };
    struct Options {
        bool headless = true;
        Backend backend = Backend::Auto;
        int logicalWidth = 720;
        int logicalHeight = 1280;
        int windowWidth = 450;
        int windowHeight = 800;
        // Where the window opens (centred when unset) and how: what the last run left.
        std::optional<int> windowX;
        std::optional<int> windowY;
        bool maximized = false;
        bool fullscreen = false;
        std::string title = "Application";
        bool resizable = true;
        bool softwareCompositing = true;  // frames drawn in software (headless, or a window without a card)
        std::string rasterCacheDir;       // where large rasterised pictures are kept between runs; none when empty
    };
    struct Stats {
        uint64_t frames = 0;
        uint64_t draws = 0;          // picture, colour and text draws that reached the screen
        uint64_t exactDraws = 0;     // of those, straight copies
        uint64_t bakes = 0;          // exact copies made
        uint64_t rasterisations = 0; // SVG rasterisations
        uint64_t rastersFromDisk = 0; // rasterisations read back from the disk cache instead
        uint64_t textRenders = 0;    // SDL_ttf render calls
        uint64_t skippedFrames = 0;  // frames that looked like the one before: nothing drawn or presented
        uint64_t drawnPixels = 0;    // pixels of the areas drawn again
        uint64_t presentedPixels = 0;  // window pixels carried to the screen (software windows)
        uint64_t presents = 0;       // frames handed to the screen
        uint64_t geometryCalls = 0;  // batched triangle lists handed to SDL
        // Bytes held now: pictures and their rasters, exact copies, rendered texts.
        size_t pictureBytes = 0;
        size_t exactCopyBytes = 0;
        size_t textBytes = 0;
    };

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(const Options& options, std::string* error = nullptr);
    bool Ready() const { return m_sdl != nullptr; }
    bool Headless() const { return m_options.headless; }
    int LogicalWidth() const { return m_options.logicalWidth; }
    int LogicalHeight() const { return m_options.logicalHeight; }
    Vec2 LogicalSize() const { return {static_cast<float>(m_options.logicalWidth), static_cast<float>(m_options.logicalHeight)}; }
    // Changes with every Init, so components can tell that what they resolved belongs to an older renderer.
    uint32_t Generation() const { return m_generation; }
    uint64_t FrameNumber() const { return m_frame; }
    const Stats& stats() const;

    // Records the running engine's world, then draws and presents only what differs from the frame
    // on screen: nothing at all when the frame looks the same.
    void OnRender() override;
    // The next frame is drawn whole (the window's contents were lost, or a test wants it).
    void Invalidate();
    // The next frame is presented even if nothing in it changed (the window was uncovered).
    void RequestPresent() { m_presentPending = true; }
    // Frames in a row that looked like the one before.
    uint64_t UnchangedFrames() const { return m_unchangedFrames; }
    // Frames in a row that changed, but only in a small part of the screen.
    uint64_t SmallChangeFrames() const { return m_smallChangeFrames; }

    // The last presented frame.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    bool ReadPixels(std::vector<uint32_t>& argb);
    uint32_t ReadPixel(int x, int y);

    // Window pixels (mouse and touch positions) to logical pixels, through the letterbox.
    Vec2 WindowToLogical(float x, float y) const;
    void ToggleFullscreen();
    bool Fullscreen() const;
    void OnWindowResized();
    SDL_Window* Window() const { return m_window.get(); }
    // The window is shown with its first frame; this shows it before (a start that waits first).
    void ShowWindow();
    bool WindowShown() const { return m_windowShown; }
    // What the window ended up drawn with (Software when headless).
    Backend ChosenBackend() const { return m_chosenBackend; }
    SDL_Renderer* SdlRenderer() const { return m_sdl.get(); }

    // Pictures.
    PictureId FindPicture(std::string_view path);
    bool HasPicture(std::string_view path);
    Vec2 PictureSize(PictureId id) const;

    // Texts.
    std::shared_ptr<TextTexture> GetText(const TextRequest& request);
    Vec2 MeasureText(const TextRequest& request);

    // Drawing, for components while a frame is drawn (recorded, then drawn where the frame changed);
    // called outside a frame, by tools, they draw at once. Tints multiply the picture; alpha 0 draws nothing.
    void Clear(const Color& color);
    void DrawPicture(PictureId id, const Quad& quad, const UvRect& uv, const Color& tint);
    // Triangle list (3 vertices each) of a picture; `pictureSize` is about how large the whole picture is
    // on screen, which picks the rasterisation.
    void DrawPictureTriangles(PictureId id, const DrawVertex* vertices, int count, const Color& tint, Vec2 pictureSize);
    void DrawSolid(const Quad& quad, const Color& color);
    // A plain colour over an axis-aligned quad, except inside a circle (screen pixels): the
    // spotlight of a tutorial overlay. The circle's edge is smoothed.
    void DrawSolidWithHole(const Quad& quad, Vec2 centre, float radius, const Color& color);
    void DrawSolidTriangles(const DrawVertex* vertices, int count, const Color& color);
    void DrawText(const TextTexture& text, const Quad& quad, float alpha);

    // Clipping to screen rectangles, nested by intersection.
    void PushClip(const Rect& screenRect);
    void PopClip();
    const Rect& CurrentClip() const { return m_clip; }
    bool ClipIsEmpty() const { return m_clip.w <= 0 || m_clip.h <= 0; }

private:
    void Replay(const Rect& area);
    void Immediate();
    void FlushBatch();
    void Record(DrawCommand& cmd, const Rect& bounds);
    // Whole screen pixels surely covered by an opaque draw of `quad` showing the part `uv` of a
    // picture whose part `opaque` is opaque; inside the clip; empty unless axis-aligned.
    Rect Cover(const Quad& quad, const UvRect& uv, const UvRect& opaque) const;
    Rect FullScreen() const;
    void ExecClear(const Color& color);
    void ExecPicture(PictureId id, const Quad& quad, const UvRect& uv, const Color& tint);
    void ExecPictureTriangles(PictureId id, const DrawVertex* vertices, int count, const Color& tint, Vec2 pictureSize);
    void ExecSolid(const Quad& quad, const Color& color);
    void ExecSolidWithHole(const Quad& quad, Vec2 centre, float radius, const Color& color);
    void ExecSolidTriangles(const DrawVertex* vertices, int count, const Color& color);
    void ExecText(const TextTexture& text, const Quad& quad, float alpha);
    void ExecPushClip(const Rect& screenRect);
    void ExecPopClip();
    bool InitHeadless(std::string* error);
    bool InitWindowed(std::string* error);
    void Shutdown();
    void ApplyClip();
    bool Visible(const Rect& bounds) const;
    // The exact copy for `key`: made once it has been wanted two frames running (five for small,
    // translucent or not-yet-rasterised pictures) and the frame's copy budget allows, or at once when `now`.
    const VariantCache::Entry* Exact(const VariantKey& key, SDL_Surface* source, bool now = false);
    SurfacePtr Bake(const VariantKey& key, SDL_Surface* source);
    // Pictures drawn whole, scaled or tinted, more than once the same way in this frame (a burst of
    // flashes, a row of beams): counted before the frame is drawn, so that every pass makes the
    // same choice, and then scaled and tinted once into a copy that each draw blends straight.
    void CountRepeats();
    const std::vector<uint32_t>* RepeatCopy(const VariantKey& key, const SoftwareBlitter::Image& image);
    // Before drawing through SDL, and before touching the frame's pixels directly.
    void UsingSdl() { m_sdlPending = true; }
    void UsingPixels();
    SoftwareBlitter::Target FramePixels() const;
    SoftwareBlitter::Clip ClipPixels() const;
    void Present(const std::vector<Rect>& damage, bool whole);
    bool InitFrameSurface(std::string* error);
    void Maintain();

    Options m_options;
    Backend m_chosenBackend = Backend::Software;
    uint32_t m_generation = 0;
    uint64_t m_frame = 0;
    bool m_ttf = false;
    bool m_video = false;
    SdlPtr<SDL_Window> m_window;
    bool m_windowShown = false;
    SurfacePtr m_surface;  // headless frame
    SdlPtr<SDL_Renderer> m_sdl;
    TexturePtr m_frameTarget;  // windowed frame drawn by a graphics card
    // A window without a card: the frame is drawn into m_surface as headless and carried into the
    // window's own surface where it changed.
    bool m_windowSurface = false;
    WindowPresenter m_presenter;
    std::unique_ptr<FontCache> m_fonts;
    std::unique_ptr<PictureCache> m_pictures;
    std::unique_ptr<TextCache> m_texts;
    std::unique_ptr<VariantCache> m_variants;
    std::unique_ptr<WorldPass> m_worldPass;
    std::unique_ptr<CanvasPass> m_canvasPass;
    std::vector<Rect> m_clipStack;
    Rect m_clip{};
    int m_bakesThisFrame = 0;
    int m_bakedPixelsThisFrame = 0;
    bool m_bakesDeferred = false;  // a copy was put off to a later frame by the per-frame budget
    struct Repeat {
        int uses = 0;
        bool made = false;
        std::vector<uint32_t> pixels;  // premultiplied, the key's size
    };
    std::unordered_map<VariantKey, Repeat, VariantKeyHash> m_repeats;
    bool m_direct = false;      // the frame's pixels are blended by SoftwareBlitter
    bool m_sdlPending = false;  // SDL has drawing queued that must land before direct pixel work
    std::vector<SDL_Vertex> m_vertices;  // the triangles batched for m_batchTexture
    SDL_Texture* m_batchTexture = nullptr;
    DisplayList m_list;
    std::vector<DrawnCommand> m_drawn;  // the frame on screen
    std::vector<Rect> m_lastDamage;
    bool m_recording = false;
    bool m_forceFull = true;
    bool m_presentPending = true;
    bool m_settling = false;  // something was drawn scaled that will be copied exactly once it is still
    int m_settlePasses = 0;
    const Scene* m_lastScene = nullptr;
    uint64_t m_trimAfterFrame = 0;
    uint64_t m_unchangedFrames = 0;
    uint64_t m_smallChangeFrames = 0;
    mutable Stats m_stats;
};

}  // namespace gf
