/*
 * Turns a text request into a texture: the request is flattened into a string key and looked up,
 * and on a miss it is laid out into lines of segments, drawn with SDL_ttf and stored. Layout and
 * drawing share m_runs and m_runFonts, which BuildLayout refills, so Render has to follow the
 * BuildLayout of the same request with no other layout in between. Entries stay until Sweep finds
 * them unused or the table too large. Dropping an entry empties the object itself, which a caller
 * may still hold.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/picture_cache.h"
#include "engine/render/software_blitter.h"

namespace gf {
namespace {

constexpr int kMaxTextureSide = 8192;
// Past this count Sweep evicts down to three quarters of it, 3000 entries.
constexpr size_t kMaxEntries = 4000;

enum class AtomType { Word, Space, Newline };
// The text is a view that owns nothing, so atoms live only within one BuildLayout call; segments
// copy what they need.
struct Atom {
    int run;
    std::string_view text;
    AtomType type;
    int width;
};

// SDL_ttf wants a terminated string, hence the copy of the view. A failed measurement counts as
// width 0.
int TextWidth(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the first `chars` UTF-8 characters of s.
size_t Utf8Prefix(std::string_view s, int chars) {
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        // Steps over the lead byte, then over its continuation bytes (10xxxxxx): one character of
        // the bytes C3 A9 61 gives 2.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, bool keepPremultiplied)
    : m_renderer(renderer), m_fonts(fonts), m_keepPremultiplied(keepPremultiplied) {}

TextCache::~TextCache() {
    for (auto& [key, e] : m_entries) Drop(*e);
}

// Clears the object rather than just releasing a reference, so other holders see a null texture.
// Width, height and id keep their values.
void TextCache::Drop(TextTexture& e) {
    e.texture.reset();
    e.surface.reset();
    e.premultiplied.clear();
}

// Alpha is left out because glyphs in the request's colour are drawn opaque: the same red at half
// and at full alpha shares one entry. Any new request field that changes pixels has to be added
// here, or different labels would get the same texture.
void TextCache::BuildKey(const TextRequest& r) {
    m_key.clear();
    m_key += r.font;
    char buf[160];
    const uint32_t rgb = (uint32_t{r.color.R8()} << 16) | (uint32_t{r.color.G8()} << 8) | r.color.B8();
    std::snprintf(buf, sizeof buf, "|%d|%.4f|%d|%06x|%d|%d|%.3f|%d|%d|", r.pixelSize, r.sizeScale, r.style, rgb, r.wrapWidth,
                  r.maxHeight, r.lineSpacing, r.align, r.rich ? 1 : 0);
    m_key += buf;
    m_key += r.text;
}

// Returns false only when a font is missing. An empty text still gives one line with the base
// font's height and width 0.
bool TextCache::BuildLayout(const TextRequest& req, Layout& out) {
    out = Layout{};
    m_runs.clear();
    if (req.rich) {
        m_runs = ParseRichText(req.text);
    } else if (!req.text.empty()) {
        m_runs.push_back(TextRun{req.text});
    }
    TTF_Font* baseFont = m_fonts.Get(req.font, req.pixelSize, req.style);
    if (!baseFont) return false;
    m_runFonts.clear();
    for (const TextRun& run : m_runs) {
        // A run without a size takes the request's; a run of size 20 at scale 1.5 is opened at 30
        // pixels.
        const int size = run.size > 0 ? static_cast<int>(std::lround(static_cast<float>(run.size) * req.sizeScale)) : req.pixelSize;
        int style = req.style;
        // Flags are only added, so a run cannot take away a style the request asks for.
        if (run.bold) style |= FontCache::Bold;
        if (run.italic) style |= FontCache::Italic;
        TTF_Font* f = m_fonts.Get(req.font, size, style);
        if (!f) return false;
        // Stays parallel to m_runs: segments store a run index that is used for both vectors.
        m_runFonts.push_back(f);
    }

    // Atoms: words, runs of spaces and line breaks, each within one run.
    std::vector<Atom> atoms;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        std::string_view s = m_runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') {
                atoms.push_back({static_cast<int>(r), s.substr(i, 1), AtomType::Newline, 0});
                ++i;
                continue;
            }
            const bool space = c == ' ' || c == '\t';
            size_t j = i + 1;
            while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
            std::string_view piece = s.substr(i, j - i);
            // A '\r' counts as a word character, so in "ab\r\n" it ends the word; it is cut here,
            // and a piece that was nothing else leaves no atom.
            if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
            if (!piece.empty())
                atoms.push_back({static_cast<int>(r), piece, space ? AtomType::Space : AtomType::Word, TextWidth(m_runFonts[r], piece)});
            i = j;
        }
    }

    const int wrap = req.wrapWidth;
    Line line;
    int x = 0;
    // Neighbouring pieces of one run join into a single segment, which is later drawn in one call.
    // The line takes the largest ascent and line skip among its fonts.
    auto place = [&](int run, std::string_view text, int width) {
        if (!line.segments.empty() && line.segments.back().run == run) {
            line.segments.back().text.append(text);
        } else {
            line.segments.push_back({run, std::string(text), x});
        }
        x += width;
        line.width = x;
        line.ascent = std::max(line.ascent, TTF_FontAscent(m_runFonts[static_cast<size_t>(run)]));
        line.height = std::max(line.height, TTF_FontLineSkip(m_runFonts[static_cast<size_t>(run)]));
    };
    auto endLine = [&]() {
        // A line with nothing placed on it takes the base font's metrics, so blank lines still use
        // up height.
        if (line.height == 0) {
            line.ascent = TTF_FontAscent(baseFont);
            line.height = TTF_FontLineSkip(baseFont);
        }
        out.lines.push_back(std::move(line));
        line = Line{};
        x = 0;
    };

    size_t i = 0;
    std::vector<const Atom*> pendingSpaces;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.type == AtomType::Newline) {
            // Spaces before a break are never placed, so they do not widen the line or shift it
            // when aligned.
            pendingSpaces.clear();
            endLine();
            ++i;
            continue;
        }
        if (a.type == AtomType::Space) {
            // Held back until a word follows. The pointers stay valid because atoms no longer
            // grows.
            pendingSpaces.push_back(&a);
            ++i;
            continue;
        }
        // A word may continue across runs ("<b>He</b>llo").
        size_t j = i;
        // All pieces are added up before deciding to wrap, so a tag inside a word is no place to
        // break: pieces of 20 and 30 are tested as 50.
        int wordWidth = 0;
        while (j < atoms.size() && atoms[j].type == AtomType::Word) wordWidth += atoms[j++].width;
        int spaceWidth = 0;
        for (const Atom* s : pendingSpaces) spaceWidth += s->width;
        // With wrap 100, x 80, a space of 5 and a word of 20, 105 is too wide: the space is
        // discarded and the word starts the next line at 0. An empty line is not ended, which
        // would only add a blank one.
        if (wrap > 0 && !line.segments.empty() && x + spaceWidth + wordWidth > wrap) {
            pendingSpaces.clear();
            spaceWidth = 0;
            endLine();
        }
        // Spaces at the start of the text or after an explicit break also get here, and so are
        // kept as indentation.
        for (const Atom* s : pendingSpaces) place(s->run, s->text, s->width);
        pendingSpaces.clear();
        for (size_t k = i; k < j; ++k) {
            const Atom& w = atoms[k];
            // Tested per piece, at the current x: for pieces of 60 and 60 with wrap 100, the first
            // is placed whole and the second is split in the 40 pixels left.
            if (wrap > 0 && x + w.width > wrap) {
                // Longer than a line: break between characters.
                std::string_view rest = w.text;
                TTF_Font* font = m_runFonts[static_cast<size_t>(w.run)];
                while (!rest.empty()) {
                    int extent = 0, count = 0;
                    const std::string tmp(rest);
                    TTF_MeasureUTF8(font, tmp.c_str(), std::max(0, wrap - x), &extent, &count);
                    size_t bytes = Utf8Prefix(rest, count);
                    // If nothing fits, the rest is tried again on a fresh line; if the line is
                    // already empty, one character is forced in. Either way the loop ends, since
                    // an empty line always consumes something.
                    if (bytes == 0) {
                        if (!line.segments.empty()) {
                            endLine();
                            continue;
                        }
                        bytes = Utf8Prefix(rest, 1);  // not even one character fits: show it anyway
                    }
                    const std::string_view part = rest.substr(0, bytes);
                    place(w.run, part, TextWidth(font, part));
                    rest.remove_prefix(bytes);
                    // Only a remainder ends the line; after the last part it stays open for the
                    // text that follows.
                    if (!rest.empty()) endLine();
                }
            } else {
                place(w.run, w.text, w.width);
            }
        }
        i = j;
    }
    // Closes the line in progress. A final break adds a blank line, so "a\n" has two lines, and a
    // text without atoms still gets one.
    if (!line.segments.empty() || out.lines.empty() || (!atoms.empty() && atoms.back().type == AtomType::Newline)) endLine();

    // Vertical metrics; lines that do not fit the height limit (or a texture) are left out.
    int y = 0;
    size_t kept = 0;
    for (size_t n = 0; n < out.lines.size(); ++n) {
        Line& l = out.lines[n];
        // The advance is the step to the next line, while the bottom never cuts into the line's
        // own height: two lines of height 20 at spacing 0.8 step by 16 and end at 36.
        const int advance = std::max(1, static_cast<int>(std::lround(static_cast<float>(l.height) * req.lineSpacing)));
        const int bottom = y + std::max(advance, l.height);
        if ((req.maxHeight > 0 && bottom > req.maxHeight) || bottom > kMaxTextureSide) break;
        out.height = bottom;
        out.width = std::max(out.width, l.width);
        y += advance;
        ++kept;
    }
    out.lines.resize(kept);
    // Bounds the surface Render composes; SDL clips glyphs reaching past its edge.
    out.width = std::min(out.width, kMaxTextureSide);
    return true;
}

SurfacePtr TextCache::Render(const TextRequest& req, const Layout& layout) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    const Color base = req.color.WithAlpha(1.0f);
    auto colorOf = [&](int run) { return m_runs[static_cast<size_t>(run)].hasColor ? m_runs[static_cast<size_t>(run)].color : base; };
    // A lone segment has nothing to be aligned with, so SDL_ttf's surface is returned as it is.
    // Its size may differ from the layout's, which is why Get reads the size from the surface.
    if (layout.lines.size() == 1 && layout.lines[0].segments.size() == 1) {
        const Segment& s = layout.lines[0].segments[0];
        ++m_renders;
        return SurfacePtr(TTF_RenderUTF8_Blended(m_runFonts[static_cast<size_t>(s.run)], s.text.c_str(), ToSdl(colorOf(s.run))));
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // Transparent pixels carry the text colour so that blending glyph edges in keeps their hue.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, base.R8(), base.G8(), base.B8(), 0));
    int y = 0;
    for (const Line& l : layout.lines) {
        // For a block 100 wide and a line of 60, centre starts at 20 and right at 40.
        const int offset = req.align == 1 ? (layout.width - l.width) / 2 : req.align == 2 ? layout.width - l.width : 0;
        for (const Segment& s : l.segments) {
            if (s.text.empty()) continue;
            TTF_Font* font = m_runFonts[static_cast<size_t>(s.run)];
            const SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, s.text.c_str(), ToSdl(colorOf(s.run))));
            ++m_renders;
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
            // Puts all fonts of a line on one baseline: with a line ascent of 20, a font with
            // ascent 14 starts 6 pixels lower.
            SDL_Rect dst{offset + s.x, y + l.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs.get(), nullptr, surface.get(), &dst);
        }
        // Has to be the same step as in BuildLayout, or the lines would not match the height
        // computed there.
        y += std::max(1, static_cast<int>(std::lround(static_cast<float>(l.height) * req.lineSpacing)));
    }
    return surface;
}

std::shared_ptr<TextTexture> TextCache::Get(const TextRequest& request, uint64_t frame) {
    BuildKey(request);
    if (auto it = m_entries.find(std::string_view(m_key)); it != m_entries.end()) {
        it->second->lastUsed = frame;
        return it->second;
    }
    auto entry = std::make_shared<TextTexture>();
    // A text rendered again after being dropped gets a new id.
    entry->id = m_nextId++;
    entry->lastUsed = frame;
    Layout layout;
    if (BuildLayout(request, layout)) {
        SurfacePtr surface = Render(request, layout);
        if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (surface) entry->texture = PictureCache::TextureFromSurface(m_renderer, surface.get());
        if (entry->texture) {
            SDL_SetTextureBlendMode(entry->texture.get(), SDL_BLENDMODE_BLEND);
            entry->width = surface->w;
            entry->height = surface->h;
            if (m_keepPremultiplied) SoftwareBlitter::Premultiply(surface.get(), entry->premultiplied);
            entry->surface = std::move(surface);
        }
    }
    // Stored even without a texture, so a missing font or an empty text is not laid out again at
    // each request; a failure is retried only once Sweep has removed the entry.
    m_entries.emplace(m_key, entry);
    return entry;
}

// Runs the full layout on each call and overwrites m_runs and m_runFonts; stored entries are
// neither read nor added.
Vec2 TextCache::Measure(const TextRequest& request) {
    Layout layout;
    if (!BuildLayout(request, layout)) return {};
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

// Counts 4 bytes per pixel for the texture, the surface and, if kept, the premultiplied copy: 100
// by 20 gives 16000 or 24000.
size_t TextCache::Bytes() const {
    size_t n = 0;
    for (const auto& [key, entry] : m_entries)
        if (entry) n += static_cast<size_t>(entry->width) * static_cast<size_t>(entry->height) * 4 * (entry->premultiplied.empty() ? 2 : 3);
    return n;
}

void TextCache::Sweep(uint64_t frame, uint64_t unusedFrames) {
    auto drop = [this](const std::shared_ptr<TextTexture>& e) { Drop(*e); };
    std::erase_if(m_entries, [&](auto& kv) {
        // With 300 unused frames, an entry last used in frame 100 survives frame 400 and goes in
        // 401.
        if (kv.second->lastUsed + unusedFrames >= frame) return false;
        drop(kv.second);
        return true;
    });
    if (m_entries.size() <= kMaxEntries) return;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (auto& [key, e] : m_entries) byAge.emplace_back(e->lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (size_t n = 0; n < byAge.size() && m_entries.size() > kMaxEntries * 3 / 4; ++n) {
        // Sorted oldest first, so what follows is in use too: the table may stay over its limit
        // rather than lose text of the current frame.
        if (byAge[n].first == frame) break;
        auto it = m_entries.find(byAge[n].second);
        drop(it->second);
        m_entries.erase(it);
    }
}

}  // namespace gf
