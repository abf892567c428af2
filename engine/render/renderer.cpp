#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/core/core_log.h"
#include "engine/render/font_cache.h"
#include "engine/render/variant_cache.h"
#include "engine/render/window_pixels.h"
#include "engine/render/world_pass.h"
#include "engine/ui/canvas_pass.h"
#include "engine/util/heap.h"

namespace gf {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kMaxBakesPerFrame = 48;
// Pixels of exact copies made in one frame when they could wait (about a full screen's worth).
constexpr int kMaxBakePixelsPerFrame = 1 << 20;
constexpr int kMaxSettlePasses = 5;
// Drawn frames in a row the same way before a small or translucent picture, or one whose copy needs a
// rasterisation, gets an exact copy.
constexpr uint32_t kPassingSettleFrames = 5;  // within kMaxSettlePasses of a still frame
constexpr int kSmallCopyPixels = 32 * 32;
// Changes smaller than this share of the screen, long after the last input, are ambient (embers, water, a shine).
constexpr float kSmallChangeShare = 0.2f;

std::atomic<uint32_t> g_generation{0};

uint32_t Pack(const Color& c) {
    return (uint32_t{c.R8()} << 24) | (uint32_t{c.G8()} << 16) | (uint32_t{c.B8()} << 8) | c.A8();
}

void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    CoreLog(CoreLogLevel::Error, message);
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

// True when the renderer's GL is Mesa's processor emulation rather than a graphics card.
bool GpuIsEmulated(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

int SoftwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == "software") return i;
    }
    return -1;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Shutdown(); }

const Renderer::Stats& Renderer::stats() const {
    if (m_pictures) m_stats.rasterisations = m_pictures->RasterisationCount();
    if (m_pictures) m_stats.rastersFromDisk = m_pictures->DiskHits();
    if (m_pictures) m_stats.pictureBytes = m_pictures->Bytes();
    if (m_variants) m_stats.exactCopyBytes = m_variants->Bytes();
    if (m_texts) m_stats.textBytes = m_texts->Bytes();
    if (m_texts) m_stats.textRenders = m_texts->RenderCount();
    return m_stats;
}

bool Renderer::Init(const Options& options, std::string* error) {
    Shutdown();
    m_options = options;
    if (m_options.logicalWidth <= 0 || m_options.logicalHeight <= 0 || m_options.logicalWidth > 8192 || m_options.logicalHeight > 8192) {
        Fail(error, "Renderer: logical size " + std::to_string(options.logicalWidth) + "x" + std::to_string(options.logicalHeight) +
                        " is not usable");
        return false;
    }
    if (TTF_Init() != 0) {
        Fail(error, std::string("Renderer: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    m_ttf = true;
    const bool ok = m_options.headless ? InitHeadless(error) : InitWindowed(error);
    if (!ok) {
        Shutdown();
        return false;
    }
    m_generation = ++g_generation;
    m_direct = (m_options.headless || m_windowSurface) && m_options.softwareCompositing && m_surface &&
               m_surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(m_surface.get());
    m_sdlPending = false;
    m_fonts = std::make_unique<FontCache>();
    m_pictures = std::make_unique<PictureCache>(m_sdl.get(), m_options.rasterCacheDir);
    m_pictures->SetPixelMode(m_direct);
    m_texts = std::make_unique<TextCache>(m_sdl.get(), *m_fonts, m_direct);
    m_variants = std::make_unique<VariantCache>();
    m_worldPass = std::make_unique<WorldPass>();
    m_canvasPass = std::make_unique<CanvasPass>();
    m_clip = FullScreen();
    m_list.Reset();
    m_drawn.clear();
    m_lastDamage.clear();
    m_vertices.clear();
    m_batchTexture = nullptr;
    m_forceFull = true;
    m_presentPending = true;
    m_settling = false;
    m_unchangedFrames = 0;
    SDL_SetRenderDrawColor(m_sdl.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_sdl.get());
    UsingSdl();
    return true;
}

bool Renderer::InitHeadless(std::string* error) {
    // Only events are needed from the video subsystem, so the dummy driver is forced: it never needs a display.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Fail(error, std::string("Renderer: SDL video (dummy) could not start: ") + SDL_GetError());
            return false;
        }
        m_video = true;
    }
    return InitFrameSurface(error);
}

bool Renderer::InitFrameSurface(std::string* error) {
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, m_options.logicalWidth, m_options.logicalHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_surface) {
        Fail(error, std::string("Renderer: frame surface could not be made: ") + SDL_GetError());
        return false;
    }
    m_sdl.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_sdl) {
        Fail(error, std::string("Renderer: software renderer could not start: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Renderer::InitWindowed(std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Fail(error, std::string("Renderer: SDL video could not start: ") + SDL_GetError());
            return false;
        }
        m_video = true;
    }
    // The window is made once, with the flags the renderer it will carry needs: a window that lacks
    // them is thrown away and made again by SDL, which shows as a flash and costs a frame.
    const bool trySoftwareFirst = m_options.backend == Backend::Software;
    // Mapped only when its first frame is ready: the first thing a player sees is the scene, not a
    // blank window.
    Uint32 flags = WindowPixelFlags() | SDL_WINDOW_HIDDEN;
    m_windowShown = false;
    if (m_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!trySoftwareFirst) flags |= SDL_WINDOW_OPENGL;
    const int ww = m_options.windowWidth > 0 ? m_options.windowWidth : m_options.logicalWidth;
    const int wh = m_options.windowHeight > 0 ? m_options.windowHeight : m_options.logicalHeight;
    if (m_options.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool placed = m_options.windowX && m_options.windowY;
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int wx = placed ? *m_options.windowX : centred;
    const int wy = placed ? *m_options.windowY : centred;
    m_window.reset(SDL_CreateWindow(m_options.title.c_str(), wx, wy, ww, wh, flags));
    bool trySoftware = trySoftwareFirst;
    if (!m_window && (flags & SDL_WINDOW_OPENGL)) {
        // No GL on this video driver at all: the software renderer needs none.
        m_window.reset(SDL_CreateWindow(m_options.title.c_str(), wx, wy, ww, wh, flags & ~static_cast<Uint32>(SDL_WINDOW_OPENGL)));
        trySoftware = true;
    }
    if (!m_window) {
        Fail(error, std::string("Renderer: window could not be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window.get(), 90, 160);
    if (!trySoftware) {
        m_sdl.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
        if (m_sdl && m_options.backend == Backend::Auto && GpuIsEmulated(m_sdl.get())) {
            // A graphics card emulated on the processor (llvmpipe and the like) costs several
            // threads and tens of megabytes to do what SDL's own software renderer does cheaper.
            m_sdl.reset();
        }
    }
    if (!m_sdl) {
        // SDL would otherwise carry the window's pixels to an X11 window through a GL texture,
        // loading the very driver this path avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Drawn like a headless frame, then only what changed is scaled into the window's own
        // surface and shown: SDL's software renderer would scale and send the whole window each time.
        if (SDL_GetWindowSurface(m_window.get())) {
            if (!InitFrameSurface(error)) return false;
            m_windowSurface = true;
            m_chosenBackend = Backend::Software;
            return true;
        }
        m_sdl.reset(SDL_CreateRenderer(m_window.get(), SoftwareDriverIndex(), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!m_sdl) {
        Fail(error, std::string("Renderer: no renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    m_chosenBackend = (SDL_GetRendererInfo(m_sdl.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) ? Backend::Software : Backend::Gpu;
    m_frameTarget.reset(SDL_CreateTexture(m_sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_options.logicalWidth,
                                      m_options.logicalHeight));
    if (!m_frameTarget) {
        Fail(error, std::string("Renderer: frame texture could not be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(m_frameTarget.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(m_sdl.get(), m_frameTarget.get());
    return true;
}

void Renderer::Shutdown() {
    // Textures go before the renderer that made them.
    m_canvasPass.reset();
    m_worldPass.reset();
    m_variants.reset();
    m_texts.reset();
    m_pictures.reset();
    m_fonts.reset();
    m_frameTarget.reset();
    m_sdl.reset();  // before the window or the surface it draws into
    m_window.reset();
    m_surface.reset();
    m_windowSurface = false;
    m_presenter = WindowPresenter();
    if (m_ttf) TTF_Quit();
    m_ttf = false;
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_video = false;
    m_clipStack.clear();
}

// ---- frame ----

void Renderer::OnRender() {
    if (!Ready()) return;
    // Record the frame first: components draw into the list under the clip they would draw under.
    m_list.Reset();
    m_clipStack.clear();
    m_clip = FullScreen();
    m_recording = true;
    Engine* engine = Engine::Instance();
    if (engine) {
        const Scene* scene = &engine->world().ActiveScene();
        if (scene != m_lastScene) {
            m_lastScene = scene;
            m_trimAfterFrame = m_frame + 1;
            m_forceFull = true;  // so the frame the trim keeps to has drawn everything
            m_pictures->ForgetRasterised();
            // Behind a cover the old scene's copies and rasters go before the new scene's are made,
            // so the two are never held together. (Texts are kept: the list points at them.)
            if (m_options.coverDrawBudgetMicros > 0) {
                m_variants->Sweep(m_frame + 1, 0);
                m_pictures->Sweep(m_frame + 1, 0);
                ReturnFreeHeap();
            }
        }
        const Color background = m_worldPass->Collect(engine->world());
        Clear(background);
        m_worldPass->Draw(*this);
        m_canvasPass->Draw(*this, engine->world());
    } else {
        Clear(Color::Black());
    }
    m_recording = false;
    m_clipStack.clear();
    m_clip = FullScreen();

    Damage damage = m_forceFull ? Damage{true, {}} : m_list.DiffFrom(m_drawn, FullScreen());
    m_forceFull = false;
    // Still drifting by less than the nudge since the frame on screen: wait until it adds up, or
    // until it stops (then the frame it stopped at is drawn).
    const uint64_t signature = m_list.Signature();
    const bool drifting = signature != m_lastSignature;
    m_lastSignature = signature;
    if (m_options.nudgePixels > 0.0f && drifting && !damage.full && !damage.None() && !m_presentPending &&
        m_list.OnlyNudgedFrom(m_drawn, m_options.nudgePixels)) {
        ++m_stats.skippedFrames;
        ++m_smallChangeFrames;
        m_unchangedFrames = 0;  // it still moves: the loop keeps its pace
        return;
    }
    m_cover = CoverIndex();
    // Under a cover that stays, what was left undrawn last frame is drawn on; a new cover starts
    // from the first draw.
    if (m_underCoverPending && m_cover > 0) damage = Damage{true, {}};
    else m_coverResume = 0;
    m_underCoverPending = false;
    m_coverDeadline = std::chrono::steady_clock::now() + std::chrono::microseconds(m_options.coverDrawBudgetMicros);
    // What was drawn the slow way last time (still settling into exact copies) is drawn again.
    // A few passes are enough; what still will not settle (too large to copy) stays as drawn.
    // Copies put off to spread the work are always made.
    if (damage.None() && m_settling && (m_settlePasses < kMaxSettlePasses || m_bakesDeferred)) {
        damage.rects = m_lastDamage;
        ++m_settlePasses;
    } else if (!damage.None()) {
        m_settlePasses = 0;
    }
    // A resized window gets a new surface of its own, blank until the frame is carried into it.
    if (m_windowSurface && !m_presenter.Current(SDL_GetWindowSurface(m_window.get()))) m_presentPending = true;
    if (damage.None() && !m_presentPending) {
        ++m_stats.skippedFrames;
        ++m_unchangedFrames;
        return;
    }
    m_unchangedFrames = 0;
    if (!damage.full && damage.Area() < kSmallChangeShare * FullScreen().w * FullScreen().h) ++m_smallChangeFrames;
    else m_smallChangeFrames = 0;
    if (!damage.None()) {
        ++m_frame;
        ++m_stats.frames;
        m_bakesThisFrame = 0;
        m_bakedPixelsThisFrame = 0;
        m_bakesDeferred = false;
        m_settling = false;
        if (m_frameTarget) SDL_SetRenderTarget(m_sdl.get(), m_frameTarget.get());
        UsingSdl();
        const std::vector<Rect> passes = damage.full ? std::vector<Rect>{FullScreen()} : damage.rects;
        CountRepeats();
        for (const Rect& area : passes) {
            m_stats.drawnPixels += static_cast<uint64_t>(area.w * area.h);
            Replay(area);
        }
        m_repeats.clear();
        m_clipStack.clear();
        m_clip = FullScreen();
        SDL_RenderSetClipRect(m_sdl.get(), nullptr);
        m_lastDamage = passes;
        m_list.Snapshot(m_drawn);
    }
    Present(damage.rects, damage.full || m_presentPending);
    m_presentPending = false;
    Maintain();
}

size_t Renderer::CoverIndex() const {
    const std::vector<DrawCommand>& commands = m_list.Commands();
    if (m_options.coverDrawBudgetMicros <= 0) return 0;
    for (size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::Solid && c.color.A8() == 0xff && c.quad.IsAxisAligned() &&
            RectInside(FullScreen(), c.bounds))
            return i;
    }
    return 0;
}

void Renderer::Replay(const Rect& area) {
    m_clipStack.clear();
    m_clip = area;
    ApplyClip();
    const std::vector<DrawCommand>& commands = m_list.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        // Hidden under the cover, a draw only makes its pictures ready: each is drawn once, from where
        // the last frame stopped, while the frame's budget lasts (at least one a frame). Clips are
        // always kept, so the pushes and pops still pair up.
        if (i < m_cover && c.kind != DrawCommand::Kind::PushClip && c.kind != DrawCommand::Kind::PopClip) {
            if (i < m_coverResume) continue;
            if (m_underCoverPending || (i > m_coverResume && std::chrono::steady_clock::now() >= m_coverDeadline)) {
                if (!m_underCoverPending) m_coverResume = i;
                m_underCoverPending = true;
                continue;
            }
        }
        switch (c.kind) {
            case DrawCommand::Kind::Clear:
                // Not under a background that covers the whole pass anyway.
                if (i + 1 < commands.size() && RectInside(area, commands[i + 1].opaque)) break;
                ExecClear(c.color);
                break;
            case DrawCommand::Kind::Picture: ExecPicture(c.picture, c.quad, c.uv, c.color); break;
            case DrawCommand::Kind::PictureTriangles:
                ExecPictureTriangles(c.picture, m_list.Vertices(c), static_cast<int>(c.vertexCount), c.color, c.extra);
                break;
            case DrawCommand::Kind::Solid: ExecSolid(c.quad, c.color); break;
            case DrawCommand::Kind::SolidHole: ExecSolidWithHole(c.quad, c.extra, c.value, c.color); break;
            case DrawCommand::Kind::SolidTriangles:
                ExecSolidTriangles(m_list.Vertices(c), static_cast<int>(c.vertexCount), c.color);
                break;
            case DrawCommand::Kind::Text:
                if (c.text) ExecText(*c.text, c.quad, c.value);
                break;
            case DrawCommand::Kind::PushClip: ExecPushClip(c.bounds); break;
            case DrawCommand::Kind::PopClip: ExecPopClip(); break;
        }
    }
    FlushBatch();
}

void Renderer::Invalidate() { m_forceFull = true; }

void Renderer::Immediate() {
    // Drawn straight into the frame by a tool or a test: the frame on screen is no longer the one
    // recorded, so the next one is drawn whole.
    m_forceFull = true;
    m_presentPending = true;
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl.get(), m_frameTarget.get());
}

Rect Renderer::FullScreen() const {
    return {0, 0, static_cast<float>(m_options.logicalWidth), static_cast<float>(m_options.logicalHeight)};
}

// ---- recording ----

void Renderer::Record(DrawCommand& cmd, const Rect& bounds) {
    cmd.bounds = Intersect(bounds, m_clip);
    m_list.Seal(cmd, m_clip);
}

Rect Renderer::Cover(const Quad& q, const UvRect& uv, const UvRect& opaque) const {
    if (!q.IsAxisAligned()) return {};
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const float u0 = std::fmax(opaque.u0, uv.u0), u1 = std::fmin(opaque.u1, uv.u1);
    const float v0 = std::fmax(opaque.v0, uv.v0), v1 = std::fmin(opaque.v1, uv.v1);
    if (du <= 0 || dv <= 0 || u1 <= u0 || v1 <= v0) return {};
    const float sx = (q.p[1].x - q.p[0].x) / du, sy = (q.p[3].y - q.p[0].y) / dv;
    const float xa = q.p[0].x + (u0 - uv.u0) * sx, xb = q.p[0].x + (u1 - uv.u0) * sx;
    const float ya = q.p[0].y + (v0 - uv.v0) * sy, yb = q.p[0].y + (v1 - uv.v0) * sy;
    // A pixel in: edge pixels are blended with what is under them.
    const float x0 = std::ceil(std::fmin(xa, xb)) + 1, x1 = std::floor(std::fmax(xa, xb)) - 1;
    const float y0 = std::ceil(std::fmin(ya, yb)) + 1, y1 = std::floor(std::fmax(ya, yb)) - 1;
    if (x1 <= x0 || y1 <= y0) return {};
    return Intersect({x0, y0, x1 - x0, y1 - y0}, m_clip);
}

void Renderer::Clear(const Color& color) {
    if (!Ready() || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecClear(color);
        return;
    }
    DrawCommand& c = m_list.Add(DrawCommand::Kind::Clear);
    c.color = color;
    Record(c, m_clip);
}

void Renderer::DrawPicture(PictureId id, const Quad& quad, const UvRect& uv, const Color& tint) {
    if (!Ready() || !m_pictures->Valid(id) || tint.a <= 0.0f || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecPicture(id, quad, uv, tint);
        return;
    }
    const Rect b = quad.Bounds();
    if (!Visible(b)) return;
    DrawCommand& c = m_list.Add(DrawCommand::Kind::Picture);
    c.picture = id;
    c.quad = quad;
    c.uv = uv;
    c.color = tint;
    Record(c, b);
    if (tint.A8() == 0xff) c.opaque = Cover(quad, uv, m_pictures->OpaqueArea(id));
}

void Renderer::DrawPictureTriangles(PictureId id, const DrawVertex* vertices, int count, const Color& tint, Vec2 pictureSize) {
    if (!Ready() || !m_pictures->Valid(id) || count < 3 || tint.a <= 0.0f || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecPictureTriangles(id, vertices, count, tint, pictureSize);
        return;
    }
    DrawCommand& c = m_list.Add(DrawCommand::Kind::PictureTriangles);
    c.picture = id;
    c.color = tint;
    c.extra = pictureSize;
    c.firstVertex = m_list.AddVertices(vertices, count);
    c.vertexCount = static_cast<uint32_t>(count);
    m_list.Seal(c, m_clip);  // bounds from the vertices
}

void Renderer::DrawSolid(const Quad& quad, const Color& color) {
    if (!Ready() || color.a <= 0.0f || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecSolid(quad, color);
        return;
    }
    const Rect b = quad.Bounds();
    if (!Visible(b)) return;
    DrawCommand& c = m_list.Add(DrawCommand::Kind::Solid);
    c.quad = quad;
    c.color = color;
    Record(c, b);
    if (color.A8() == 0xff) c.opaque = Cover(quad, {}, {});
}

void Renderer::DrawSolidWithHole(const Quad& quad, Vec2 centre, float radius, const Color& color) {
    if (!Ready() || color.a <= 0.0f || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecSolidWithHole(quad, centre, radius, color);
        return;
    }
    const Rect b = quad.Bounds();
    if (!Visible(b)) return;
    DrawCommand& c = m_list.Add(DrawCommand::Kind::SolidHole);
    c.quad = quad;
    c.extra = centre;
    c.value = radius;
    c.color = color;
    Record(c, b);
}

void Renderer::DrawSolidTriangles(const DrawVertex* vertices, int count, const Color& color) {
    if (!Ready() || count < 3 || color.a <= 0.0f || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecSolidTriangles(vertices, count, color);
        return;
    }
    DrawCommand& c = m_list.Add(DrawCommand::Kind::SolidTriangles);
    c.color = color;
    c.firstVertex = m_list.AddVertices(vertices, count);
    c.vertexCount = static_cast<uint32_t>(count);
    m_list.Seal(c, m_clip);
}

void Renderer::DrawText(const TextTexture& text, const Quad& quad, float alpha) {
    if (!Ready() || !text.texture || alpha <= 0.0f || ClipIsEmpty()) return;
    if (!m_recording) {
        Immediate();
        ExecText(text, quad, alpha);
        return;
    }
    const Rect b = quad.Bounds();
    if (!Visible(b)) return;
    DrawCommand& c = m_list.Add(DrawCommand::Kind::Text);
    c.text = &text;
    c.quad = quad;
    c.value = alpha;
    Record(c, b);
}

void Renderer::PushClip(const Rect& screenRect) {
    if (!m_recording) {
        Immediate();
        ExecPushClip(screenRect);
        return;
    }
    m_clipStack.push_back(m_clip);
    const float x0 = std::floor(screenRect.x), y0 = std::floor(screenRect.y);
    const float x1 = std::ceil(screenRect.x + screenRect.w), y1 = std::ceil(screenRect.y + screenRect.h);
    m_clip = Intersect(m_clip, {x0, y0, x1 - x0, y1 - y0});
    DrawCommand& c = m_list.Add(DrawCommand::Kind::PushClip);
    c.quad = Quad::FromRect(screenRect);
    m_list.Seal(c, m_clip);
    c.bounds = screenRect;  // replayed as the clip it pushes, drawn nowhere itself
}

void Renderer::PopClip() {
    if (!m_recording) {
        ExecPopClip();
        return;
    }
    if (m_clipStack.empty()) return;
    m_clip = m_clipStack.back();
    m_clipStack.pop_back();
    DrawCommand& c = m_list.Add(DrawCommand::Kind::PopClip);
    m_list.Seal(c, m_clip);
}

void Renderer::ShowWindow() {
    if (!m_window || m_windowShown) return;
    m_windowShown = true;
    SDL_ShowWindow(m_window.get());
}

void Renderer::Present(const std::vector<Rect>& damage, bool whole) {
    ++m_stats.presents;
    if (m_window && !m_windowShown) {
        ShowWindow();
        whole = true;
    }
    if (m_windowSurface) {
        UsingPixels();
        // Asked for again each time: SDL makes a new one when the window's size changed.
        SDL_Surface* window = SDL_GetWindowSurface(m_window.get());
        const std::vector<WindowPresenter::Area> areas = m_presenter.Carry(m_surface.get(), window, damage, whole);
        if (areas.empty()) return;
        std::vector<SDL_Rect> rects;
        rects.reserve(areas.size());
        for (const WindowPresenter::Area& a : areas) {
            rects.push_back({a.x, a.y, a.w, a.h});
            m_stats.presentedPixels += static_cast<uint64_t>(a.w) * static_cast<uint64_t>(a.h);
        }
        SDL_UpdateWindowSurfaceRects(m_window.get(), rects.data(), static_cast<int>(rects.size()));
        return;
    }
    if (m_frameTarget) {
        SDL_SetRenderTarget(m_sdl.get(), nullptr);
        SDL_SetRenderDrawColor(m_sdl.get(), 0, 0, 0, 255);
        SDL_RenderClear(m_sdl.get());
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m_sdl.get(), &ow, &oh);
        const float lw = static_cast<float>(m_options.logicalWidth), lh = static_cast<float>(m_options.logicalHeight);
        const float scale = std::min(static_cast<float>(ow) / lw, static_cast<float>(oh) / lh);
        SDL_FRect dst{(static_cast<float>(ow) - lw * scale) * 0.5f, (static_cast<float>(oh) - lh * scale) * 0.5f, lw * scale, lh * scale};
        SDL_RenderCopyF(m_sdl.get(), m_frameTarget.get(), nullptr, &dst);
    }
    SDL_RenderPresent(m_sdl.get());
    m_sdlPending = false;
}

void Renderer::Maintain() {
    // A new scene keeps what its first frame drew and lets the old scene's pictures go at once.
    if (m_trimAfterFrame && m_frame >= m_trimAfterFrame) {
        m_trimAfterFrame = 0;
        // Only what this frame drew: the frame before was still the old scene's. (Texts are marked
        // while the frame is recorded, a frame number earlier than what the drawing marks.)
        m_variants->Sweep(m_frame, 0);
        m_texts->Sweep(m_frame, 1);
        m_pictures->Sweep(m_frame, 0);
        ReturnFreeHeap();
        return;
    }
    if (m_frame % 30 != 0) return;
    m_variants->Sweep(m_frame);
    m_texts->Sweep(m_frame);
    m_pictures->Sweep(m_frame);
}

void Renderer::ExecClear(const Color& color) {
    FlushBatch();
    if (ClipIsEmpty()) return;
    if (m_direct) {
        UsingPixels();
        const SoftwareBlitter::Clip c = ClipPixels();
        SoftwareBlitter::FillOver(FramePixels(), c, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0, 0xFF000000u | (Pack(color) >> 8));
        return;
    }
    UsingSdl();
    SDL_SetRenderDrawBlendMode(m_sdl.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl.get(), color.R8(), color.G8(), color.B8(), 255);
    SDL_RenderFillRect(m_sdl.get(), nullptr);
}

void Renderer::UsingPixels() {
    FlushBatch();
    if (!m_sdlPending) return;
    SDL_RenderFlush(m_sdl.get());
    m_sdlPending = false;
}

SoftwareBlitter::Target Renderer::FramePixels() const {
    return {static_cast<uint32_t*>(m_surface->pixels), m_surface->pitch / 4, m_surface->w, m_surface->h};
}

SoftwareBlitter::Clip Renderer::ClipPixels() const {
    return {Round(m_clip.x), Round(m_clip.y), Round(m_clip.x + m_clip.w), Round(m_clip.y + m_clip.h)};
}

// ---- screenshots and windows ----

bool Renderer::ReadPixels(std::vector<uint32_t>& argb) {
    if (!Ready()) return false;
    UsingPixels();
    argb.assign(static_cast<size_t>(m_options.logicalWidth) * static_cast<size_t>(m_options.logicalHeight), 0);
    SDL_Texture* previous = SDL_GetRenderTarget(m_sdl.get());
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl.get(), m_frameTarget.get());
    const int rc = SDL_RenderReadPixels(m_sdl.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), m_options.logicalWidth * 4);
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl.get(), previous);
    return rc == 0;
}

uint32_t Renderer::ReadPixel(int x, int y) {
    if (!Ready() || x < 0 || y < 0 || x >= m_options.logicalWidth || y >= m_options.logicalHeight) return 0;
    UsingPixels();
    uint32_t pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_Texture* previous = SDL_GetRenderTarget(m_sdl.get());
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl.get(), m_frameTarget.get());
    SDL_RenderReadPixels(m_sdl.get(), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl.get(), previous);
    return pixel;
}

void Renderer::EmptyDiskCache() {
    if (m_pictures) m_pictures->EmptyDiskCache();
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<uint32_t> pixels;
    if (!ReadPixels(pixels)) {
        Fail(error, "Screenshot '" + path + "' not written: the frame could not be read");
        return false;
    }
    const SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), m_options.logicalWidth, m_options.logicalHeight, 32,
                                                          m_options.logicalWidth * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        Fail(error, "Screenshot '" + path + "' not written: " + SDL_GetError());
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".tmp";
    const bool saved = IMG_SavePNG(s.get(), tmp.c_str()) == 0;
    if (!saved) {
        std::filesystem::remove(tmp, ec);
        Fail(error, "Screenshot '" + path + "' not written: " + IMG_GetError());
        return false;
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Fail(error, "Screenshot '" + path + "' not written: " + ec.message());
        return false;
    }
    return true;
}

Vec2 Renderer::WindowToLogical(float x, float y) const {
    if (!m_window) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    const float lw = static_cast<float>(m_options.logicalWidth), lh = static_cast<float>(m_options.logicalHeight);
    const float fw = static_cast<float>(ww), fh = static_cast<float>(wh);
    const float scale = std::min(fw / lw, fh / lh);
    const float ox = (fw - lw * scale) * 0.5f, oy = (fh - lh * scale) * 0.5f;
    return {(x - ox) / scale, (y - oy) / scale};
}

void Renderer::ToggleFullscreen() {
    if (!m_window) return;
    SDL_SetWindowFullscreen(m_window.get(), Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Renderer::Fullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Renderer::OnWindowResized() {
    // The letterbox is worked out at every present; a lost frame texture (some drivers drop render
    // targets on resize) is made again.
    if (!m_window || !m_sdl) return;
    m_presentPending = true;
    if (m_windowSurface) return;  // the presenter follows the window's surface by itself
    int w = 0;
    if (m_frameTarget && SDL_QueryTexture(m_frameTarget.get(), nullptr, nullptr, &w, nullptr) == 0) return;
    m_forceFull = true;
    (void)m_frameTarget.release();  // a lost texture is not ours to free any more
    m_frameTarget.reset(SDL_CreateTexture(m_sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_options.logicalWidth,
                                      m_options.logicalHeight));
    if (m_frameTarget) SDL_SetTextureScaleMode(m_frameTarget.get(), SDL_ScaleModeLinear);
}

// ---- pictures and texts ----

PictureId Renderer::FindPicture(std::string_view path) { return m_pictures ? m_pictures->Find(path, true) : kNoPicture; }

bool Renderer::HasPicture(std::string_view path) { return m_pictures && m_pictures->Find(path, false) != kNoPicture; }

Vec2 Renderer::PictureSize(PictureId id) const { return m_pictures ? m_pictures->NaturalSize(id) : Vec2{}; }

std::shared_ptr<TextTexture> Renderer::GetText(const TextRequest& request) {
    if (!m_texts) return nullptr;
    return m_texts->Get(request, m_frame);
}

Vec2 Renderer::MeasureText(const TextRequest& request) { return m_texts ? m_texts->Measure(request) : Vec2{}; }

// ---- clipping ----

void Renderer::ExecPushClip(const Rect& screenRect) {
    FlushBatch();
    m_clipStack.push_back(m_clip);
    // Whole pixels, rounded outwards, so a clip that sits between pixels never loses a row.
    const float x0 = std::floor(screenRect.x), y0 = std::floor(screenRect.y);
    const float x1 = std::ceil(screenRect.x + screenRect.w), y1 = std::ceil(screenRect.y + screenRect.h);
    m_clip = Intersect(m_clip, {x0, y0, x1 - x0, y1 - y0});
    ApplyClip();
}

void Renderer::ExecPopClip() {
    FlushBatch();
    if (m_clipStack.empty()) return;
    m_clip = m_clipStack.back();
    m_clipStack.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!m_sdl) return;
    if (m_clip == FullScreen()) {
        SDL_RenderSetClipRect(m_sdl.get(), nullptr);
        return;
    }
    const SDL_Rect r{Round(m_clip.x), Round(m_clip.y), std::max(0, Round(m_clip.w)), std::max(0, Round(m_clip.h))};
    SDL_RenderSetClipRect(m_sdl.get(), &r);
}

bool Renderer::Visible(const Rect& b) const {
    if (ClipIsEmpty()) return false;
    return b.x < m_clip.x + m_clip.w && b.x + b.w > m_clip.x && b.y < m_clip.y + m_clip.h && b.y + b.h > m_clip.y;
}

// ---- exact copies ----

const VariantCache::Entry* Renderer::Exact(const VariantKey& key, SDL_Surface* source, bool now) {
    if (const VariantCache::Entry* e = m_variants->Find(key, m_frame)) return e;
    // A copy at a new size costs a rasterisation. Small and translucent pictures at a new size are
    // mostly particles and shrinking fades, which change again within a few frames: they wait
    // longer to count as still.
    // So do pictures whose copy would need a rasterisation: a popup bouncing in holds a size for
    // a frame or two at the top of its bounce.
    const uint32_t run = m_variants->Want(key, m_frame);
    const int pixels = key.w * key.h;
    if (!now) {
        if (run < 2) return nullptr;
        if (run < kPassingSettleFrames && key.kind == VariantKey::Picture) {
            const auto id = static_cast<PictureId>(key.source);
            const bool passing = ((key.tint & 0xff) != 0xff || pixels <= kSmallCopyPixels) ? !m_pictures->ExactSourceAtHand(id, key.w, key.h)
                                                                                             : m_pictures->ExactNeedsRasterising(id, key.w, key.h);
            if (passing) return nullptr;
        }
        // Copies that can wait are spread over frames: a popup settling makes a dozen large ones.
        if (m_bakedPixelsThisFrame > 0 && m_bakedPixelsThisFrame + pixels > kMaxBakePixelsPerFrame) {
            m_bakesDeferred = true;
            return nullptr;
        }
    }
    if (m_bakesThisFrame >= kMaxBakesPerFrame) return nullptr;
    m_bakedPixelsThisFrame += pixels;
    const SurfacePtr surface = Bake(key, source);
    if (!surface) return nullptr;
    VariantCache::Entry entry;
    entry.w = surface->w;
    entry.h = surface->h;
    if (m_direct) {
        entry.opaque = SoftwareBlitter::Premultiply(surface.get(), entry.pixels);
    } else {
        entry.texture = PictureCache::TextureFromSurface(m_sdl.get(), surface.get());
        entry.opaque = entry.texture && SoftwareBlitter::IsOpaque(surface.get());
    }
    if (!m_direct && !entry.texture) return nullptr;
    return m_variants->Insert(key, std::move(entry), m_frame);
}

SurfacePtr Renderer::Bake(const VariantKey& key, SDL_Surface* source) {
    ++m_bakesThisFrame;
    ++m_stats.bakes;
    SurfacePtr s;
    switch (key.kind) {
        case VariantKey::Picture: s = m_pictures->MakeExactSurface(static_cast<PictureId>(key.source), key.w, key.h); break;
        case VariantKey::Text:
            if (source && source->w == key.w && source->h == key.h) s.reset(SDL_DuplicateSurface(source));
            break;
        case VariantKey::Solid:
            s.reset(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (s) SDL_FillRect(s.get(), nullptr, (key.tint << 24) | (key.tint >> 8));
            return s;
        case VariantKey::Hole: {
            // The colour everywhere but inside the circle that touches the square's edges; the edge
            // pixel is covered in proportion to how far it lies past the radius.
            s.reset(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!s) return nullptr;
            const float r = static_cast<float>(key.w) * 0.5f;
            const uint32_t rgb = key.tint >> 8;
            const float alpha = static_cast<float>(key.tint & 0xff);
            for (int y = 0; y < key.h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < key.w; ++x) {
                    const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    const float cover = std::clamp(d - r + 0.5f, 0.0f, 1.0f);
                    row[x] = (static_cast<uint32_t>(std::lround(alpha * cover)) << 24) | rgb;
                }
            }
            return s;
        }
        default: break;
    }
    if (s && (key.tint != kWhite || key.flip)) SoftwareBlitter::Modulate(s.get(), key.tint, key.flip & 1, key.flip & 2);
    return s;
}


}  // namespace gf
