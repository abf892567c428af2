/*
 * Draws a label as one textured quad and measures it for layouts. Draw settles on a font size,
 * packs the values that shape the pixels into Numbers, and asks the renderer for a texture only
 * when those, the string, the font or the renderer's generation differ from the last request.
 * PreferredSize goes through the same Numbers and request steps but keeps its own remembered
 * result, and so does the best-fit search, so measuring never disturbs the texture Draw holds.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace gf {
namespace {
int StyleBits(Text::FontStyle s) {
    switch (s) {
        case Text::FontStyle::Bold: return FontCache::Bold;
        case Text::FontStyle::Italic: return FontCache::Italic;
        case Text::FontStyle::BoldAndItalic: return FontCache::Bold | FontCache::Italic;
        default: return FontCache::Regular;
    }
}
// A product just under a whole pixel still counts as that pixel: 119.995 becomes 120, not 119. The
// result is at least 1 because MakeNumbers uses 0 for "no limit", and an empty rectangle must not
// switch the limit off.
int Pixels(float units, float scale) { return std::max(1, static_cast<int>(std::floor(units * scale + 0.01f))); }
}  // namespace

Text::Numbers Text::MakeNumbers(float scale, const Rect& rect, int size) const {
    Numbers n;
    n.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * scale)), FontCache::kMinSize, FontCache::kMaxSize);
    n.scale = scale;
    n.style = StyleBits(fontStyle);
    // Alpha is left out, so a fading label keeps equal Numbers and its texture.
    n.rgb = (uint32_t{color.R8()} << 16) | (uint32_t{color.G8()} << 8) | color.B8();
    n.wrap = wrapping ? Pixels(rect.w, scale) : 0;
    n.maxHeight = verticalOverflow == VerticalOverflow::Truncate ? Pixels(rect.h, scale) : 0;
    n.lineSpacing = lineSpacing;
    // Anchors whose values differ by three or six share one rendering; the vertical part is
    // applied in Draw when the quad is placed.
    n.align = static_cast<int>(alignment) % 3;
    n.rich = richText;
    return n;
}

// The font and string come from the label rather than from n, which is why Draw and PreferredSize
// compare those two separately.
TextRequest Text::MakeRequest(const Numbers& n) const {
    TextRequest r;
    r.font = font;
    r.text = m_text;
    r.pixelSize = n.pixelSize;
    r.sizeScale = n.scale;
    r.style = n.style;
    r.color = color;
    r.wrapWidth = n.wrap;
    r.maxHeight = n.maxHeight;
    r.lineSpacing = n.lineSpacing;
    r.align = n.align;
    r.rich = n.rich;
    return r;
}

int Text::FitSize(Renderer& renderer, float scale, const Rect& rect) {
    Numbers key = MakeNumbers(scale, rect, 0);
    // Limits of 10 and 40 give 10040, so changing either one starts a new search.
    key.pixelSize = minSize * 1000 + maxSize;  // stands for the whole search range
    if (m_fitSize > 0 && key == m_fitFor && m_fitText == m_text && m_fitWidth == rect.w && m_fitHeight == rect.h) return m_fitSize;
    const float maxW = rect.w * scale + 0.5f, maxH = rect.h * scale + 0.5f;
    // Swapped limits are put in order. The lowest size is the answer when nothing fits.
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize), best = lo;
    auto measure = [&](int size) {
        Numbers n = MakeNumbers(scale, rect, size);
        // The height limit is removed so that the text is measured whole and can be seen to be too
        // tall.
        n.maxHeight = 0;
        return renderer.MeasureText(MakeRequest(n));
    };
    auto fits = [&](Vec2 size) { return size.x <= maxW && size.y <= maxH; };
    // A label grows about in step with its size: one measure at the largest size points close to
    // the answer, and the search looks there and next to it first. Each size measured opens a font.
    const Vec2 largest = measure(hi);
    if (fits(largest)) return Remember(key, rect, hi);
    // The largest size has just failed, so the search range ends one below it.
    const int top = hi--;
    const float share = std::min(largest.x > 0 ? maxW / largest.x : 1.0f, largest.y > 0 ? maxH / largest.y : 1.0f);
    int guess = static_cast<int>(std::floor(static_cast<float>(top) * share));
    bool near = true;
    // Bisection, with the first two probes steered by the guess. With limits 10 and 40 and a share
    // of 0.5 the first probe is 20; if it fits, 21 is tried next, and if that fails the loop ends
    // with 20. A guess of -1 is never in range, since lo is at least 1, and means plain halving.
    while (lo <= hi) {
        const int mid = guess >= lo && guess <= hi ? guess : (lo + hi) / 2;
        guess = -1;
        if (fits(measure(mid))) {
            best = mid;
            lo = mid + 1;
            if (near) guess = mid + 1;
        } else {
            hi = mid - 1;
            if (near) guess = mid - 1;
        }
        near = false;
    }
    return Remember(key, rect, best);
}

int Text::Remember(const Numbers& key, const Rect& rect, int best) {
    m_fitFor = key;
    m_fitText = m_text;
    m_fitWidth = rect.w;
    m_fitHeight = rect.h;
    m_fitSize = best;
    return best;
}

Vec2 Text::PreferredSize() {
    Engine* engine = Engine::Instance();
    Renderer* renderer = engine ? engine->Service<Renderer>() : nullptr;
    if (!renderer || !renderer->Ready()) return {};
    Canvas* c = rectTransform().canvas();
    const float scale = c ? c->ScaleFactor() : 1.0f;
    Numbers n = MakeNumbers(scale, rectTransform().LocalRect(), fontSize);
    // With both limits cleared, resizing the rectangle does not change the key, so a layout that
    // moves the label about causes no new measuring.
    n.wrap = 0;
    n.maxHeight = 0;
    if (m_preferredGeneration == renderer->Generation() && n == m_preferredFor && m_preferredText == m_text && m_preferredFont == font)
        return m_preferred;
    // Measured in pixels, returned in canvas units: 300 pixels at scale 2 are 150 units.
    m_preferred = renderer->MeasureText(MakeRequest(n)) / scale;
    m_preferredFor = n;
    m_preferredText = m_text;
    m_preferredFont = font;
    m_preferredGeneration = renderer->Generation();
    return m_preferred;
}

void Text::Draw(UiDrawContext& c) {
    const float alpha = color.a * c.alpha;
    if (alpha <= 0.0f || m_text.empty()) return;
    RectTransform& rt = rectTransform();
    const Rect r = rt.LocalRect();
    const float scale = c.canvasScale;
    const int size = bestFit ? FitSize(c.renderer, scale, r) : fontSize;
    m_usedSize = size;
    // Compared with what was rendered last; an unchanged label costs no copies.
    const Numbers numbers = MakeNumbers(scale, r, size);
    // The label holds its texture weakly. Once the texture has been released the lock fails, and
    // it is requested again even though nothing changed.
    std::shared_ptr<TextTexture> tex = m_texture.lock();
    if (!tex || !(numbers == m_rendered) || m_renderedText != m_text || m_renderedFont != font ||
        m_generation != c.renderer.Generation()) {
        tex = c.renderer.GetText(MakeRequest(numbers));
        m_texture = tex;
        m_rendered = numbers;
        m_renderedText = m_text;
        m_renderedFont = font;
        m_generation = c.renderer.Generation();
    }
    if (!tex || !tex->texture) return;
    // Marked here because a reused texture does not pass through GetText in this frame.
    tex->lastUsed = c.renderer.FrameNumber();

    // The block in canvas units, placed in the rectangle by the alignment (y up).
    const float w = static_cast<float>(tex->width) / scale, h = static_cast<float>(tex->height) / scale;
    const float x = r.x + (r.w - w) * HorizontalFraction(alignment);
    // A block 20 high in a rectangle 100 high at fraction 0.5 has its top at 60 and its bottom at
    // 40. A block taller than the rectangle makes the difference negative, so it sticks out by the
    // same fraction.
    const float top = r.y + r.h - (r.h - h) * VerticalFraction(alignment);
    const Quad quad = Quad::FromLocal(rt.LocalToScreen(false), {x, top - h, w, h});
    m_drawnBounds = quad.Bounds();
    c.renderer.DrawText(*tex, quad, alpha);
}

}  // namespace gf
