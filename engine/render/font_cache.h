#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sdl_handle.h"
#include "engine/render/string_hash.h"

namespace gf {

// Open fonts by (resource path, pixel size, style). Bold and italic use the family's own files when
// the assets have them ("Fonts/DejaVuSans-Bold" next to "Fonts/DejaVuSans"), else a synthesised style.
// A missing font is reported once. Needs TTF_Init to have been called.
class FontCache {
public:
    enum Style : int { Regular = 0, Bold = 1, Italic = 2 };

    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the font cannot be opened.
    TTF_Font* Get(std::string_view path, int pixelSize, int style);
    void Clear();
    size_t OpenCount() const { return m_fonts.size(); }

    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

private:
    struct Open {
        SdlPtr<TTF_Font> font;
        std::list<std::string>::iterator lru;
    };
    // File for a family and style, and whether the style still has to be synthesised.
    std::string ResolveFile(std::string_view path, int style, int* syntheticStyle);

    std::unordered_map<std::string, Open, StringHash, std::equal_to<>> m_fonts;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> m_files;  // "path|style" -> file
    std::list<std::string> m_lru;  // most recent first
    std::set<std::string, std::less<>> m_reported;
    std::string m_key;
};

}  // namespace gf
