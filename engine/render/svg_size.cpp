/*
 * Works out an SVG document's size in pixels by scanning its text, without parsing the XML.
 * ParseSvgSize cuts out the root tag, looks up width and height in it, then viewBox, and turns
 * their text into numbers. The spans count from the start of the view that was searched: the
 * document for the root tag, the tag for an attribute. A missing or unusable piece gives an empty
 * optional, so that the next source can be tried.
 */
#include "engine/render/svg_size.h"

#include <cctype>
#include <charconv>
#include <string>

namespace gf {
namespace {

// Value of attribute `name` inside one tag, or empty.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    const auto span = FindSvgAttribute(tag, name);
    if (!span) return std::nullopt;
    return tag.substr(span->begin, span->end - span->begin);
}

std::optional<float> ParseNumber(std::string_view& s) {
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == ',')) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // std::from_chars for float is available in libstdc++ 11+.
    float value = 0;
    const char* begin = s.data();
    // from_chars takes no leading plus, so it is stepped over here; the prefix removed below
    // counts from s.data() and so includes it.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), value);
    if (ec != std::errc()) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(ptr - s.data()));
    return value;
}

// A length with an optional unit; percentages and font-relative units are refused.
std::optional<float> ParseLength(std::string_view s) {
    std::optional<float> v = ParseNumber(s);
    if (!v) return std::nullopt;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    constexpr float dpi = 96.0f;
    float factor = 1.0f;
    // What is left after the number decides the unit: "10mm" leaves "mm" and gives 10 * 96 / 25.4,
    // about 37.8 pixels, while "50%" leaves "%" and is refused.
    if (s.empty() || s == "px") factor = 1.0f;
    else if (s == "pt") factor = dpi / 72.0f;
    else if (s == "pc") factor = dpi / 6.0f;
    else if (s == "mm") factor = dpi / 25.4f;
    else if (s == "cm") factor = dpi / 2.54f;
    else if (s == "in") factor = dpi;
    else return std::nullopt;
    return *v * factor;
}

}  // namespace

bool IsSvgNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

std::optional<SvgSpan> FindSvgRootTag(std::string_view document) {
    size_t start = document.find("<svg");
    while (start != std::string_view::npos && start + 4 < document.size() && IsSvgNameChar(document[start + 4]))
        start = document.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    return SvgSpan{start, end};
}

std::optional<SvgSpan> FindSvgAttribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must stand alone: "width" inside "stroke-width" is passed over, because '-'
        // counts as a name character.
        const bool startOk = pos > 0 && !IsSvgNameChar(tag[pos - 1]);
        size_t i = pos + name.size();
        // Moved on before the checks, so that each continue resumes the search behind this match
        // instead of finding it again.
        pos = i;
        if (!startOk || (i < tag.size() && IsSvgNameChar(tag[i]))) continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        return SvgSpan{i, end};
    }
    return std::nullopt;
}

std::optional<Vec2> ParseSvgSize(std::string_view document) {
    const auto root = FindSvgRootTag(document);
    if (!root) return std::nullopt;
    const std::string_view tag = document.substr(root->begin, root->end - root->begin);

    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) w = ParseLength(*a);
    if (auto a = Attribute(tag, "height")) h = ParseLength(*a);
    // A side in percent is empty here, like an absent one, which sends the document on to its
    // viewBox.
    if (w && h && *w > 0 && *h > 0) return Vec2{*w, *h};

    if (auto box = Attribute(tag, "viewBox")) {
        std::string_view s = *box;
        // Each call removes its number from s, so these four must stay in the attribute's order.
        auto x = ParseNumber(s), y = ParseNumber(s), vw = ParseNumber(s), vh = ParseNumber(s);
        if (x && y && vw && vh && *vw > 0 && *vh > 0) {
            // One declared side keeps the viewBox's aspect.
            if (w && *w > 0) return Vec2{*w, *w * *vh / *vw};
            // With only a height of 200 and a 100 x 50 box, the size is 400 x 200.
            if (h && *h > 0) return Vec2{*h * *vw / *vh, *h};
            return Vec2{*vw, *vh};
        }
    }
    return std::nullopt;
}

}  // namespace gf
