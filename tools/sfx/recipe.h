/*
 * Reads named effects from a text and renders each to samples. LoadRecipes opens the text and
 * ParseRecipes walks its lines, where a header adds a SoundRecipe and the statements below it
 * change the latest one, with ParseLayer handling the layers. Errors gather in the RecipeBook
 * while parsing goes on, so a caller must check them before rendering. RenderSound then mixes the
 * layers with their repeats and runs echo, room, levelling and trimming in that order.
 */
#pragma once

// Sound effect recipes: a text file of named effects, each a few layered voices and optional echo and room.
//
//   [Name]                      starts an effect; the name is the file name of its WAV
//   layer WAVE FREQ [FREQ_END] key=value...
//   delay TIME FEEDBACK MIX     echo
//   reverb MIX                  small room
//   peak LEVEL                  final peak level, 0..1 (default 0.89)
//   seed N                      noise seed (default: from the name)
//
// Layer keys: at dur (seconds), repeat every grow fade step (repeats: count, first gap, gap factor, volume factor,
// pitch semitones per repeat) and every voice key of ApplyVoiceKey.

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "synth.h"
#include "text_util.h"

namespace sfx {

// One voice with its place in time and its repeats. The last five fields describe a series: with
// `every` 0.1 and `grow` 0.5, the starts lie 0, 0.1 and 0.15 s after `at`.
struct Layer {
    VoiceSpec voice;
    double freqStart = 440.0;
    // Equal to `freqStart` unless the layer line gives a second frequency.
    double freqEnd = 440.0;
    double at = 0.0;
    double duration = 0.1;
    int repeat = 1;
    double every = 0.1;
    double grow = 1.0;
    // Multiplies the volume after each repeat: 0.5 gives 1, 0.5, 0.25. At 0 only the first is
    // heard.
    double fade = 1.0;
    // In semitones and may be negative. 12 doubles the frequency with each repeat.
    double step = 0.0;
};

struct SoundRecipe {
    std::string name;
    // Line of the header, used to report a sound that turns out to have no layer.
    int line = 0;
    std::vector<Layer> layers;
    // 0 means no echo. The `delay` statement accepts only times above 0, so the two can't be
    // confused.
    double delayTime = 0.0;
    double delayFeedback = 0.0;
    double delayMix = 0.0;
    double reverb = 0.0;
    double peak = 0.89;
    uint64_t seed = 0;
    // Tells a written `seed 0` from no seed at all.
    bool seedSet = false;
};

struct RecipeBook {
    std::vector<SoundRecipe> sounds;
    std::vector<std::string> errors;  // "file:line: message"
};

// The name becomes part of a file path, so dots, slashes and spaces are refused and the WAV stays
// directly in the output folder.
inline bool ValidSoundName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // The cast matters: `isalnum` is undefined for negative values, which a plain `char` can
        // hold for bytes outside ASCII.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

// Returns an error text, or an empty string on success. The layer is filled as the words are read,
// so after an error it is half set and the caller drops it.
inline std::string ParseLayer(const std::vector<std::string>& words, Layer& layer) {
    if (words.size() < 3) return "layer needs WAVE FREQ [FREQ_END]";
    if (!ParseWave(words[1], layer.voice.wave)) return "unknown wave '" + words[1] + "'";
    if (!ParseFrequency(words[2], layer.freqStart)) return "bad frequency '" + words[2] + "'";
    layer.freqEnd = layer.freqStart;
    size_t next = 3;
    // The end frequency is optional and is told from a key by having no equals sign: `880 440
    // dur=0.2` glides, `880 dur=0.2` holds its pitch.
    if (next < words.size() && words[next].find('=') == std::string::npos) {
        if (!ParseFrequency(words[next], layer.freqEnd)) return "bad end frequency '" + words[next] + "'";
        ++next;
    }
    for (; next < words.size(); ++next) {
        std::string key;
        std::string value;
        if (!SplitKeyValue(words[next], key, value)) return "expected key=value, not '" + words[next] + "'";
        double number = 0.0;
        // Tried for every key, but a failure counts only for the timing keys below. Voice keys get
        // the raw text, so their values needn't be numbers.
        const bool numeric = ParseNumber(value, number);
        if (key == "at" || key == "dur" || key == "every" || key == "grow" || key == "fade" || key == "step" ||
            key == "repeat") {
            if (!numeric) return "'" + key + "' needs a number, not '" + value + "'";
            if (key == "at") {
                if (number < 0.0 || number > 60.0) return "'at' must be within 0..60";
                layer.at = number;
            } else if (key == "dur") {
                if (number < 0.0 || number > 60.0) return "'dur' must be within 0..60";
                layer.duration = number;
            } else if (key == "every") {
                if (number <= 0.0 || number > 60.0) return "'every' must be within 0..60 and above 0";
                layer.every = number;
            } else if (key == "grow") {
                if (number <= 0.0 || number > 4.0) return "'grow' must be within 0..4 and above 0";
                layer.grow = number;
            } else if (key == "fade") {
                if (number < 0.0 || number > 2.0) return "'fade' must be within 0..2";
                layer.fade = number;
            } else if (key == "step") {
                if (std::abs(number) > 48.0) return "'step' must be within -48..48";
                layer.step = number;
            } else {
                if (number < 1.0 || number > 512.0 || number != std::floor(number)) {
                    return "'repeat' must be a whole number within 1..512";
                }
                layer.repeat = static_cast<int>(number);
            }
            continue;
        }
        // Any key that isn't a timing key goes here, and its error is passed on unchanged.
        const std::string error = ApplyVoiceKey(layer.voice, key, value);
        if (!error.empty()) return error;
    }
    return {};
}

// Statements belong to the latest header, and a repeated setting replaces the earlier one, while
// layers add up. A text without any sound gives an empty book and no error.
inline RecipeBook ParseRecipes(std::istream& in, const std::string& fileName) {
    RecipeBook book;
    // Maps each name to its header line. A duplicate would write to the same WAV, so it is
    // refused, naming the first place.
    std::map<std::string, int> seen;
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        book.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + message);
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::vector<std::string> words = SplitWords(StripComment(raw));
        if (words.empty()) continue;
        const std::string& head = words[0];
        if (head.front() == '[') {
            // Passing this test means both brackets are there, so the name length below can't wrap
            // under 0. `[]` gives an empty name, which ValidSoundName refuses.
            if (head.back() != ']' || words.size() != 1) {
                fail("a sound starts with [Name] alone on its line");
                continue;
            }
            const std::string name = head.substr(1, head.size() - 2);
            if (!ValidSoundName(name)) {
                fail("sound name '" + name + "' may hold only letters, digits, '_' and '-'");
                continue;
            }
            if (const auto it = seen.find(name); it != seen.end()) {
                fail("sound '" + name + "' is already defined on line " + std::to_string(it->second));
                continue;
            }
            seen[name] = lineNumber;
            SoundRecipe recipe;
            recipe.name = name;
            recipe.line = lineNumber;
            book.sounds.push_back(recipe);
            continue;
        }
        if (book.sounds.empty()) {
            fail("'" + head + "' before the first [Name]");
            continue;
        }
        // Fetched again for each line, because adding a sound can move the whole vector and leave
        // an older reference dangling.
        SoundRecipe& sound = book.sounds.back();
        if (head == "layer") {
            Layer layer;
            const std::string error = ParseLayer(words, layer);
            if (!error.empty()) fail(error);
            else sound.layers.push_back(layer);
        } else if (head == "delay") {
            double time = 0.0, feedback = 0.0, mix = 0.0;
            if (words.size() != 4 || !ParseNumber(words[1], time) || !ParseNumber(words[2], feedback) ||
                !ParseNumber(words[3], mix) || time <= 0.0 || time > 5.0 || feedback < 0.0 || feedback > 0.95 ||
                mix < 0.0 || mix > 1.0) {
                fail("delay needs TIME (0..5 s) FEEDBACK (0..0.95) MIX (0..1)");
            } else {
                sound.delayTime = time;
                sound.delayFeedback = feedback;
                sound.delayMix = mix;
            }
        } else if (head == "reverb") {
            double mix = 0.0;
            if (words.size() != 2 || !ParseNumber(words[1], mix) || mix < 0.0 || mix > 1.0) fail("reverb needs MIX (0..1)");
            else sound.reverb = mix;
        } else if (head == "peak") {
            double peak = 0.0;
            if (words.size() != 2 || !ParseNumber(words[1], peak) || peak <= 0.0 || peak > 1.0) fail("peak needs LEVEL (0..1]");
            else sound.peak = peak;
        } else if (head == "seed") {
            double seed = 0.0;
            if (words.size() != 2 || !ParseNumber(words[1], seed) || seed < 0.0 || seed != std::floor(seed)) {
                fail("seed needs a whole number");
            } else {
                sound.seed = static_cast<uint64_t>(seed);
                sound.seedSet = true;
            }
        } else {
            fail("unknown statement '" + head + "'");
        }
    }
    // Waits for the end of the text, since layers may come after any other statement of their
    // sound.
    for (const auto& sound : book.sounds) {
        if (sound.layers.empty()) {
            book.errors.push_back(fileName + ":" + std::to_string(sound.line) + ": sound '" + sound.name +
                                  "' has no layer");
        }
    }
    return book;
}

// A text that can't be opened comes back as a book with one error and no sounds, so callers have a
// single list to check.
inline RecipeBook LoadRecipes(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        RecipeBook book;
        book.errors.push_back(path + ": cannot open");
        return book;
    }
    return ParseRecipes(in, path);
}

// Layers are laid over each other in `mix`, which starts empty, so the length comes from the parts
// and effects and isn't set in advance.
inline std::vector<float> RenderSound(const SoundRecipe& recipe, double rate) {
    // A fixed seed makes the noise repeatable. Without one it follows the name, so renaming a
    // sound can change how it is rendered.
    Rng rng(recipe.seedSet ? recipe.seed : HashName(recipe.name));
    std::vector<float> mix;
    for (const auto& layer : recipe.layers) {
        double at = layer.at;
        double gap = layer.every;
        // A copy, because the repeats below change its volume while the recipe stays const.
        VoiceSpec voice = layer.voice;
        double pitch = 1.0;
        for (int i = 0; i < layer.repeat; ++i) {
            const auto part = RenderVoice(voice, layer.freqStart * pitch, layer.freqEnd * pitch, layer.duration, rate, rng);
            // `at` is in seconds: 0.25 at 44100 Hz starts at sample 11025.
            MixInto(mix, part, static_cast<size_t>(at * rate));
            // Moves by the current gap before the gap itself changes, so `every` is the exact
            // distance between the first two repeats.
            at += gap;
            gap *= layer.grow;
            voice.volume *= layer.fade;
            // Twelve semitones make an octave. With `step` 12 the factor runs 1, 2, 4 and is
            // applied to both frequencies, so a glide keeps its shape.
            pitch *= std::pow(2.0, layer.step / 12.0);
        }
    }
    if (recipe.delayTime > 0.0 && recipe.delayMix > 0.0) {
        ApplyDelay(mix, recipe.delayTime, recipe.delayFeedback, recipe.delayMix, rate);
    }
    // Follows the echo, so the repeats it adds get the room as well.
    ApplyReverb(mix, recipe.reverb, rate, 0.8);
    // Levelling waits until all effects are mixed in, since they change the peak. Trimming comes
    // last and so works on the final levels.
    Normalise(mix, recipe.peak);
    TrimTail(mix, rate);
    return mix;
}

}  // namespace sfx
