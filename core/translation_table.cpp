/*
 * Reads semicolon-separated text into a table for one language. The first line names the
 * languages, and each later line holds a key followed by its texts. Split and Trim work on views
 * into the input, and strings are copied only when stored in the table.
 */
#include "core/translation_table.h"

namespace glintfall {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Returns at least one part, even for empty input, so Parse may read the first line and the first
// cell unchecked. "a;;b" gives three parts, the middle one empty.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

TranslationTable TranslationTable::Parse(std::string_view text, const std::string& lang, const Logger& warn) {
    TranslationTable table;
    table.language = lang;
    // An editor may save the file with a byte-order mark; it is not part of the first heading.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    const std::vector<std::string_view> lines = Split(text, '\n');
    // Trimming also drops the carriage return of a Windows line ending, which would otherwise
    // stick to the last language's name.
    const std::vector<std::string_view> header = Split(Trim(lines.front()), ';');
    bool found = false;
    for (size_t i = 1; i < header.size(); ++i) {
        table.availableLanguages.emplace_back(header[i]);
        if (header[i] == lang) {  // the last match wins
            table.column = i;
            found = true;
        }
    }
    // For an unknown language the texts come from the first column after the keys.
    if (!found) {
        table.language = std::string(header[0]);
        table.column = 1;
    }

    for (size_t n = 1; n < lines.size(); ++n) {
        // Only the ends of the line are trimmed, so spaces around inner separators stay in the
        // cells. A blank line gives one empty cell and is skipped below.
        const std::vector<std::string_view> cells = Split(Trim(lines[n]), ';');
        if (cells[0].empty()) {
            if (warn) warn(kEmptyKeyMessage);
            continue;
        }
        // Column 2 needs at least three cells.
        if (cells.size() <= table.column) {
            // Too few cells for this language: leave the key out, so the label shows the key.
            if (warn)
                warn("Translations line " + std::to_string(n) + " (" + std::string(cells[0]) + ") has no text for " +
                     table.language);
            continue;
        }
        // When a key is repeated, the later line replaces the earlier text.
        table.translations[std::string(cells[0])] = std::string(cells[table.column]);
    }
    return table;
}

}  // namespace glintfall
