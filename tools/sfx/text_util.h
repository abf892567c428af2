/*
 * Breaks text into words, numbers, pitches and checked voice settings. The helpers chain:
 * StripComment cuts the remark off a line, SplitWords parts the rest, SplitKeyValue halves a
 * key=value word, and ApplyVoiceKey stores the result in a VoiceSpec through ParseNumber. Failures
 * come back as false or as an error text, and no state is kept between calls.
 */
#pragma once

// Small parsing helpers shared by the effect recipes and the music patterns.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

inline std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// A comment starts with '#' at the start of a word, so sharps such as "F#4" stay notes.
inline std::string StripComment(const std::string& line) {
    // The first '#' that opens a word ends the line: "C4 F#4 # hook" becomes "C4 F#4 ", whose
    // trailing space SplitWords skips.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    }
    return line;
}

// A plain decimal number; the whole text must be used, so "0.5s" or "" is an error rather than a silent 0.
inline bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod writes value even for text that is then refused: "0.5s" leaves 0.5 behind, so value
    // counts only after a true return.
    value = std::strtod(text.c_str(), &end);
    // isfinite turns away "inf" and "nan", which strtod accepts.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// "A4" is 440 Hz; also "C#5", "Bb3", or a frequency in Hz such as "660".
inline bool ParseFrequency(const std::string& text, double& hz) {
    if (text.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') return ParseNumber(text, hz) && hz >= 0.0;
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t pos = 1;
    if (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        // The result may leave 0..11 without harm: "Cb4" gives -1, so midi becomes 59, the same as
        // "B3".
        semitone += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    int octave = 0;
    const char* begin = text.c_str() + pos;
    const char* end = text.c_str() + text.size();
    const auto result = std::from_chars(begin, end, octave);
    // from_chars stops at the first character it can't use, so comparing ptr with end refuses
    // "A4x"; a bare "A" fails for lack of an octave.
    if (pos >= text.size() || result.ec != std::errc() || result.ptr != end || octave < 0 || octave > 9) return false;
    // Octave 4 starts at midi 60. "C#5" gives 6 * 12 + 1 = 73, four semitones above the 69 of A4,
    // so about 554.37 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Applies one key=value setting to a voice. Returns an error text, empty on success.
inline std::string ApplyVoiceKey(VoiceSpec& v, const std::string& key, const std::string& value) {
    double number = 0.0;
    // sweep and vib take values that aren't single numbers, so they must be handled before the
    // ParseNumber check below.
    if (key == "sweep") {
        if (value == "lin") v.sweep = Sweep::Linear;
        else if (value == "exp") v.sweep = Sweep::Exponential;
        else return "sweep must be lin or exp, not '" + value + "'";
        return {};
    }
    if (key == "vib") {
        const auto colon = value.find(':');
        // Parsed into locals first, so a bad depth can't leave the voice with only a new rate.
        double rate = 0.0;
        double depth = 0.0;
        if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), rate) ||
            !ParseNumber(value.substr(colon + 1), depth)) {
            return "vib needs RATE:DEPTH, not '" + value + "'";
        }
        v.vibratoRate = rate;
        v.vibratoDepth = depth;
        return {};
    }
    if (!ParseNumber(value, number)) return "'" + key + "' needs a number, not '" + value + "'";
    struct Field {
        const char* name;
        double VoiceSpec::*member;
        double low;
        double high;
    };
    // Both limits are allowed. A sweeptime of 0 makes RenderVoice sweep over the whole voice,
    // since it tests for > 0, while an lpend of 0 is a real end point that Svf::Set raises to 10
    // Hz.
    static const Field kFields[] = {
        {"a", &VoiceSpec::attack, 0.0, 30.0},         {"d", &VoiceSpec::decay, 0.0, 30.0},
        {"s", &VoiceSpec::sustain, 0.0, 1.0},          {"r", &VoiceSpec::release, 0.0, 30.0},
        {"vol", &VoiceSpec::volume, 0.0, 4.0},         {"sweeptime", &VoiceSpec::sweepTime, 0.0, 30.0},
        {"bend", &VoiceSpec::bend, -96.0, 96.0},       {"lp", &VoiceSpec::lowPass, 0.0, 30000.0},
        {"lpend", &VoiceSpec::lowPassEnd, 0.0, 30000.0}, {"hp", &VoiceSpec::highPass, 0.0, 30000.0},
        {"q", &VoiceSpec::resonance, 0.1, 20.0},       {"duty", &VoiceSpec::duty, 0.05, 0.95},
        {"rate", &VoiceSpec::noiseRate, 0.0, 48000.0}, {"ratio", &VoiceSpec::ratio, 0.0, 32.0},
        {"index", &VoiceSpec::index, 0.0, 64.0},       {"damp", &VoiceSpec::damp, 0.0, 1.0},
        {"detune", &VoiceSpec::detune, -24.0, 24.0},
    };
    for (const auto& field : kFields) {
        if (key != field.name) continue;
        if (number < field.low || number > field.high) {
            std::ostringstream message;
            message << "'" << key << "' must be within " << field.low << ".." << field.high << ", not " << value;
            return message.str();
        }
        v.*field.member = number;
        return {};
    }
    return "unknown key '" + key + "'";
}

inline bool SplitKeyValue(const std::string& word, std::string& key, std::string& value) {
    // Only the first '=' splits, so "a=b=c" gives "a" and "b=c". An empty key is refused, but "a="
    // passes with an empty value, which ParseNumber then rejects.
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

}  // namespace sfx
