/*
 * Reads the pixel size an SVG declares straight from its text, without building an XML tree.
 * FindSvgRootTag returns offsets into the document, and FindSvgAttribute returns offsets into the
 * tag it is given, so a caller cuts the tag out first and then indexes that piece. ParseSvgSize
 * chains the two and turns the values into numbers, with the viewBox as fallback. No state is kept
 * between calls, and malformed input gives an empty optional.
 */
#include "engine/render/svg_size.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace gf {
namespace {

// Value of attribute `name` inside one tag, or empty.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    const auto span = FindSvgAttribute(tag, name);
    if (!span) return std::nullopt;
    return tag.substr(span->begin, span->end - span->begin);
}

// Consumes the number from the front of `s`, so repeated calls walk a list: "0 0 24,12" gives 0,
// 0, 24, 12 and then nothing.
std::optional<float> ParseNumber(std::string_view& s) {
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == ',')) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // std::from_chars for float is available in libstdc++ 11+.
    float value = 0;
    const char* begin = s.data();
    // std::from_chars rejects a leading plus sign.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), value);
    if (ec != std::errc()) return std::nullopt;
    // Measured from s.data(), not `begin`, so that a skipped plus is removed as well.
    s.remove_prefix(static_cast<size_t>(ptr - s.data()));
    return value;
}

std::optional<float> ParseLength(std::string_view s) {
    const std::optional<double> v = SvgLengthInPixels(s);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

// Absolute units are converted at 96 pixels to the inch: "72pt" gives 72 * 96 / 72 = 96. Relative
// units and percentages give nothing: "2em" parses as 2 and leaves "em", which matches no unit.
// The sign is not checked here, so callers test for a value above 0.
std::optional<double> SvgLengthInPixels(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan" as successes, hence the separate finite test.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(ptr - s.data()));
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    constexpr double dpi = 96.0;
    double factor = 1.0;
    if (s.empty() || s == "px") factor = 1.0;
    else if (s == "pt") factor = dpi / 72.0;
    else if (s == "pc") factor = dpi / 6.0;
    else if (s == "mm") factor = dpi / 25.4;
    else if (s == "cm") factor = dpi / 2.54;
    else if (s == "in") factor = dpi;
    else return std::nullopt;
    return value * factor;
}

// The colon counts as part of a name, so a prefixed name such as "svg:svg" is read in one piece.
// The cast matters because isalnum is undefined for negative char values.
bool IsSvgNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.'; }

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where `what` ends after `from`, or npos.
size_t After(std::string_view document, size_t from, std::string_view what) {
    const size_t at = document.find(what, from);
    return at == std::string_view::npos ? at : at + what.size();
}

// Past a DOCTYPE, whose internal subset in brackets may hold quoted text, comments and '>'.
size_t AfterDoctype(std::string_view document, size_t i) {
    int depth = 0;
    while (i < document.size()) {
        const char c = document[i];
        if (c == '"' || c == '\'') {
            const size_t close = document.find(c, i + 1);
            if (close == std::string_view::npos) return close;
            i = close + 1;
        } else if (document.substr(i, 4) == "<!--") {
            // Skipped whole, since an apostrophe in a comment would otherwise be taken for an
            // opening quote.
            i = After(document, i + 4, "-->");
            if (i == std::string_view::npos) return i;
        } else {
            if (c == '[') ++depth;
            if (c == ']') --depth;
            ++i;
            // In <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' is met at depth 1 and passed; the
            // second, at depth 0, ends it. `i` is already one past it.
            if (c == '>' && depth <= 0) return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// The span starts at '<' and stops before the closing '>', so text appended from its end still
// begins with that '>'.
std::optional<SvgSpan> FindSvgRootTag(std::string_view document) {
    // The first svg element, read markup by markup: the XML declaration, processing instructions,
    // comments, character data and a DOCTYPE are passed over whole, even when they mention "<svg".
    size_t i = 0;
    while ((i = document.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = document.substr(i);
        if (rest.substr(0, 2) == "<?") {
            i = After(document, i + 2, "?>");
        } else if (rest.substr(0, 4) == "<!--") {
            // Searching from behind the opening marker keeps its own dashes from counting towards
            // the closing one.
            i = After(document, i + 4, "-->");
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            i = After(document, i + 9, "]]>");
        } else if (rest.substr(0, 2) == "<!") {
            // Must come after the comment and CDATA tests, because both also begin with "<!".
            i = AfterDoctype(document, i + 2);
        } else {
            // A closing tag gets an empty name here, as '/' is no name character, and is passed
            // over like other elements.
            size_t nameEnd = i + 1;
            while (nameEnd < document.size() && IsSvgNameChar(document[nameEnd])) ++nameEnd;
            const std::string_view name = document.substr(i + 1, nameEnd - i - 1);
            const bool svg = name == "svg" || (name.size() > 4 && name.substr(name.size() - 4) == ":svg");
            // Up to the '>' that closes the tag: one inside a quoted value does not.
            size_t j = nameEnd;
            for (; j < document.size() && document[j] != '>'; ++j) {
                if (document[j] == '"' || document[j] == '\'') {
                    // `j` lands on the closing quote and the loop's increment steps past it.
                    j = document.find(document[j], j + 1);
                    if (j == std::string_view::npos) return std::nullopt;
                }
            }
            if (j >= document.size()) return std::nullopt;
            if (svg) return SvgSpan{i, j};
            i = j + 1;
        }
        if (i == std::string_view::npos) return std::nullopt;
    }
    return std::nullopt;
}

// The span excludes the quotes, and an empty value gives an empty span rather than no result.
// Names must match whole and in case, so "stroke-width" is not "width". Malformed text ahead of
// the wanted attribute ends the search.
std::optional<SvgSpan> FindSvgAttribute(std::string_view tag, std::string_view name) {
    // Read attribute by attribute, so that a name inside another attribute's value is never taken.
    size_t i = 0;
    if (i < tag.size() && tag[i] == '<') ++i;
    while (i < tag.size() && IsSvgNameChar(tag[i])) ++i;  // the element's own name
    while (i < tag.size()) {
        while (i < tag.size() && (IsXmlSpace(tag[i]) || tag[i] == '/')) ++i;
        const size_t nameBegin = i;
        while (i < tag.size() && IsSvgNameChar(tag[i])) ++i;
        // Reached at the end of the tag or at a character that cannot start a name; going on would
        // loop without advancing.
        if (i == nameBegin) return std::nullopt;
        const std::string_view attribute = tag.substr(nameBegin, i - nameBegin);
        while (i < tag.size() && IsXmlSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') return std::nullopt;
        ++i;
        while (i < tag.size() && IsXmlSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i++];
        const size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        if (attribute == name) return SvgSpan{i, end};
        i = end + 1;
    }
    return std::nullopt;
}

std::optional<Vec2> ParseSvgSize(std::string_view document) {
    const auto root = FindSvgRootTag(document);
    if (!root) return std::nullopt;
    const std::string_view tag = document.substr(root->begin, root->end - root->begin);

    std::optional<float> w, h;
    // An unusable length such as "100%" leaves `w` empty, just as if the attribute were absent, so
    // the viewBox can still decide.
    if (auto a = Attribute(tag, "width")) w = ParseLength(*a);
    if (auto a = Attribute(tag, "height")) h = ParseLength(*a);
    if (w && h && *w > 0 && *h > 0) return Vec2{*w, *h};

    if (auto box = Attribute(tag, "viewBox")) {
        std::string_view s = *box;
        // Declarators are initialised left to right, which the calls rely on, as each takes its
        // number off the front of `s`.
        auto x = ParseNumber(s), y = ParseNumber(s), vw = ParseNumber(s), vh = ParseNumber(s);
        if (x && y && vw && vh && *vw > 0 && *vh > 0) {
            // One declared side keeps the viewBox's aspect.
            if (w && *w > 0) return Vec2{*w, *w * *vh / *vw};
            // With height 50 and viewBox "0 0 200 100" the width becomes 50 * 200 / 100 = 100.
            if (h && *h > 0) return Vec2{*h * *vw / *vh, *h};
            return Vec2{*vw, *vh};
        }
    }
    return std::nullopt;
}

}  // namespace gf
