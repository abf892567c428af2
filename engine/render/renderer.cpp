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
#include "engine/render/world_pass.h"
#include "engine/ui/canvas_pass.h"

namespace gf {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kMaxBakesPerFrame = 48;
constexpr int kMaxExactSide = 4096;

std::atomic<uint32_t> g_generation{0};

uint32_t Pack(const Color& c) {
    return (uint32_t{c.R8()} << 24) | (uint32_t{c.G8()} << 16) | (uint32_t{c.B8()} << 8) | c.A8();
}

SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    CoreLog(CoreLogLevel::Error, message);
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Shutdown(); }

const Renderer::Stats& Renderer::stats() const {
    if (m_pictures) m_stats.rasterisations = m_pictures->RasterisationCount();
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
    m_direct = m_options.headless && m_options.softwareCompositing && m_surface &&
               m_surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(m_surface);
    m_sdlPending = false;
    m_fonts = std::make_unique<FontCache>();
    m_pictures = std::make_unique<PictureCache>(m_sdl);
    m_texts = std::make_unique<TextCache>(m_sdl, *m_fonts, m_direct);
    m_variants = std::make_unique<VariantCache>();
    m_worldPass = std::make_unique<WorldPass>();
    m_canvasPass = std::make_unique<CanvasPass>();
    m_clip = {0, 0, static_cast<float>(m_options.logicalWidth), static_cast<float>(m_options.logicalHeight)};
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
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
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_options.logicalWidth, m_options.logicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        Fail(error, std::string("Renderer: frame surface could not be made: ") + SDL_GetError());
        return false;
    }
    m_sdl = SDL_CreateSoftwareRenderer(m_surface);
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
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    const int ww = m_options.windowWidth > 0 ? m_options.windowWidth : m_options.logicalWidth;
    const int wh = m_options.windowHeight > 0 ? m_options.windowHeight : m_options.logicalHeight;
    if (m_options.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool placed = m_options.windowX && m_options.windowY;
    m_window = SDL_CreateWindow(m_options.title.c_str(), placed ? *m_options.windowX : SDL_WINDOWPOS_CENTERED,
                                placed ? *m_options.windowY : SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!m_window) {
        Fail(error, std::string("Renderer: window could not be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 90, 160);
    m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!m_sdl) m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m_sdl) {
        Fail(error, std::string("Renderer: no renderer for the window: ") + SDL_GetError());
        return false;
    }
    m_frameTarget = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_options.logicalWidth,
                                      m_options.logicalHeight);
    if (!m_frameTarget) {
        Fail(error, std::string("Renderer: frame texture could not be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(m_frameTarget, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(m_sdl, m_frameTarget);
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
    if (m_frameTarget) SDL_DestroyTexture(m_frameTarget);
    m_frameTarget = nullptr;
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    m_sdl = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (m_ttf) TTF_Quit();
    m_ttf = false;
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_video = false;
    m_clipStack.clear();
}

// ---- frame ----

void Renderer::OnRender() {
    if (!Ready()) return;
    ++m_frame;
    ++m_stats.frames;
    m_bakesThisFrame = 0;
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl, m_frameTarget);
    UsingSdl();
    m_clipStack.clear();
    m_clip = {0, 0, static_cast<float>(m_options.logicalWidth), static_cast<float>(m_options.logicalHeight)};
    SDL_RenderSetClipRect(m_sdl, nullptr);

    Engine* engine = Engine::Instance();
    if (engine) {
        const Color background = m_worldPass->Collect(engine->world());
        Clear(background);
        m_worldPass->Draw(*this);
        m_canvasPass->Draw(*this, engine->world());
    } else {
        Clear(Color::Black());
    }
    m_clipStack.clear();
    SDL_RenderSetClipRect(m_sdl, nullptr);
    Present();
    Maintain();
}

void Renderer::Present() {
    if (m_frameTarget) {
        SDL_SetRenderTarget(m_sdl, nullptr);
        SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
        SDL_RenderClear(m_sdl);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m_sdl, &ow, &oh);
        const float scale = std::min(ow / static_cast<float>(m_options.logicalWidth), oh / static_cast<float>(m_options.logicalHeight));
        SDL_FRect dst{(ow - m_options.logicalWidth * scale) * 0.5f, (oh - m_options.logicalHeight * scale) * 0.5f,
                      m_options.logicalWidth * scale, m_options.logicalHeight * scale};
        SDL_RenderCopyF(m_sdl, m_frameTarget, nullptr, &dst);
    }
    SDL_RenderPresent(m_sdl);
    m_sdlPending = false;
}

void Renderer::Maintain() {
    if (m_frame % 30 != 0) return;
    m_variants->Sweep(m_frame);
    m_texts->Sweep(m_frame);
    m_pictures->Sweep(m_frame);
}

void Renderer::Clear(const Color& color) {
    if (ClipIsEmpty()) return;
    if (m_direct) {
        UsingPixels();
        const SoftwareBlitter::Clip c = ClipPixels();
        SoftwareBlitter::FillOver(FramePixels(), c, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0, 0xFF000000u | (Pack(color) >> 8));
        return;
    }
    UsingSdl();
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, color.R8(), color.G8(), color.B8(), 255);
    SDL_RenderFillRect(m_sdl, nullptr);
}

void Renderer::UsingPixels() {
    if (!m_sdlPending) return;
    SDL_RenderFlush(m_sdl);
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
    argb.assign(static_cast<size_t>(m_options.logicalWidth) * m_options.logicalHeight, 0);
    SDL_Texture* previous = SDL_GetRenderTarget(m_sdl);
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl, m_frameTarget);
    const int rc = SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), m_options.logicalWidth * 4);
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl, previous);
    return rc == 0;
}

uint32_t Renderer::ReadPixel(int x, int y) {
    if (!Ready() || x < 0 || y < 0 || x >= m_options.logicalWidth || y >= m_options.logicalHeight) return 0;
    UsingPixels();
    uint32_t pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_Texture* previous = SDL_GetRenderTarget(m_sdl);
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl, m_frameTarget);
    SDL_RenderReadPixels(m_sdl, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    if (m_frameTarget) SDL_SetRenderTarget(m_sdl, previous);
    return pixel;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<uint32_t> pixels;
    if (!ReadPixels(pixels)) {
        Fail(error, "Screenshot '" + path + "' not written: the frame could not be read");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), m_options.logicalWidth, m_options.logicalHeight, 32,
                                                        m_options.logicalWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Fail(error, "Screenshot '" + path + "' not written: " + SDL_GetError());
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".tmp";
    const bool saved = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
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
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    const float lw = static_cast<float>(m_options.logicalWidth), lh = static_cast<float>(m_options.logicalHeight);
    const float scale = std::min(ww / lw, wh / lh);
    const float ox = (ww - lw * scale) * 0.5f, oy = (wh - lh * scale) * 0.5f;
    return {(x - ox) / scale, (y - oy) / scale};
}

void Renderer::ToggleFullscreen() {
    if (!m_window) return;
    SDL_SetWindowFullscreen(m_window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Renderer::Fullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Renderer::OnWindowResized() {
    // The letterbox is worked out at every present; a lost frame texture (some drivers drop render
    // targets on resize) is made again.
    if (!m_window || !m_sdl) return;
    int w = 0;
    if (m_frameTarget && SDL_QueryTexture(m_frameTarget, nullptr, nullptr, &w, nullptr) == 0) return;
    m_frameTarget = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_options.logicalWidth,
                                      m_options.logicalHeight);
    if (m_frameTarget) SDL_SetTextureScaleMode(m_frameTarget, SDL_ScaleModeLinear);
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

void Renderer::PushClip(const Rect& screenRect) {
    m_clipStack.push_back(m_clip);
    // Whole pixels, rounded outwards, so a clip that sits between pixels never loses a row.
    const float x0 = std::floor(screenRect.x), y0 = std::floor(screenRect.y);
    const float x1 = std::ceil(screenRect.x + screenRect.w), y1 = std::ceil(screenRect.y + screenRect.h);
    m_clip = Intersect(m_clip, {x0, y0, x1 - x0, y1 - y0});
    ApplyClip();
}

void Renderer::PopClip() {
    if (m_clipStack.empty()) return;
    m_clip = m_clipStack.back();
    m_clipStack.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!m_sdl) return;
    if (m_clipStack.empty()) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    const SDL_Rect r{Round(m_clip.x), Round(m_clip.y), std::max(0, Round(m_clip.w)), std::max(0, Round(m_clip.h))};
    SDL_RenderSetClipRect(m_sdl, &r);
}

bool Renderer::Visible(const Rect& b) const {
    if (ClipIsEmpty()) return false;
    return b.x < m_clip.x + m_clip.w && b.x + b.w > m_clip.x && b.y < m_clip.y + m_clip.h && b.y + b.h > m_clip.y;
}

// ---- exact copies ----

const VariantCache::Entry* Renderer::Exact(const VariantKey& key, SDL_Surface* source, bool now) {
    if (const VariantCache::Entry* e = m_variants->Find(key, m_frame)) return e;
    if ((!m_variants->Settled(key, m_frame) && !now) || m_bakesThisFrame >= kMaxBakesPerFrame) return nullptr;
    SDL_Surface* surface = Bake(key, source);
    if (!surface) return nullptr;
    VariantCache::Entry entry;
    entry.w = surface->w;
    entry.h = surface->h;
    if (m_direct) {
        entry.opaque = SoftwareBlitter::Premultiply(surface, entry.pixels);
    } else {
        entry.texture = PictureCache::TextureFromSurface(m_sdl, surface);
        entry.opaque = entry.texture && SoftwareBlitter::IsOpaque(surface);
    }
    SDL_FreeSurface(surface);
    if (!m_direct && !entry.texture) return nullptr;
    return m_variants->Insert(key, std::move(entry), m_frame);
}

SDL_Surface* Renderer::Bake(const VariantKey& key, SDL_Surface* source) {
    ++m_bakesThisFrame;
    ++m_stats.bakes;
    SDL_Surface* s = nullptr;
    switch (key.kind) {
        case VariantKey::Picture: s = m_pictures->MakeExactSurface(static_cast<PictureId>(key.source), key.w, key.h); break;
        case VariantKey::Text:
            if (source && source->w == key.w && source->h == key.h) s = SDL_DuplicateSurface(source);
            break;
        case VariantKey::Solid:
            s = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (s) SDL_FillRect(s, nullptr, (key.tint << 24) | (key.tint >> 8));
            return s;
        case VariantKey::Hole: {
            // The colour everywhere but inside the circle that touches the square's edges; the edge
            // pixel is covered in proportion to how far it lies past the radius.
            s = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s) return nullptr;
            const float r = key.w * 0.5f;
            const uint32_t rgb = key.tint >> 8, alpha = key.tint & 0xff;
            for (int y = 0; y < key.h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < key.w; ++x) {
                    const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r));
                    const float cover = std::clamp(d - r + 0.5f, 0.0f, 1.0f);
                    row[x] = (static_cast<uint32_t>(std::lround(alpha * cover)) << 24) | rgb;
                }
            }
            return s;
        }
        default: break;
    }
    if (s && (key.tint != kWhite || key.flip)) SoftwareBlitter::Modulate(s, key.tint, key.flip & 1, key.flip & 2);
    return s;
}

// ---- drawing ----

void Renderer::DrawPicture(PictureId id, const Quad& q, const UvRect& uv, const Color& tint) {
    if (!Ready() || !m_pictures->Valid(id) || tint.a <= 0.0f) return;
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    if (du <= 0 || dv <= 0) return;
    if (!Visible(q.Bounds())) return;
    const uint32_t tint8 = Pack(tint);
    if ((tint8 & 0xff) == 0) return;

    if (!q.IsAxisAligned()) {
        const Vec2 full{q.TopEdge() / du, q.LeftEdge() / dv};
        const DrawVertex v[6] = {{q.p[0], {uv.u0, uv.v0}}, {q.p[1], {uv.u1, uv.v0}}, {q.p[2], {uv.u1, uv.v1}},
                                 {q.p[0], {uv.u0, uv.v0}}, {q.p[2], {uv.u1, uv.v1}}, {q.p[3], {uv.u0, uv.v1}}};
        DrawPictureTriangles(id, v, 6, tint, full);
        return;
    }
    ++m_stats.draws;
    // Screen pixels per picture fraction; negative when mirrored.
    const float sx = (q.p[1].x - q.p[0].x) / du;
    const float sy = (q.p[3].y - q.p[0].y) / dv;
    const int fw = Round(std::fabs(sx)), fh = Round(std::fabs(sy));
    if (fw <= 0 || fh <= 0) return;
    const uint8_t flip = (sx < 0 ? 1 : 0) | (sy < 0 ? 2 : 0);

    if (fw <= kMaxExactSide && fh <= kMaxExactSide) {
        const VariantKey key{VariantKey::Picture, flip, static_cast<uint16_t>(fw), static_cast<uint16_t>(fh), static_cast<uint32_t>(id), tint8};
        // An SVG seen for the first time would need a rasterisation either way: make it the exact one,
        // which is all a picture that then stays still will ever need.
        if (const VariantCache::Entry* exact = Exact(key, nullptr, !m_pictures->EverRasterised(id))) {
            // Screen position of the whole picture, then the part of it that is drawn.
            const float x0 = q.p[0].x - uv.u0 * sx, y0 = q.p[0].y - uv.v0 * sy;
            const int left = Round(std::fmin(x0, x0 + sx)), top = Round(std::fmin(y0, y0 + sy));
            const int su0 = Round(uv.u0 * fw), su1 = Round(uv.u1 * fw), sv0 = Round(uv.v0 * fh), sv1 = Round(uv.v1 * fh);
            if (su1 <= su0 || sv1 <= sv0) return;
            const SDL_Rect src{(flip & 1) ? fw - su1 : su0, (flip & 2) ? fh - sv1 : sv0, su1 - su0, sv1 - sv0};
            const SDL_Rect dst{left + src.x, top + src.y, src.w, src.h};
            ++m_stats.exactDraws;
            if (m_direct) {
                UsingPixels();
                const SoftwareBlitter::Image image{exact->pixels.data(), exact->w, exact->w, exact->h, exact->opaque};
                SoftwareBlitter::Over(FramePixels(), ClipPixels(), dst.x, dst.y, image, src.x, src.y, src.w, src.h);
            } else {
                UsingSdl();
                SDL_RenderCopy(m_sdl, exact->texture, &src, &dst);
            }
            return;
        }
    }
    SDL_Texture* t = m_pictures->ScalableTexture(id, fw, fh, m_frame);
    if (!t) return;
    UsingSdl();
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect src{Round(uv.u0 * tw), Round(uv.v0 * th), std::max(1, Round(du * tw)), std::max(1, Round(dv * th))};
    const Rect b = q.Bounds();
    SDL_FRect dst{b.x, b.y, b.w, b.h};
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(t, &blend);
    if ((tint8 & 0xff) != 0xff) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint8 >> 24, (tint8 >> 16) & 0xff, (tint8 >> 8) & 0xff);
    SDL_SetTextureAlphaMod(t, tint8 & 0xff);
    const int flags = ((flip & 1) ? SDL_FLIP_HORIZONTAL : 0) | ((flip & 2) ? SDL_FLIP_VERTICAL : 0);
    if (flags) SDL_RenderCopyExF(m_sdl, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flags));
    else SDL_RenderCopyF(m_sdl, t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, blend);
}

void Renderer::DrawPictureTriangles(PictureId id, const DrawVertex* vertices, int count, const Color& tint, Vec2 pictureSize) {
    if (!Ready() || !m_pictures->Valid(id) || count < 3 || tint.a <= 0.0f) return;
    const int w = std::max(1, Round(pictureSize.x)), h = std::max(1, Round(pictureSize.y));
    SDL_Texture* t = m_pictures->ScalableTexture(id, w, h, m_frame);
    if (!t) return;
    UsingSdl();
    ++m_stats.draws;
    const SDL_Color c = ToSdl(tint);
    m_vertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_vertices[i] = SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, c, {vertices[i].uv.x, vertices[i].uv.y}};
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(t, &blend);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_sdl, t, m_vertices.data(), count, nullptr, 0);
    SDL_SetTextureBlendMode(t, blend);
}

void Renderer::DrawSolid(const Quad& q, const Color& color) {
    if (!Ready() || color.a <= 0.0f) return;
    if (!q.IsAxisAligned()) {
        const DrawVertex v[6] = {{q.p[0], {}}, {q.p[1], {}}, {q.p[2], {}}, {q.p[0], {}}, {q.p[2], {}}, {q.p[3], {}}};
        DrawSolidTriangles(v, 6, color);
        return;
    }
    // Cropping a plain colour to what is visible changes nothing and keeps copies small.
    const Rect r = Intersect(q.Bounds(), m_clip);
    const int x0 = Round(r.x), y0 = Round(r.y), x1 = Round(r.x + r.w), y1 = Round(r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return;
    const uint32_t rgba = Pack(color);
    if ((rgba & 0xff) == 0) return;
    ++m_stats.draws;
    ++m_stats.exactDraws;
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (m_direct) {
        UsingPixels();
        SoftwareBlitter::FillOver(FramePixels(), ClipPixels(), dst.x, dst.y, dst.w, dst.h, (rgba << 24) | (rgba >> 8));
        return;
    }
    UsingSdl();
    if ((rgba & 0xff) == 0xff) {
        SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_sdl, color.R8(), color.G8(), color.B8(), 255);
        SDL_RenderFillRect(m_sdl, &dst);
        return;
    }
    const VariantKey key{VariantKey::Solid, 0, static_cast<uint16_t>(dst.w), static_cast<uint16_t>(dst.h), 0, rgba};
    if (dst.w <= kMaxExactSide && dst.h <= kMaxExactSide) {
        if (const VariantCache::Entry* exact = Exact(key, nullptr)) {
            SDL_RenderCopy(m_sdl, exact->texture, nullptr, &dst);
            return;
        }
    }
    --m_stats.exactDraws;
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_sdl, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRect(m_sdl, &dst);
}

void Renderer::DrawSolidWithHole(const Quad& q, Vec2 centre, float radius, const Color& color) {
    if (!Ready() || color.a <= 0.0f) return;
    const int size = Round(radius * 2.0f);
    if (!q.IsAxisAligned() || size < 2 || size > kMaxExactSide) {
        if (size < 2) DrawSolid(q, color);  // too small to see: no hole
        else if (!q.IsAxisAligned()) DrawSolid(q, color);
        return;
    }
    const Rect r = q.Bounds();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    // The square round the hole, in whole pixels; around it four plain bands.
    const float hx0 = static_cast<float>(Round(centre.x - size * 0.5f)), hy0 = static_cast<float>(Round(centre.y - size * 0.5f));
    const float hx1 = hx0 + size, hy1 = hy0 + size;
    auto band = [&](float bx0, float by0, float bx1, float by1) {
        bx0 = std::fmax(bx0, x0);
        by0 = std::fmax(by0, y0);
        bx1 = std::fmin(bx1, x1);
        by1 = std::fmin(by1, y1);
        if (bx1 > bx0 && by1 > by0) DrawSolid(Quad::FromRect({bx0, by0, bx1 - bx0, by1 - by0}), color);
    };
    band(x0, y0, x1, hy0);                                  // above
    band(x0, hy1, x1, y1);                                  // below
    band(x0, std::fmax(hy0, y0), hx0, std::fmin(hy1, y1));  // left
    band(hx1, std::fmax(hy0, y0), x1, std::fmin(hy1, y1));  // right
    // The square itself: the same colour with the circle cut out, cropped to the quad and the clip.
    PushClip(r);
    if (!ClipIsEmpty() && Visible({hx0, hy0, hx1 - hx0, hy1 - hy0})) {
        const VariantKey key{VariantKey::Hole, 0, static_cast<uint16_t>(size), static_cast<uint16_t>(size), 0, Pack(color)};
        // A spotlight is usually still; while its radius or colour animates, the circle is rebuilt each frame.
        const VariantCache::Entry* hole = m_variants->Find(key, m_frame);
        if (!hole) {
            SDL_Surface* surface = Bake(key, nullptr);
            if (surface) {
                VariantCache::Entry entry;
                entry.w = surface->w;
                entry.h = surface->h;
                if (m_direct) SoftwareBlitter::Premultiply(surface, entry.pixels);
                else entry.texture = PictureCache::TextureFromSurface(m_sdl, surface);
                SDL_FreeSurface(surface);
                hole = m_variants->Insert(key, std::move(entry), m_frame);
            }
        }
        if (hole) {
            ++m_stats.draws;
            const SDL_Rect dst{static_cast<int>(hx0), static_cast<int>(hy0), size, size};
            if (m_direct) {
                UsingPixels();
                const SoftwareBlitter::Image image{hole->pixels.data(), hole->w, hole->w, hole->h, false};
                SoftwareBlitter::Over(FramePixels(), ClipPixels(), dst.x, dst.y, image, 0, 0, size, size);
            } else if (hole->texture) {
                UsingSdl();
                SDL_RenderCopy(m_sdl, hole->texture, nullptr, &dst);
            }
        }
    }
    PopClip();
}

void Renderer::DrawSolidTriangles(const DrawVertex* vertices, int count, const Color& color) {
    if (!Ready() || count < 3 || color.a <= 0.0f) return;
    UsingSdl();
    ++m_stats.draws;
    const SDL_Color c = ToSdl(color);
    m_vertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_vertices[i] = SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, c, {0, 0}};
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_sdl, nullptr, m_vertices.data(), count, nullptr, 0);
}

void Renderer::DrawText(const TextTexture& text, const Quad& q, float alpha) {
    if (!Ready() || !text.texture || alpha <= 0.0f) return;
    if (!Visible(q.Bounds())) return;
    const uint8_t a8 = Color(1, 1, 1, alpha).A8();
    if (a8 == 0) return;
    ++m_stats.draws;
    if (!q.IsAxisAligned()) {
        UsingSdl();
        const SDL_Color c{255, 255, 255, a8};
        const DrawVertex v[6] = {{q.p[0], {0, 0}}, {q.p[1], {1, 0}}, {q.p[2], {1, 1}}, {q.p[0], {0, 0}}, {q.p[2], {1, 1}}, {q.p[3], {0, 1}}};
        m_vertices.resize(6);
        for (int i = 0; i < 6; ++i) m_vertices[i] = SDL_Vertex{{v[i].position.x, v[i].position.y}, c, {v[i].uv.x, v[i].uv.y}};
        SDL_RenderGeometry(m_sdl, text.texture, m_vertices.data(), 6, nullptr, 0);
        return;
    }
    const Rect b = q.Bounds();
    const bool mirrored = q.p[1].x < q.p[0].x || q.p[3].y < q.p[0].y;
    if (!mirrored && std::fabs(b.w - text.width) < 0.5f && std::fabs(b.h - text.height) < 0.5f) {
        const SDL_Rect dst{Round(b.x), Round(b.y), text.width, text.height};
        const VariantCache::Entry* faded = nullptr;
        if (a8 != 0xff) {
            const VariantKey key{VariantKey::Text, 0, static_cast<uint16_t>(std::min(text.width, 65535)),
                                 static_cast<uint16_t>(std::min(text.height, 65535)), text.id, 0xFFFFFF00u | a8};
            faded = Exact(key, text.surface);
        }
        if (a8 == 0xff || faded) {
            ++m_stats.exactDraws;
            if (m_direct) {
                UsingPixels();
                const SoftwareBlitter::Image image = faded ? SoftwareBlitter::Image{faded->pixels.data(), faded->w, faded->w, faded->h, false}
                                                           : SoftwareBlitter::Image{text.premultiplied.data(), text.width, text.width,
                                                                                    text.height, false};
                if (image.pixels) SoftwareBlitter::Over(FramePixels(), ClipPixels(), dst.x, dst.y, image, 0, 0, dst.w, dst.h);
            } else {
                UsingSdl();
                SDL_RenderCopy(m_sdl, faded ? faded->texture : text.texture, nullptr, &dst);
            }
            return;
        }
    }
    UsingSdl();
    const SDL_FRect dst{b.x, b.y, b.w, b.h};
    SDL_SetTextureAlphaMod(text.texture, a8);
    const int flags = (q.p[1].x < q.p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q.p[3].y < q.p[0].y ? SDL_FLIP_VERTICAL : 0);
    if (flags) SDL_RenderCopyExF(m_sdl, text.texture, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flags));
    else SDL_RenderCopyF(m_sdl, text.texture, nullptr, &dst);
    SDL_SetTextureAlphaMod(text.texture, 255);
}

}  // namespace gf
