/*
 * Turns a label with inline tags into styled runs in three passes: cut the input into text and tag
 * tokens, pair the tags with a stack, then walk the tokens while tracking the current style. A tag
 * takes effect only if the pairing pass marked it; otherwise its source characters are appended as
 * text. Tokens hold views into the input, so the input must stay alive until the runs, which own
 * their text, are built.
 */
#include "engine/render/rich_text.h"

#include <cctype>
#include <optional>

namespace gf {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    TagKind kind = TagKind::Bold;
    std::string_view source;  // the original characters
    Color color{};
    int size = 0;
    // Set by MatchTags on both tags of a pair; a tag left false is shown as text.
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value may be quoted. Names are compared exactly, so Red is refused while red is found. For
// #ff8000 the bytes become 255, 128, 0 and keep the preset alpha of 255; eight digits overwrite
// the alpha too.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // An even number of digits is what lets the loop below read v[i + 1].
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v.size(); i += 2) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
    }
    static const struct {
        std::string_view name;
        uint32_t rgb;
    } names[] = {{"black", 0x000000}, {"white", 0xffffff}, {"red", 0xff0000},    {"green", 0x008000},
                 {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500}, {"grey", 0x808080},
                 {"gray", 0x808080},  {"cyan", 0x00ffff},   {"magenta", 0xff00ff}, {"purple", 0x800080},
                 {"brown", 0xa52a2a}, {"lime", 0x00ff00}};
    for (const auto& n : names)
        if (n.name == v) return Color::Hex(n.rgb);
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view v) {
    // At most three digits keep n at 999 or below, so the sum cannot overflow. Leading zeros are
    // accepted: 007 gives 7.
    if (v.empty() || v.size() > 3) return std::nullopt;
    int n = 0;
    for (char c : v) {
        // The cast matters because isdigit is undefined for negative values, which UTF-8 bytes
        // become where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 500) return std::nullopt;
    return n;
}

// Reads a tag starting at s[0] == '<'; nullopt when it is not one we understand.
std::optional<Token> ParseTag(std::string_view s) {
    const size_t end = s.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    // A '<' inside means this '<' is text and the next one may start the tag.
    if (s.substr(1, end - 1).find('<') != std::string_view::npos) return std::nullopt;
    Token t;
    t.source = s.substr(0, end + 1);
    std::string_view body = s.substr(1, end - 1);
    if (!body.empty() && body.front() == '/') {
        t.type = Token::Type::Close;
        body.remove_prefix(1);
        if (body == "b") t.kind = TagKind::Bold;
        else if (body == "i") t.kind = TagKind::Italic;
        else if (body == "color") t.kind = TagKind::Color;
        else if (body == "size") t.kind = TagKind::Size;
        else return std::nullopt;
        return t;
    }
    t.type = Token::Type::Open;
    if (body == "b") {
        t.kind = TagKind::Bold;
        return t;
    }
    if (body == "i") {
        t.kind = TagKind::Italic;
        return t;
    }
    if (body.starts_with("color=")) {
        auto c = ParseColor(body.substr(6));
        if (!c) return std::nullopt;
        t.kind = TagKind::Color;
        t.color = *c;
        return t;
    }
    if (body.starts_with("size=")) {
        auto n = ParseSize(body.substr(5));
        if (!n) return std::nullopt;
        t.kind = TagKind::Size;
        t.size = *n;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view input) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    size_t i = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) tokens.push_back({Token::Type::Text, TagKind::Bold, input.substr(textStart, upTo - textStart)});
    };
    while (i < input.size()) {
        if (input[i] == '<') {
            if (auto tag = ParseTag(input.substr(i))) {
                flushText(i);
                tokens.push_back(*tag);
                // Pending text restarts behind the tag. When ParseTag refuses, only i moves on, so
                // the '<' stays in the pending text.
                i += tag->source.size();
                textStart = i;
                continue;
            }
        }
        ++i;
    }
    flushText(input.size());
    return tokens;
}

// A closing tag is compared with the innermost open tag only, and a mismatch leaves the stack
// alone. For open b, close i, close b, the close i stays text and the b pair still matches. For
// open b, open i, close b, the open i blocks the match and all three stay text.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close && !open.empty() && tokens[open.back()].kind == t.kind) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view input) {
    std::vector<Token> tokens = Tokenize(input);
    MatchTags(tokens);

    std::vector<TextRun> runs;
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;
    // Adds text in the current style, joining it to the last run when the style is equal, so a tag
    // kept as text does not split the words around it.
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        TextRun style;
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.hasColor = !colors.empty();
        if (style.hasColor) style.color = colors.back();
        style.size = sizes.empty() ? 0 : sizes.back();
        if (!runs.empty() && runs.back().SameStyle(style)) {
            runs.back().text.append(text);
            return;
        }
        style.text = std::string(text);
        runs.push_back(std::move(style));
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.matched) {
            append(t.source);
            continue;
        }
        const int delta = t.type == Token::Type::Open ? 1 : -1;
        switch (t.kind) {
            case TagKind::Bold: bold += delta; break;
            case TagKind::Italic: italic += delta; break;
            // The innermost value applies and popping brings the outer one back. Matched tags are
            // properly nested, so a close always finds its own value on top of the stack.
            case TagKind::Color:
                if (delta > 0) colors.push_back(t.color);
                else colors.pop_back();
                break;
            case TagKind::Size:
                if (delta > 0) sizes.push_back(t.size);
                else sizes.pop_back();
                break;
        }
    }
    return runs;
}

// Uses the full parse, so tags that are kept as text there are kept here too.
std::string StripRichText(std::string_view input) {
    std::string out;
    for (const TextRun& r : ParseRichText(input)) out += r.text;
    return out;
}

}  // namespace gf
