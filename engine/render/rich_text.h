#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace gf {

// One stretch of a label with a single style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color{};
    int size = 0;  // 0: the label's own size; else the size given by a <size=N> tag

    bool SameStyle(const TextRun& o) const {
        return bold == o.bold && italic == o.italic && hasColor == o.hasColor && (!hasColor || color == o.color) && size == o.size;
    }
};

// Splits a label with markup into runs. Understood: <b>..</b>, <i>..</i>, <color=#RRGGBB>.. or
// #RRGGBBAA or a plain colour name ..</color>, <size=N>..</size> (N from 1 to 500). A tag that is
// unknown, malformed, closes something else than the innermost open tag, or is never closed is
// kept as literal text, so a translation with a typo still shows all its words.
std::vector<TextRun> ParseRichText(std::string_view input);

// The label without its markup (what ParseRichText would show, as one string).
std::string StripRichText(std::string_view input);

}  // namespace gf
