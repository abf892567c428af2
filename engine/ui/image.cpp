/*
 * Turns an image's settings into renderer calls: Draw resolves the sprite to a picture id, works
 * out the rectangle, then picks one route: sliced, solid with a hole, whole, or partly filled.
 * Geometry is worked out in the object's own space with y up, and one matrix takes it to the
 * screen, while picture fractions run downwards from the top. The picture id is cached together
 * with the renderer's generation, so drawing and sizing share a single lookup.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace gf {
namespace {

constexpr float kPi = 3.14159265358979f;

// The part of `full` (own space, y up) that `part` covers, as picture fractions (v down).
UvRect UvOf(const Rect& part, const Rect& full) {
    // Both v values are flipped because y grows up and v grows down: the lower half of a rectangle
    // 100 high (y 0, h 50) gives v from 0.5 to 1.
    return {(part.x - full.x) / full.w, 1.0f - (part.y + part.h - full.y) / full.h, (part.x + part.w - full.x) / full.w,
            1.0f - (part.y - full.y) / full.h};
}

Rect FitAspect(const Rect& r, Vec2 picture) {
    if (picture.x <= 0 || picture.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float aspect = picture.x / picture.y;
    // A rectangle too wide for the picture keeps its height and is centred sideways: 200 x 100
    // with a square picture becomes 100 x 100, moved right by 50. Otherwise the width stays and
    // the height shrinks.
    if (r.w / r.h > aspect) {
        const float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    const float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
    // The cached id belongs to the old path, so its generation mark is cleared; setting the same
    // path again keeps the cache.
    if (sprite.path != m_sprite.path) m_pictureGeneration = 0;
    m_sprite = std::move(sprite);
}

PictureId Image::Picture(Renderer& renderer) const {
    if (m_sprite.Empty()) return kNoPicture;
    // An id is reused only within the renderer generation it was found in; a change of generation
    // forces a new lookup by path.
    if (m_pictureGeneration != renderer.Generation()) {
        m_picture = renderer.FindPicture(m_sprite.path);
        m_pictureGeneration = renderer.Generation();
    }
    return m_picture;
}

Vec2 Image::PicturePixels(Renderer& renderer) const {
    // A size stored in the sprite wins over the loaded picture's size, and needs no lookup.
    if (m_sprite.HasSize()) return m_sprite.size;
    return renderer.PictureSize(Picture(renderer));
}

void Image::SetNativeSize() {
    Engine* engine = Engine::Instance();
    Renderer* renderer = engine ? engine->Service<Renderer>() : nullptr;
    if (m_sprite.Empty() || !renderer || !renderer->Ready()) return;
    const Vec2 px = PicturePixels(*renderer);
    if (px.x <= 0 || px.y <= 0) return;
    // With 50 pixels per unit this is 2, so a picture 64 pixels wide becomes 128 canvas units.
    // Zero or negative values count as 100, which also avoids a division by zero.
    const float unitsPerPixel = 100.0f / (m_sprite.pixelsPerUnit > 0 ? m_sprite.pixelsPerUnit : 100.0f);
    rectTransform().SetSize(px * unitsPerPixel);
}

void Image::DrawPart(UiDrawContext& c, const Affine& m, PictureId id, const Rect& local, const Rect& full, const Color& tint) {
    if (local.w <= 0 || local.h <= 0) return;
    const Quad q = Quad::FromLocal(m, local);
    if (id == kNoPicture) c.renderer.DrawSolid(q, tint);
    else c.renderer.DrawPicture(id, q, UvOf(local, full), tint);
}

void Image::Draw(UiDrawContext& c) {
    const float alpha = color.a * c.alpha;
    if (alpha <= 0.0f) return;
    const PictureId id = Picture(c.renderer);
    // Without this test a sprite with no picture would reach DrawPart as kNoPicture and be painted
    // as a solid block.
    if (HasSprite() && id == kNoPicture) return;
    RectTransform& rt = rectTransform();
    Rect r = rt.LocalRect();
    if (r.w <= 0 || r.h <= 0) return;
    // This comes before the routes split, so slicing and filling both work on the fitted
    // rectangle.
    if (preserveAspect && id != kNoPicture) r = FitAspect(r, PicturePixels(c.renderer));
    const Affine m = rt.LocalToScreen(false);
    const Color tint = color.WithAlpha(alpha);

    if (type == Type::Sliced && id != kNoPicture && !m_sprite.border.IsZero()) {
        DrawSliced(c, m, id, r, tint);
        return;
    }
    if (id == kNoPicture && holeRadius > 0.0f && type == Type::Simple) {
        const Quad q = Quad::FromLocal(m, r);
        // The hole's radius is in canvas units but is passed on in screen pixels, so it is scaled
        // by the drawn top edge over the local width.
        const float pixelsPerUnit = q.TopEdge() / r.w;
        c.renderer.DrawSolidWithHole(q, m.Apply(holeCentre), holeRadius * pixelsPerUnit, tint);
        return;
    }
    if (type != Type::Filled || fillAmount >= 1.0f) {
        DrawPart(c, m, id, r, r, tint);
        return;
    }
    const float f = Clamp01(fillAmount);
    if (f <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.w * f;
            // Position and picture fractions are cut together, so the picture is revealed and not
            // squeezed: at 0.25 of a width of 200, origin 1 draws the rightmost 50 units with u
            // from 0.75 to 1.
            DrawPart(c, m, id, {fillOrigin == 1 ? r.x + r.w - w : r.x, r.y, w, r.h}, r, tint);
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.h * f;
            DrawPart(c, m, id, {r.x, fillOrigin == 1 ? r.y + r.h - h : r.y, r.w, h}, r, tint);
            break;
        }
        case FillMethod::Radial360: DrawRadial(c, m, id, r, tint); break;
    }
}

void Image::DrawRadial(UiDrawContext& c, const Affine& m, PictureId id, const Rect& r, const Color& tint) {
    const float f = Clamp01(fillAmount);
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    static const float kOrigins[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kOrigins[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;  // y is up: clockwise turns towards smaller angles
    const float sweep = f * 360.0f;

    // Finds where a ray from the centre leaves the rectangle by taking the nearer of the side and
    // top or bottom crossings. With half sizes 50 and 20, 45 degrees stops at 20 across and 20 up.
    // A direction nearly parallel to an edge skips that division.
    auto boundary = [&](float degrees) {
        const float rad = degrees * kPi / 180.0f;
        const float dx = std::cos(rad), dy = std::sin(rad);
        float t = 1e30f;
        if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
        if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    // Angles (from the start, along the sweep) where the outline turns a corner.
    float steps[6];
    int n = 0;
    steps[n++] = 0.0f;
    const float cornerAngle = std::atan2(hh, hw) * 180.0f / kPi;
    float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};
    float along[4];
    for (int i = 0; i < 4; ++i) {
        float d = dir > 0 ? corners[i] - start : start - corners[i];
        // Adding 720 keeps the value positive before fmod. For a square started at the bottom and
        // turning clockwise, the corners lie 225, 135, 45 and 315 degrees along, hence the sort
        // that follows.
        d = std::fmod(d + 720.0f, 360.0f);
        along[i] = d;
    }
    std::sort(along, along + 4);
    for (float a : along)
        if (a > 0.0f && a < sweep) steps[n++] = a;
    // A half fill of that square gives the steps 0, 45, 135 and 180. Stopping at each corner keeps
    // the triangles' outer edges on the outline instead of cutting across it.
    steps[n++] = sweep;

    // At most six steps (start, four corners, end) make five triangles of three vertices.
    DrawVertex v[15];
    int count = 0;
    auto vertex = [&](Vec2 local) {
        return DrawVertex{m.Apply(local), {(local.x - r.x) / r.w, 1.0f - (local.y - r.y) / r.h}};
    };
    for (int i = 0; i + 1 < n; ++i) {
        v[count++] = vertex(centre);
        v[count++] = vertex(boundary(start + dir * steps[i]));
        v[count++] = vertex(boundary(start + dir * steps[i + 1]));
    }
    if (id == kNoPicture) {
        c.renderer.DrawSolidTriangles(v, count, tint);
    } else {
        const Quad q = Quad::FromLocal(m, r);
        c.renderer.DrawPictureTriangles(id, v, count, tint, {q.TopEdge(), q.LeftEdge()});
    }
}

void Image::DrawSliced(UiDrawContext& c, const Affine& m, PictureId id, const Rect& r, const Color& tint) {
    const Vec2 px = PicturePixels(c.renderer);
    if (px.x <= 0 || px.y <= 0) return;
    const float unitsPerPixel = 100.0f / (m_sprite.pixelsPerUnit > 0 ? m_sprite.pixelsPerUnit : 100.0f);
    const SpriteBorder& b = m_sprite.border;
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them alike.
    if (left + right > r.w && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by two thirds to 20 each, leaving no
        // middle column.
        const float k = r.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.h && bottom + top > 0) {
        const float k = r.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
    // The fractions use the unshrunk border in pixels, so a squeezed corner still shows its whole
    // piece of the picture.
    const float us[4] = {0.0f, b.left / px.x, 1.0f - b.right / px.x, 1.0f};
    const float vs[4] = {1.0f, 1.0f - b.bottom / px.y, b.top / px.y, 0.0f};  // picture fractions from the top, bottom first
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            const Rect part{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (part.w <= 0 || part.h <= 0) continue;
            const UvRect uv{us[ix], vs[iy + 1], us[ix + 1], vs[iy]};
            // Borders that together reach the picture's full size leave no middle strip to sample,
            // so those cells are skipped.
            if (uv.u1 <= uv.u0 || uv.v1 <= uv.v0) continue;
            c.renderer.DrawPicture(id, Quad::FromLocal(m, part), uv, tint);
        }
    }
}

}  // namespace gf
