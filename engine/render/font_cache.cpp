/*
 * Finds the file for a font path and style, then opens it at a pixel size, remembering both
 * results. A style without its own file falls back to a plainer one, and SDL_ttf is told to
 * synthesise the rest. Get and ResolveFile share m_key as scratch space, so the file must be
 * resolved before the font's key is built. The cache owns the fonts, and a later Get may close one
 * it returned earlier.
 */
#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/core_log.h"
#include "engine/resources/asset_locator.h"

namespace gf {
namespace {
// Each open size holds its own copy of the font's tables (about 180 KB): the sizes in use now are kept.
constexpr size_t kMaxOpenFonts = 16;
}

// Resolved files and reported names stay, so a missing font is neither searched for nor warned
// about again.
void FontCache::Clear() {
    m_fonts.clear();
    m_lru.clear();
}

std::string FontCache::ResolveFile(std::string_view path, int style, int* synthetic) {
    m_key.assign(path);
    m_key += '|';
    m_key += static_cast<char>('0' + style);
    *synthetic = 0;
    if (auto it = m_files.find(m_key); it != m_files.end()) {
        // A leading '*' and a digit carry the style still to synthesise: "*2" before the file name
        // means Italic.
        if (it->second.size() > 1 && it->second[0] == '*') {
            *synthetic = it->second[1] - '0';
            return it->second.substr(2);
        }
        return it->second;
    }
    std::string file;
    int synth = 0;
    auto resolve = [](std::string_view p) -> std::string {
        if (!AssetLocator::IsSafeResourcePath(p)) return {};
        auto f = AssetLocator::Resolve(p, AssetLocator::kFontExtensions);
        return f ? f->string() : std::string();
    };
    const std::string base(path);
    if (style == (Bold | Italic)) {
        for (const char* suffix : {"-BoldOblique", "-BoldItalic"})
            if (file.empty()) file = resolve(base + suffix);
    } else if (style == Bold) {
        file = resolve(base + "-Bold");
    } else if (style == Italic) {
        for (const char* suffix : {"-Oblique", "-Italic"})
            if (file.empty()) file = resolve(base + suffix);
    }
    // Bold italic prefers a real bold file, slanted; failing that, the regular file gets both
    // styles.
    if (file.empty() && style == (Bold | Italic)) {
        file = resolve(base + "-Bold");
        if (!file.empty()) synth = Italic;
    }
    if (file.empty()) {
        file = resolve(base);
        synth = style;
    }
    std::string stored = synth ? std::string("*") + static_cast<char>('0' + synth) + file : file;
    m_files.emplace(m_key, std::move(stored));
    *synthetic = synth;
    return file;
}

TTF_Font* FontCache::Get(std::string_view path, int pixelSize, int style) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    style &= Bold | Italic;
    int synthetic = 0;
    const std::string file = ResolveFile(path, style, &synthetic);
    if (file.empty()) {
        if (m_reported.insert(std::string(path)).second)
            CoreLog(CoreLogLevel::Warning, "Font '" + std::string(path) + "' not found; its texts are not drawn");
        return nullptr;
    }
    // Keyed by the style left to synthesise, not the one asked for, so requests that end at the
    // same file share one open font.
    m_key = file;
    m_key += '|';
    m_key += std::to_string(pixelSize);
    m_key += '|';
    m_key += static_cast<char>('0' + synthetic);
    if (auto it = m_fonts.find(m_key); it != m_fonts.end()) {
        // Splicing moves the node without invalidating the iterator kept in the font's entry.
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        return it->second.font.get();
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (m_reported.insert(file).second)
            CoreLog(CoreLogLevel::Warning, "Font file '" + file + "' could not be opened: " + TTF_GetError());
        return nullptr;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    if (synthetic & Bold) ttfStyle |= TTF_STYLE_BOLD;
    if (synthetic & Italic) ttfStyle |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, ttfStyle);
    // Evicting only after a successful open means a bad file never costs a cached font.
    if (m_fonts.size() >= kMaxOpenFonts) {
        auto victim = m_fonts.find(m_lru.back());
        m_fonts.erase(victim);
        m_lru.pop_back();
    }
    m_lru.push_front(m_key);
    m_fonts.emplace(m_key, Open{SdlPtr<TTF_Font>(font), m_lru.begin()});
    return font;
}

}  // namespace gf
