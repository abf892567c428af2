#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glintfall {

// One language column of the translations file, read from its text:
//   line 0:  <key heading>;en;ru            (cells 1..n are language codes)
//   line k:  <key>;<text in en>;<text in ru>
// Lines split at '\n' and are trimmed at both ends (so "\r\n" reads like "\n"); cells split at
// every ';' and are not trimmed; there is no quoting. A later line with the same key wins.
struct TranslationTable {
    std::vector<std::string> availableLanguages;
    std::unordered_map<std::string, std::string> translations;
    // The language the column belongs to: the requested code, or the header's first cell when the
    // code is not in the header (column 1 is then used).
    std::string language;
    size_t column = 1;

    using Logger = std::function<void(const std::string& message)>;
    // `warn` receives the per-line messages (empty keys, short lines).
    static TranslationTable Parse(std::string_view text, const std::string& lang, const Logger& warn);

    static constexpr const char* kEmptyKeyMessage = "Some key is empty, check file with translations";
};

}  // namespace glintfall
