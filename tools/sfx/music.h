/*
 * Turns a line-based song text into a Song and renders that to a buffer of mono samples exactly
 * one loop long. Parsing never stops at a bad line: problems collect in the song's error list, and
 * rendering relies on that list being empty. Declarations must come in order, instrument before
 * voice before notes, since each line is resolved against what has been read so far. Note lines
 * pass through bracket splitting, then recursive group expansion, and end as a flat list of events
 * per voice. Rendering walks those lists, places each note by its beat, adds reverb, folds the
 * overhang back and sets the level last.
 */
#pragma once

// Music patterns: a loop of bars played by instruments, rendered so that its end flows back into its start.
//
//   tempo BPM                   beats per minute (a bar is four beats)
//   bars N                      loop length; every voice must fill it exactly
//   rate HZ                     sample rate (default 22050)
//   reverb MIX                  room on the whole mix
//   peak LEVEL                  final peak level (default 0.8)
//   instrument NAME WAVE key=value...   voice keys, plus gate (share of a note's length it is held)
//   voice ID INSTRUMENT         declares a line of notes
//   ID: TOKENS...               appends notes to voice ID
//
// Tokens: NOTE/BEATS (C4/1, F#3/0.5), a chord C4+E4+G4/2, a rest -/1, a group (TOKENS)xN. A note may end in '!'
// (accent) or '?' (soft), e.g. C4/1!. BEATS defaults to 1.

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "synth.h"
#include "text_util.h"

namespace sfx {

struct Instrument {
    VoiceSpec voice;
    // Multiplies the note's length to get the held time. Values above 1 are allowed, up to 4, and
    // make a note run into the next one; the release comes on top.
    double gate = 0.9;
};

struct NoteEvent {
    // Several entries sound together as a chord and share one length and velocity.
    std::vector<double> freqs;  // empty for a rest
    double beats = 1.0;
    double velocity = 1.0;
};

struct Voice {
    std::string id;
    std::string instrument;
    std::vector<NoteEvent> notes;
    // Line of the declaration, kept because a wrong total length is only discovered once the whole
    // file has been read.
    int line = 0;
};

// The initial values apply to settings the file omits. A song with entries in errors may be
// incomplete and is not meant for RenderSong.
struct Song {
    std::string name;
    double tempo = 100.0;
    int bars = 8;
    int rate = 22050;
    double reverb = 0.0;
    double peak = 0.8;
    std::map<std::string, Instrument> instruments;
    std::vector<Voice> voices;
    std::vector<std::string> errors;
};

// Works from the outside in: "C4+E4/2!" first loses its mark (velocity 1.25), then its length (2
// beats), and leaves "C4+E4" to be split into two frequencies. The mark has to go first, or it
// would end up in the number. Returns an empty string on success. The event must arrive fresh, as
// frequencies are appended and absent parts keep their defaults.
inline std::string ParseNoteToken(const std::string& token, NoteEvent& event) {
    std::string text = token;
    if (!text.empty() && (text.back() == '!' || text.back() == '?')) {
        event.velocity = text.back() == '!' ? 1.25 : 0.65;
        text.pop_back();
    }
    const auto slash = text.find('/');
    const std::string pitch = text.substr(0, slash);
    if (slash != std::string::npos) {
        if (!ParseNumber(text.substr(slash + 1), event.beats) || event.beats <= 0.0 || event.beats > 64.0) {
            return "bad length in '" + token + "'";
        }
    }
    // The length has been parsed by now, so a rest still takes up its beats.
    if (pitch == "-") return {};
    size_t start = 0;
    // The comparison includes the end so that a trailing plus is not silently dropped: in "C4+"
    // start becomes 3, equal to the size, and the empty last part still goes to ParseFrequency.
    while (start <= pitch.size()) {
        const auto plus = pitch.find('+', start);
        const std::string part = pitch.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        double hz = 0.0;
        if (!ParseFrequency(part, hz) || hz <= 0.0) return "bad note '" + part + "' in '" + token + "'";
        event.freqs.push_back(hz);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return {};
}

// Splits brackets off their notes: "(C4/1" becomes "(" "C4/1", and "E4/1)x2" becomes "E4/1" ")x2".
inline std::vector<std::string> SeparateBrackets(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (std::string word : words) {
        while (!word.empty() && word.front() == '(') {
            out.push_back("(");
            word.erase(0, 1);
        }
        const auto close = word.find(')');
        if (close == std::string::npos) {
            if (!word.empty()) out.push_back(word);
            continue;
        }
        if (close > 0) out.push_back(word.substr(0, close));
        // Several closings in a row, e.g. "C4/1)x2)x3", each keep their own count.
        std::string rest = word.substr(close);
        // Searching from position 1 skips the bracket that opens each piece: ")x2)x3" is cut at 3
        // into ")x2" and ")x3".
        while (!rest.empty()) {
            const auto nextClose = rest.find(')', 1);
            out.push_back(rest.substr(0, nextClose));
            if (nextClose == std::string::npos) break;
            rest = rest.substr(nextClose);
        }
    }
    return out;
}

// Reads tokens up to the matching ")" (or the end at depth 0), expanding groups like "(C4/1 E4/1)x2".
inline std::string ExpandTokens(const std::vector<std::string>& tokens, size_t& index, std::vector<NoteEvent>& out,
                                int depth) {
    // Note lines start at depth 0, so eight nested groups are accepted and a ninth is refused,
    // which also bounds the recursion.
    if (depth > 8) return "groups nest too deep";
    while (index < tokens.size()) {
        const std::string& token = tokens[index];
        if (token == "(") {
            ++index;
            std::vector<NoteEvent> group;
            // The inner call stops on the closing token without consuming it, because the repeat
            // count in that token belongs to this level.
            const std::string error = ExpandTokens(tokens, index, group, depth + 1);
            if (!error.empty()) return error;
            if (index >= tokens.size()) return "a group '(' is not closed";
            const std::string& closing = tokens[index];
            int times = 1;
            // A bare ")" plays the group once. For ")x3" the text after the x gives 3, while
            // ")x2.5" and ")x0" are refused.
            if (closing.size() > 1) {
                double count = 0.0;
                if (closing[1] != 'x' || !ParseNumber(closing.substr(2), count) || count < 1 || count > 64 ||
                    count != std::floor(count)) {
                    return "a group ends in ')' or ')xN', not '" + closing + "'";
                }
                times = static_cast<int>(count);
            }
            ++index;
            // The group is already fully expanded here, so nested counts multiply: "((C4)x2 E4)x3"
            // yields 9 notes.
            for (int t = 0; t < times; ++t) out.insert(out.end(), group.begin(), group.end());
            continue;
        }
        // SeparateBrackets emits no empty tokens, so there is always a first character to look at.
        if (token.front() == ')') {
            if (depth == 0) return "')' without '('";
            return {};
        }
        NoteEvent event;
        const std::string error = ParseNoteToken(token, event);
        if (!error.empty()) return error;
        out.push_back(event);
        ++index;
    }
    if (depth > 0) return "a group '(' is not closed";
    return {};
}

// A chord counts once, since its notes share one event.
inline double VoiceBeats(const Voice& voice) {
    double beats = 0.0;
    for (const auto& note : voice.notes) beats += note.beats;
    return beats;
}

// One line of a song file; `fail` records a problem on it.
using SongFail = std::function<void(const std::string&)>;

// tempo, bars, rate, reverb, peak: false when `head` is none of them.
inline bool ParseSongSetting(Song& song, const std::vector<std::string>& words, const SongFail& fail) {
    // A recognised setting with a bad value still returns true: fail has already recorded it, and
    // false would make ParseSong add an "unknown statement" error. Each branch tests the word
    // count first, so words[1] is read only if present. The old value stays in place after an
    // error.
    const std::string& head = words[0];
    double number = 0.0;
    if (head == "tempo") {
        if (words.size() != 2 || !ParseNumber(words[1], number) || number < 20 || number > 400) fail("tempo needs BPM (20..400)");
        else song.tempo = number;
    } else if (head == "bars") {
        // Comparing with the floor rejects 2.5 and the like, so the cast to int below loses
        // nothing.
        if (words.size() != 2 || !ParseNumber(words[1], number) || number < 1 || number > 256 || number != std::floor(number)) {
            fail("bars needs a whole number (1..256)");
        } else {
            song.bars = static_cast<int>(number);
        }
    } else if (head == "rate") {
        if (words.size() != 2 || !ParseNumber(words[1], number) || (number != 22050 && number != 44100)) {
            fail("rate must be 22050 or 44100");
        } else {
            song.rate = static_cast<int>(number);
        }
    } else if (head == "reverb") {
        if (words.size() != 2 || !ParseNumber(words[1], number) || number < 0 || number > 1) fail("reverb needs MIX (0..1)");
        else song.reverb = number;
    } else if (head == "peak") {
        if (words.size() != 2 || !ParseNumber(words[1], number) || number <= 0 || number > 1) fail("peak needs LEVEL (0..1]");
        else song.peak = number;
    } else {
        return false;
    }
    return true;
}

// instrument NAME WAVE key=value...
inline void ParseInstrument(Song& song, const std::vector<std::string>& words, const SongFail& fail) {
    if (words.size() < 3) {
        fail("instrument needs NAME WAVE key=value...");
        return;
    }
    Instrument instrument;
    if (!ParseWave(words[2], instrument.voice.wave)) {
        fail("unknown wave '" + words[2] + "'");
        return;
    }
    // A bad key is reported and skipped rather than ending the loop, so one pass shows all
    // mistakes on the line.
    for (size_t i = 3; i < words.size(); ++i) {
        std::string key;
        std::string value;
        if (!SplitKeyValue(words[i], key, value)) {
            fail("expected key=value, not '" + words[i] + "'");
            continue;
        }
        if (key == "gate") {
            double number = 0.0;
            if (!ParseNumber(value, number) || number <= 0 || number > 4) fail("gate must be within 0..4");
            else instrument.gate = number;
            continue;
        }
        const std::string error = ApplyVoiceKey(instrument.voice, key, value);
        if (!error.empty()) fail(error);
    }
    if (song.instruments.count(words[1]) != 0) fail("instrument '" + words[1] + "' is already defined");
    // Stored even after a key error, so that later voice lines do not also complain about an
    // unknown instrument.
    song.instruments[words[1]] = instrument;
}

// voice ID INSTRUMENT
inline void ParseVoice(Song& song, std::map<std::string, size_t>& voiceIndex, const std::vector<std::string>& words,
                       int lineNumber, const SongFail& fail) {
    if (words.size() != 3) {
        fail("voice needs ID INSTRUMENT");
        return;
    }
    if (song.instruments.count(words[2]) == 0) {
        fail("unknown instrument '" + words[2] + "'");
        return;
    }
    if (voiceIndex.count(words[1]) != 0) {
        fail("voice '" + words[1] + "' is already declared");
        return;
    }
    // The index is taken before the push, so it names the element about to be added. An index
    // stays valid when the vector grows; a pointer into it might not.
    voiceIndex[words[1]] = song.voices.size();
    song.voices.push_back({words[1], words[2], {}, lineNumber});
}

// ID: notes...
inline void ParseNotes(Song& song, const std::map<std::string, size_t>& voiceIndex, std::vector<std::string> words,
                       const SongFail& fail) {
    const std::string id = words[0].substr(0, words[0].size() - 1);
    const auto it = voiceIndex.find(id);
    if (it == voiceIndex.end()) {
        fail("notes for undeclared voice '" + id + "'");
        return;
    }
    // The words came in by value, so the leading "ID:" can be dropped here without touching the
    // caller's list.
    words.erase(words.begin());
    const std::vector<std::string> tokens = SeparateBrackets(words);
    size_t index = 0;
    // Events go straight onto the voice's list, which is how several lines for one voice join up.
    // Each line is expanded on its own, so a group cannot continue on the next line.
    const std::string error = ExpandTokens(tokens, index, song.voices[it->second].notes, 0);
    if (!error.empty()) fail(error);
}

inline Song ParseSong(std::istream& in, const std::string& fileName, const std::string& name) {
    Song song;
    song.name = name;
    std::map<std::string, size_t> voiceIndex;
    std::string raw;
    int lineNumber = 0;
    // Captures lineNumber by reference, so each message carries the line being read at that
    // moment.
    const SongFail fail = [&](const std::string& message) {
        song.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + message);
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::vector<std::string> words = SplitWords(StripComment(raw));
        if (words.empty()) continue;
        // A copy, not a reference, as words may be moved away below.
        const std::string head = words[0];
        if (ParseSongSetting(song, words, fail)) continue;
        if (head == "instrument") {
            ParseInstrument(song, words, fail);
        } else if (head == "voice") {
            ParseVoice(song, voiceIndex, words, lineNumber, fail);
        } else if (head.back() == ':') {
            ParseNotes(song, voiceIndex, std::move(words), fail);
        } else {
            fail("unknown statement '" + head + "'");
        }
    }
    // Lengths are checked only after the last line, so "bars" may stand anywhere in the file.
    // Eight bars need 32 beats in every voice.
    const double loopBeats = song.bars * 4.0;
    for (const auto& voice : song.voices) {
        const double beats = VoiceBeats(voice);
        // The tolerance absorbs rounding in sums of fractions: ten notes of 0.1 beats do not add
        // up to exactly 1.
        if (std::abs(beats - loopBeats) > 1e-6) {
            song.errors.push_back(fileName + ":" + std::to_string(voice.line) + ": voice '" + voice.id + "' lasts " +
                                  std::to_string(beats) + " beats, the loop is " + std::to_string(loopBeats));
        }
    }
    if (song.voices.empty()) song.errors.push_back(fileName + ": no voice");
    return song;
}

inline Song LoadSong(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    if (!in) {
        // An unreadable file gives a song holding just this error, with no name, so callers need
        // only look at errors.
        Song song;
        song.errors.push_back(path + ": cannot open");
        return song;
    }
    return ParseSong(in, path, name);
}

// Beats times seconds per beat times rate, rounded to a whole sample. The defaults of 8 bars,
// tempo 100 and 22050 Hz give 19.2 s, or 423360 samples.
inline size_t LoopSamples(const Song& song) {
    return static_cast<size_t>(std::llround(song.bars * 4.0 * 60.0 / song.tempo * song.rate));
}

// Renders exactly one loop. Whatever rings past the loop's end (release tails, the room) is folded back onto its
// start, so playing the file on repeat has no seam.
inline std::vector<float> RenderSong(const Song& song) {
    const double rate = song.rate;
    const double secondsPerBeat = 60.0 / song.tempo;
    // Seeding from the name makes each render of a song repeatable. The one generator runs through
    // all voices in order, so inserting or moving a voice that draws noise changes the noise of
    // those after it.
    Rng rng(HashName(song.name));
    std::vector<float> mix(LoopSamples(song), 0.0f);
    for (const auto& voice : song.voices) {
        // at() would throw on an unknown name; ParseVoice admits only instruments already defined.
        const Instrument& instrument = song.instruments.at(voice.instrument);
        double beat = 0.0;
        for (const auto& note : voice.notes) {
            // Copied per note so that an accent does not carry over: 0.5 becomes 0.625 for this
            // note only.
            VoiceSpec voiceSettings = instrument.voice;
            voiceSettings.volume *= note.velocity;
            // One beat at tempo 100 is 0.6 s, held for 0.54 s with the default gate of 0.9.
            const double gate = note.beats * secondsPerBeat * instrument.gate;
            for (double freq : note.freqs) {
                const auto part = RenderVoice(voiceSettings, freq, freq, gate, rate, rng);
                // The position comes from the running beat, not from summed sample counts, so
                // rounding does not build up and voices stay aligned. MixInto lengthens the buffer
                // when a note rings past the loop's end.
                MixInto(mix, part, static_cast<size_t>(std::llround(beat * secondsPerBeat * rate)));
            }
            beat += note.beats;
        }
    }
    // Must run before the folding, so that the room's two-second tail wraps round as well.
    ApplyReverb(mix, song.reverb, rate, 2.0);
    const size_t loop = LoopSamples(song);
    std::vector<float> folded(loop, 0.0f);
    // In a loop of 423360 samples, sample 423370 is added to sample 10; a tail longer than the
    // loop wraps more than once. Parsed songs have at least one bar at a tempo of at most 400, so
    // loop is never zero.
    for (size_t i = 0; i < mix.size(); ++i) folded[i % loop] += mix[i];
    // Comes last because folding adds samples together and can raise the peak. A silent mix is
    // left as it is.
    Normalise(folded, song.peak);
    return folded;
}

}  // namespace sfx
