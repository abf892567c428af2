/*
 * Draws pictures, plain colours and texts into the frame, choosing for each a straight copy at its
 * exact size where one is ready and scaling otherwise. While m_direct is set, SoftwareBlitter
 * blends into the frame's memory and plain triangles still go through SDL; without it, SDL draws
 * everything. UsingSdl and UsingPixels mark each switch between the two, so that one's drawing
 * lands before the other's. On the SDL route picture triangles wait in a batch, and the other
 * draws call FlushBatch first so that overlapping things keep their order. CountRepeats has to run
 * once the frame's commands are recorded and before they are drawn, because RepeatCopy relies on
 * its counts.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/variant_cache.h"

namespace gf {
namespace {

// Longest side, in pixels, of a picture, colour or hole that gets an exact copy. It must stay
// within 65535, since VariantKey receives its sides as 16-bit numbers.
constexpr int kMaxExactSide = 4096;

// Red is in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF and `& 0xff` tests
// the alpha. The same number serves as a cache key and as the blitter's tint; FillOver takes
// another byte order, see ExecSolid.
uint32_t Pack(const Color& c) {
    return (uint32_t{c.R8()} << 24) | (uint32_t{c.G8()} << 16) | (uint32_t{c.B8()} << 8) | c.A8();
}

SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// Halves round away from zero: 0.5 becomes 1 and -0.5 becomes -1.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// Repeated draws larger than this are left to scale one by one (the copy would be too large to keep).
constexpr int kMaxRepeatPixels = 1024 * 256;

// The key of a picture command drawn whole and axis-aligned, as ExecPicture works it out.
bool RepeatKey(const DrawCommand& c, VariantKey& key) {
    // These tests and the key below have to agree with ExecPicture. If they drift apart, a draw is
    // counted under one key and looked up under another, and its copy is never used.
    if (c.kind != DrawCommand::Kind::Picture || !c.uv.IsFull() || !c.quad.IsAxisAligned() || c.color.a <= 0.0f) return false;
    // Corners run p[0], p[1], p[2], p[3] round the quad, so these are the signed width and height.
    // A quad whose top edge goes from x 100 to x 40 gives -60: 60 pixels wide and mirrored.
    const float sx = c.quad.p[1].x - c.quad.p[0].x, sy = c.quad.p[3].y - c.quad.p[0].y;
    const int fw = Round(std::fabs(sx)), fh = Round(std::fabs(sy));
    // The limit is on area, not on sides: 512 by 512 is 262144 and just fits, 513 by 512 does not.
    if (fw <= 0 || fh <= 0 || fw * fh > kMaxRepeatPixels) return false;
    // Bit 1 of the flip is a horizontal mirror and bit 2 a vertical one, so a mirrored draw never
    // shares a copy with an upright one.
    key = {VariantKey::Picture, static_cast<uint8_t>((sx < 0 ? 1 : 0) | (sy < 0 ? 2 : 0)), static_cast<uint16_t>(fw),
           static_cast<uint16_t>(fh), static_cast<uint32_t>(c.picture), Pack(c.color)};
    return true;
}

}  // namespace

// Counts every recorded command, including those that later turn out to be clipped or outside the
// redrawn area. Clearing the map also drops the previous copies, so pointers handed out by
// RepeatCopy end here.
void Renderer::CountRepeats() {
    m_repeats.clear();
    // Only the engine's own loops use these copies; with the map left empty, RepeatCopy returns
    // null for every key.
    if (!m_direct) return;
    VariantKey key;
    for (const DrawCommand& c : m_list.Commands())
        if (RepeatKey(c, key)) ++m_repeats[key].uses;
}

// Returns null for a picture drawn fewer than twice, where a copy would save nothing. The first
// call for a key makes the copy and later ones reuse it. The pointer stays valid while other keys
// are looked up, because an unordered_map does not move its elements.
const std::vector<uint32_t>* Renderer::RepeatCopy(const VariantKey& key, const SoftwareBlitter::Image& image) {
    auto it = m_repeats.find(key);
    if (it == m_repeats.end() || it->second.uses < 2) return nullptr;
    Repeat& r = it->second;
    if (!r.made) {
        r.made = true;
        // Zero is fully transparent, so blending the scaled picture over it leaves just the
        // picture, premultiplied, with tint and mirroring already in it.
        r.pixels.assign(static_cast<size_t>(key.w) * key.h, 0);
        const SoftwareBlitter::Target target{r.pixels.data(), key.w, key.w, key.h};
        SoftwareBlitter::ScaledOver(target, {0, 0, key.w, key.h}, 0, 0, key.w, key.h, image, 0, 0, image.width, image.height, key.tint,
                                    key.flip & 1, key.flip & 2);
    }
    return &r.pixels;
}

// ---- drawing ----

void Renderer::ExecPicture(PictureId id, const Quad& q, const UvRect& uv, const Color& tint) {
    if (!Ready() || !m_pictures->Valid(id) || tint.a <= 0.0f) return;
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    // An empty or reversed part draws nothing, and du and dv are divisors below. Mirroring is
    // expressed by the order of the quad's corners, not by uv.
    if (du <= 0 || dv <= 0) return;
    if (!Visible(q.Bounds())) return;
    const uint32_t tint8 = Pack(tint);
    // An alpha above zero can still be zero once it is stored in a byte.
    if ((tint8 & 0xff) == 0) return;

    if (!q.IsAxisAligned()) {
        // The edge lengths cover just the part shown; dividing by the fraction gives the size of
        // the whole picture, which picks the rasterisation. An edge of 100 showing half the
        // picture means 200.
        const Vec2 full{q.TopEdge() / du, q.LeftEdge() / dv};
        const DrawVertex v[6] = {{q.p[0], {uv.u0, uv.v0}}, {q.p[1], {uv.u1, uv.v0}}, {q.p[2], {uv.u1, uv.v1}},
                                 {q.p[0], {uv.u0, uv.v0}}, {q.p[2], {uv.u1, uv.v1}}, {q.p[3], {uv.u0, uv.v1}}};
        ExecPictureTriangles(id, v, 6, tint, full);
        return;
    }
    // Triangles still waiting were issued earlier and must land underneath. The turned case above
    // leaves this to ExecPictureTriangles, so that a run of turned quads can stay in one batch.
    FlushBatch();
    ++m_stats.draws;
    // Screen pixels per picture fraction; negative when mirrored.
    const float sx = (q.p[1].x - q.p[0].x) / du;
    const float sy = (q.p[3].y - q.p[0].y) / dv;
    const int fw = Round(std::fabs(sx)), fh = Round(std::fabs(sy));
    if (fw <= 0 || fh <= 0) return;
    const uint8_t flip = (sx < 0 ? 1 : 0) | (sy < 0 ? 2 : 0);

    if (fw <= kMaxExactSide && fh <= kMaxExactSide) {
        // Size and tint belong to the whole picture, not the part shown, so different parts of one
        // picture at the same scale share a copy.
        const VariantKey key{VariantKey::Picture, flip, static_cast<uint16_t>(fw), static_cast<uint16_t>(fh), static_cast<uint32_t>(id), tint8};
        // An SVG with no pixels at hand (seen for the first time, or again in a scene come back to)
        // needs a rasterisation either way: make it the exact one, which is all a picture that then
        // stays still will ever need.
        if (const VariantCache::Entry* exact = Exact(key, nullptr, !m_pictures->EverRasterised(id))) {
            // Screen position of the whole picture, then the part of it that is drawn.
            const float x0 = q.p[0].x - uv.u0 * sx, y0 = q.p[0].y - uv.v0 * sy;
            // Example: a quad from x 10 to 110 showing u 0.25 to 0.75 gives sx 200 and x0 -40. The
            // source then starts at 50 and is 100 wide, and the destination starts at -40 + 50 =
            // 10, where the quad does.
            const int left = Round(std::fmin(x0, x0 + sx)), top = Round(std::fmin(y0, y0 + sy));
            const float pw = static_cast<float>(fw), ph = static_cast<float>(fh);
            // Both ends are rounded rather than start and width, so neighbouring parts of one
            // picture meet at the same source pixel without a gap or an overlap.
            const int su0 = Round(uv.u0 * pw), su1 = Round(uv.u1 * pw), sv0 = Round(uv.v0 * ph), sv1 = Round(uv.v1 * ph);
            if (su1 <= su0 || sv1 <= sv0) return;
            // The copy is stored already mirrored, so the part is counted from the opposite side.
            // In a copy 200 wide, u 0.25 to 0.5 is columns 50 to 100 upright, but starts at 200 -
            // 100 = 100 when mirrored.
            const SDL_Rect src{(flip & 1) ? fw - su1 : su0, (flip & 2) ? fh - sv1 : sv0, su1 - su0, sv1 - sv0};
            const SDL_Rect dst{left + src.x, top + src.y, src.w, src.h};
            ++m_stats.exactDraws;
            if (m_direct) {
                UsingPixels();
                const SoftwareBlitter::Image image{exact->pixels.data(), exact->w, exact->w, exact->h, exact->opaque};
                SoftwareBlitter::Over(FramePixels(), ClipPixels(), dst.x, dst.y, image, src.x, src.y, src.w, src.h);
            } else {
                UsingSdl();
                SDL_RenderCopy(m_sdl.get(), exact->texture.get(), &src, &dst);
            }
            return;
        }
        // No exact copy was available, so the picture is drawn scaled now and the frame is noted
        // as not yet settled.
        m_settling = true;
    }
    if (m_direct) {
        // Scaled by the engine's own loops, as exact copies are: SDL's software scaling blends
        // several times slower, and this is what every moving, growing or fading picture takes.
        SoftwareBlitter::Image image;
        if (!m_pictures->ScalablePixels(id, fw, fh, m_frame, image)) return;
        UsingPixels();
        const Rect b = q.Bounds();
        if (uv.IsFull() && fw * fh <= kMaxRepeatPixels) {
            // With the full uv, du and dv are 1, so fw and fh equal the sizes RepeatKey computed
            // and the key matches the counted one.
            const VariantKey key{VariantKey::Picture, flip, static_cast<uint16_t>(fw), static_cast<uint16_t>(fh), static_cast<uint32_t>(id), tint8};
            if (const std::vector<uint32_t>* copy = RepeatCopy(key, image)) {
                // Tint and mirroring are already in the copy, so it is blended plainly. It is
                // passed as not opaque, which makes the blend respect its alpha.
                const SoftwareBlitter::Image repeat{copy->data(), fw, fw, fh, false};
                SoftwareBlitter::Over(FramePixels(), ClipPixels(), SoftwareBlitter::FirstCentre(b.x), SoftwareBlitter::FirstCentre(b.y),
                                      repeat, 0, 0, fw, fh);
                return;
            }
        }
        const float iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
        const int srcX = Round(uv.u0 * iw), srcY = Round(uv.v0 * ih);
        // A very thin part still needs a source pixel: 0.01 of a picture 40 wide rounds to 0 and
        // is raised to 1.
        const int srcW = std::max(1, Round(du * iw)), srcH = std::max(1, Round(dv * ih));
        SoftwareBlitter::ScaledOver(FramePixels(), ClipPixels(), b.x, b.y, b.w, b.h, image, srcX, srcY, srcW, srcH, tint8,
                                    flip & 1, flip & 2);
        return;
    }
    SDL_Texture* t = m_pictures->ScalableTexture(id, fw, fh, m_frame);
    if (!t) return;
    UsingSdl();
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
    SDL_Rect src{Round(uv.u0 * ftw), Round(uv.v0 * fth), std::max(1, Round(du * ftw)), std::max(1, Round(dv * fth))};
    const Rect b = q.Bounds();
    SDL_FRect dst{b.x, b.y, b.w, b.h};
    // The texture comes from the picture cache and is used by later draws too, so its blend mode,
    // colour and alpha are put back at the end.
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(t, &blend);
    // SDL ignores the alpha when a texture's blend mode is none, so a translucent tint needs
    // blending switched on even for an opaque picture.
    if ((tint8 & 0xff) != 0xff) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(tint8 >> 24), static_cast<Uint8>(tint8 >> 16), static_cast<Uint8>(tint8 >> 8));
    SDL_SetTextureAlphaMod(t, tint8 & 0xff);
    const int flags = ((flip & 1) ? SDL_FLIP_HORIZONTAL : 0) | ((flip & 2) ? SDL_FLIP_VERTICAL : 0);
    if (flags) SDL_RenderCopyExF(m_sdl.get(), t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flags));
    else SDL_RenderCopyF(m_sdl.get(), t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, blend);
}

// Expects three vertices per triangle, with uv as fractions of the whole picture. In software the
// triangles are drawn at once; through SDL they are added to the batch and appear when FlushBatch
// runs.
void Renderer::ExecPictureTriangles(PictureId id, const DrawVertex* vertices, int count, const Color& tint, Vec2 pictureSize) {
    if (!Ready() || !m_pictures->Valid(id) || count < 3 || tint.a <= 0.0f) return;
    const int w = std::max(1, Round(pictureSize.x)), h = std::max(1, Round(pictureSize.y));
    if (m_direct) {
        SoftwareBlitter::Image image;
        if (!m_pictures->ScalablePixels(id, w, h, m_frame, image)) return;
        FlushBatch();
        UsingPixels();
        ++m_stats.draws;
        // Kept between calls so that its memory is reused instead of being allocated for every
        // draw.
        thread_local std::vector<SoftwareBlitter::Vertex> corners;
        corners.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            corners[static_cast<size_t>(i)] = {vertices[i].position.x, vertices[i].position.y, vertices[i].uv.x, vertices[i].uv.y};
        SoftwareBlitter::TrianglesOver(FramePixels(), ClipPixels(), corners.data(), count, image, Pack(tint));
        return;
    }
    SDL_Texture* t = m_pictures->ScalableTexture(id, w, h, m_frame, m_batchTexture);
    if (!t) return;
    UsingSdl();
    ++m_stats.draws;
    // Consecutive triangles of one texture (a particle effect's quads) go to SDL as one list: the
    // tint rides on the vertices, so nothing else differs between them.
    if (t != m_batchTexture) FlushBatch();
    m_batchTexture = t;
    const SDL_Color c = ToSdl(tint);
    for (int i = 0; i < count; ++i)
        m_vertices.push_back(SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, c, {vertices[i].uv.x, vertices[i].uv.y}});
}

// Does nothing when no batch is open, so it can be called ahead of any draw. The batch is closed
// before the triangles are handed over.
void Renderer::FlushBatch() {
    if (!m_batchTexture) return;
    SDL_Texture* t = m_batchTexture;
    m_batchTexture = nullptr;
    if (m_vertices.empty()) return;
    ++m_stats.geometryCalls;
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(t, &blend);
    // The tint's alpha is carried by the vertices and would be ignored if the texture's own mode
    // did not blend. That mode is restored afterwards for straight copies.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_sdl.get(), t, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr, 0);
    SDL_SetTextureBlendMode(t, blend);
    m_vertices.clear();
}

void Renderer::ExecSolid(const Quad& q, const Color& color) {
    FlushBatch();
    if (!Ready() || color.a <= 0.0f) return;
    if (!q.IsAxisAligned()) {
        const DrawVertex v[6] = {{q.p[0], {}}, {q.p[1], {}}, {q.p[2], {}}, {q.p[0], {}}, {q.p[2], {}}, {q.p[3], {}}};
        ExecSolidTriangles(v, 6, color);
        return;
    }
    // Cropping a plain colour to what is visible changes nothing and keeps copies small.
    const Rect r = Intersect(q.Bounds(), m_clip);
    // Edges are rounded, not the size, so rectangles that touch keep touching: 0 to 10.4 and 10.4
    // to 20 become 0 to 10 and 10 to 20. A rectangle that rounds to no pixels is dropped below.
    const int x0 = Round(r.x), y0 = Round(r.y), x1 = Round(r.x + r.w), y1 = Round(r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return;
    const uint32_t rgba = Pack(color);
    if ((rgba & 0xff) == 0) return;
    ++m_stats.draws;
    ++m_stats.exactDraws;
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (m_direct) {
        UsingPixels();
        // Moves alpha from the lowest byte to the top one, as FillOver takes it: 0x11223380
        // becomes 0x80112233.
        SoftwareBlitter::FillOver(FramePixels(), ClipPixels(), dst.x, dst.y, dst.w, dst.h, (rgba << 24) | (rgba >> 8));
        return;
    }
    UsingSdl();
    // An opaque colour replaces what is below, so it needs neither blending nor a copy.
    if ((rgba & 0xff) == 0xff) {
        SDL_SetRenderDrawBlendMode(m_sdl.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_sdl.get(), color.R8(), color.G8(), color.B8(), 255);
        SDL_RenderFillRect(m_sdl.get(), &dst);
        return;
    }
    // The narrowed sides matter only when the size test below passes, and within 4096 they fit in
    // 16 bits.
    const VariantKey key{VariantKey::Solid, 0, static_cast<uint16_t>(dst.w), static_cast<uint16_t>(dst.h), 0, rgba};
    if (dst.w <= kMaxExactSide && dst.h <= kMaxExactSide) {
        if (const VariantCache::Entry* exact = Exact(key, nullptr)) {
            SDL_RenderCopy(m_sdl.get(), exact->texture.get(), nullptr, &dst);
            return;
        }
    }
    // The draw was counted as a straight copy above; it is blended by SDL instead, so the count is
    // taken back.
    --m_stats.exactDraws;
    m_settling = true;
    SDL_SetRenderDrawBlendMode(m_sdl.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_sdl.get(), color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRect(m_sdl.get(), &dst);
}

void Renderer::ExecSolidWithHole(const Quad& q, Vec2 centre, float radius, const Color& color) {
    FlushBatch();
    if (!Ready() || color.a <= 0.0f) return;
    // The diameter in whole pixels. A radius of 0.7 gives 1 and the quad is filled without a hole;
    // a radius of 1 gives 2, the smallest hole drawn.
    const int size = Round(radius * 2.0f);
    if (!q.IsAxisAligned() || size < 2 || size > kMaxExactSide) {
        if (size < 2) ExecSolid(q, color);  // too small to see: no hole
        else if (!q.IsAxisAligned()) ExecSolid(q, color);
        return;
    }
    const Rect r = q.Bounds();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    // The square round the hole, in whole pixels; around it four plain bands.
    const float side = static_cast<float>(size);
    // Whole-pixel edges make the rounding in ExecSolid agree with where the square is copied, so
    // no seam shows between bands and square.
    const float hx0 = static_cast<float>(Round(centre.x - side * 0.5f)), hy0 = static_cast<float>(Round(centre.y - side * 0.5f));
    const float hx1 = hx0 + side, hy1 = hy0 + side;
    // Crops a band to the quad and skips it when nothing is left, as happens when the hole reaches
    // past an edge.
    auto band = [&](float bx0, float by0, float bx1, float by1) {
        bx0 = std::fmax(bx0, x0);
        by0 = std::fmax(by0, y0);
        bx1 = std::fmin(bx1, x1);
        by1 = std::fmin(by1, y1);
        if (bx1 > bx0 && by1 > by0) ExecSolid(Quad::FromRect({bx0, by0, bx1 - bx0, by1 - by0}), color);
    };
    // The bands must not overlap, or a translucent colour would be blended twice there. For a 720
    // by 1280 quad with a hole of radius 100 at (360, 640), they are y 0 to 540, y 740 to 1280,
    // and between those x 0 to 260 and x 460 to 720.
    band(x0, y0, x1, hy0);                                  // above
    band(x0, hy1, x1, y1);                                  // below
    band(x0, std::fmax(hy0, y0), hx0, std::fmin(hy1, y1));  // left
    band(hx1, std::fmax(hy0, y0), x1, std::fmin(hy1, y1));  // right
    // The square itself: the same colour with the circle cut out, cropped to the quad and the clip.
    ExecPushClip(r);
    if (!ClipIsEmpty() && Visible({hx0, hy0, hx1 - hx0, hy1 - hy0})) {
        // The position is not part of the key, so a spotlight that merely moves reuses its copy.
        const VariantKey key{VariantKey::Hole, 0, static_cast<uint16_t>(size), static_cast<uint16_t>(size), 0, Pack(color)};
        // A spotlight is usually still; while its radius or colour animates, the circle is rebuilt each frame.
        const VariantCache::Entry* hole = m_variants->Find(key, m_frame);
        if (!hole) {
            // Baked at once rather than through Exact, which may put a copy off to a later frame:
            // there is no scaled fallback here, and the square would stay empty meanwhile.
            if (const SurfacePtr surface = Bake(key, nullptr)) {
                VariantCache::Entry entry;
                entry.w = surface->w;
                entry.h = surface->h;
                // An entry gets either premultiplied pixels or a texture, whichever the current
                // route reads.
                if (m_direct) SoftwareBlitter::Premultiply(surface.get(), entry.pixels);
                else entry.texture = PictureCache::TextureFromSurface(m_sdl.get(), surface.get());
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
            } else if (hole->texture.get()) {
                UsingSdl();
                SDL_RenderCopy(m_sdl.get(), hole->texture.get(), nullptr, &dst);
            }
        }
    }
    ExecPopClip();
}

// Goes through SDL even when m_direct is set, so UsingSdl has to note the queued drawing before
// any later pixel work.
void Renderer::ExecSolidTriangles(const DrawVertex* vertices, int count, const Color& color) {
    FlushBatch();
    if (!Ready() || count < 3 || color.a <= 0.0f) return;
    UsingSdl();
    ++m_stats.draws;
    const SDL_Color c = ToSdl(color);
    m_vertices.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < m_vertices.size(); ++i) m_vertices[i] = SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, c, {0, 0}};
    // Without a texture, SDL takes the blend mode from the renderer, which an earlier opaque fill
    // may have left at none.
    SDL_SetRenderDrawBlendMode(m_sdl.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_sdl.get(), nullptr, m_vertices.data(), count, nullptr, 0);
}

// Tries the routes in order: turned text as two triangles, text at its own size as a straight
// copy, and the rest scaled. A text without a texture is skipped even when its pixels would be
// blended directly.
void Renderer::ExecText(const TextTexture& text, const Quad& q, float alpha) {
    FlushBatch();
    if (!Ready() || !text.texture || alpha <= 0.0f) return;
    if (!Visible(q.Bounds())) return;
    const uint8_t a8 = Color(1, 1, 1, alpha).A8();
    if (a8 == 0) return;
    ++m_stats.draws;
    // Text that is scaled, turned or fading goes through the same loops as pictures do.
    const SoftwareBlitter::Image own{text.premultiplied.data(), text.width, text.width, text.height, false};
    // The pixels are used only when they cover the whole text; otherwise the text goes through
    // SDL's texture.
    const bool ownLoops = m_direct && own.pixels && text.premultiplied.size() == static_cast<size_t>(text.width) * static_cast<size_t>(text.height);
    if (!q.IsAxisAligned() && ownLoops) {
        UsingPixels();
        const SoftwareBlitter::Vertex v[6] = {{q.p[0].x, q.p[0].y, 0, 0}, {q.p[1].x, q.p[1].y, 1, 0}, {q.p[2].x, q.p[2].y, 1, 1},
                                              {q.p[0].x, q.p[0].y, 0, 0}, {q.p[2].x, q.p[2].y, 1, 1}, {q.p[3].x, q.p[3].y, 0, 1}};
        // A white tint leaves the text's colours alone, so only the alpha has an effect: half
        // faded is 0xFFFFFF80.
        SoftwareBlitter::TrianglesOver(FramePixels(), ClipPixels(), v, 6, own, 0xFFFFFF00u | a8);
        return;
    }
    if (!q.IsAxisAligned()) {
        UsingSdl();
        const SDL_Color c{255, 255, 255, a8};
        const DrawVertex v[6] = {{q.p[0], {0, 0}}, {q.p[1], {1, 0}}, {q.p[2], {1, 1}}, {q.p[0], {0, 0}}, {q.p[2], {1, 1}}, {q.p[3], {0, 1}}};
        m_vertices.resize(6);
        for (size_t i = 0; i < 6; ++i) m_vertices[i] = SDL_Vertex{{v[i].position.x, v[i].position.y}, c, {v[i].uv.x, v[i].uv.y}};
        SDL_RenderGeometry(m_sdl.get(), text.texture.get(), m_vertices.data(), 6, nullptr, 0);
        return;
    }
    const Rect b = q.Bounds();
    const bool mirrored = q.p[1].x < q.p[0].x || q.p[3].y < q.p[0].y;
    // Less than half a pixel off counts as unscaled: a text 120 wide in a quad of 120.3 is copied,
    // in one of 121 it is scaled. Mirrored quads are excluded because their bounds no longer show
    // the direction.
    if (!mirrored && std::fabs(b.w - static_cast<float>(text.width)) < 0.5f && std::fabs(b.h - static_cast<float>(text.height)) < 0.5f) {
        const SDL_Rect dst{Round(b.x), Round(b.y), text.width, text.height};
        const VariantCache::Entry* faded = nullptr;
        if (a8 != 0xff) {
            // The text's id takes the place of the picture's. Sides are capped at 65535 because a
            // larger one would wrap when narrowed: 65536 would become 0.
            const VariantKey key{VariantKey::Text, 0, static_cast<uint16_t>(std::min(text.width, 65535)),
                                 static_cast<uint16_t>(std::min(text.height, 65535)), text.id, 0xFFFFFF00u | a8};
            faded = Exact(key, text.surface.get());
        }
        // Opaque text is already its own exact copy; faded text needs one made for its alpha, and
        // is blended by the scaling route until that exists.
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
                SDL_RenderCopy(m_sdl.get(), faded ? faded->texture.get() : text.texture.get(), nullptr, &dst);
            }
            return;
        }
        // Set just for faded text at its own size, since text at another size is never given an
        // exact copy here.
        m_settling = true;
    }
    if (ownLoops) {
        UsingPixels();
        const bool flipX = q.p[1].x < q.p[0].x, flipY = q.p[3].y < q.p[0].y;
        SoftwareBlitter::ScaledOver(FramePixels(), ClipPixels(), b.x, b.y, b.w, b.h, own, 0, 0, text.width, text.height,
                                    0xFFFFFF00u | a8, flipX, flipY);
        return;
    }
    UsingSdl();
    const SDL_FRect dst{b.x, b.y, b.w, b.h};
    // The alpha is a setting of the shared texture; left as it is, the next straight copy of this
    // text would be faded too, so it goes back to 255 after the draw.
    SDL_SetTextureAlphaMod(text.texture.get(), a8);
    const int flags = (q.p[1].x < q.p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q.p[3].y < q.p[0].y ? SDL_FLIP_VERTICAL : 0);
    if (flags) SDL_RenderCopyExF(m_sdl.get(), text.texture.get(), nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flags));
    else SDL_RenderCopyF(m_sdl.get(), text.texture.get(), nullptr, &dst);
    SDL_SetTextureAlphaMod(text.texture.get(), 255);
}

}  // namespace gf
