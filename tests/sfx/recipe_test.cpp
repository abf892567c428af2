// The effect recipe language: notes, statements, the errors a typo must raise, and what a render guarantees.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tools/sfx/recipe.h"

namespace {

TEST(FrequencyTest, NotesAndHertz) {
    struct Case {
        const char* text;
        double hz;
    };
    // Notes are counted in semitones from A4 = 440 Hz. C#5 is four above, 440 * 2^(4/12) =
    // 554.365, and Bb3 is eleven below, 440 * 2^(-11/12) = 233.082. A bare number is taken as
    // hertz, and zero is accepted.
    const Case cases[] = {
        {"A4", 440.0}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb3", 233.0819}, {"A0", 27.5}, {"660", 660.0},
        {"0", 0.0},    {"12.5", 12.5},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a parser that returns true without writing a
        // result fails.
        double hz = -1.0;
        EXPECT_TRUE(sfx::ParseFrequency(c.text, hz)) << c.text;
        EXPECT_NEAR(hz, c.hz, 1e-3) << c.text;
    }
    // Nearly right input must fail as a whole: a note without an octave, an octave of two digits,
    // a number with a trailing letter, a negative number, and "nan", which standard number parsing
    // would accept.
    for (const char* bad : {"", "H4", "C", "C#", "C10", "4x", "-5", "A4.5", "nan"}) {
        double hz = 0.0;
        EXPECT_FALSE(sfx::ParseFrequency(bad, hz)) << bad;
    }
}

// The name given here becomes the start of every message the error test looks for.
sfx::RecipeBook Parse(const std::string& text) {
    std::istringstream in(text);
    return sfx::ParseRecipes(in, "test.txt");
}

TEST(RecipeParseTest, ReadsLayersAndEffects) {
    const auto book = Parse(
        "# a comment\n"
        "[Ping]\n"
        "layer fm A5 E6 at=0.1 dur=0.2 a=0.01 d=0.1 s=0.5 r=0.3 vol=0.4 ratio=3.5 index=2 sweep=lin  # trailing\n"
        "layer noise 0 rate=2000 hp=500 repeat=3 every=0.05 grow=1.5 fade=0.5 step=-2\n"
        "delay 0.1 0.4 0.3\n"
        "reverb 0.2\n"
        "peak 0.6\n"
        "seed 7\n"
        "[Other]\n"
        "layer triangle F#4\n");
    // Stops the test here on a parse error, since the lines below index into the sounds and
    // layers.
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();
    ASSERT_EQ(book.sounds.size(), 2u);
    const auto& ping = book.sounds[0];
    EXPECT_EQ(ping.name, "Ping");
    ASSERT_EQ(ping.layers.size(), 2u);
    EXPECT_EQ(ping.layers[0].voice.wave, sfx::Wave::Fm);
    EXPECT_NEAR(ping.layers[0].freqStart, 880.0, 1e-6);
    EXPECT_NEAR(ping.layers[0].freqEnd, 1318.51, 1e-2);
    EXPECT_DOUBLE_EQ(ping.layers[0].at, 0.1);
    EXPECT_DOUBLE_EQ(ping.layers[0].voice.ratio, 3.5);
    EXPECT_EQ(ping.layers[0].voice.sweep, sfx::Sweep::Linear);
    EXPECT_EQ(ping.layers[1].repeat, 3);
    EXPECT_DOUBLE_EQ(ping.layers[1].step, -2.0);
    EXPECT_DOUBLE_EQ(ping.delayFeedback, 0.4);
    EXPECT_DOUBLE_EQ(ping.peak, 0.6);
    // Records that the recipe chose its own seed; without this flag the seed comes from the
    // sound's name.
    EXPECT_TRUE(ping.seedSet);
    // "F#4" is a note, not the start of a comment.
    EXPECT_NEAR(book.sounds[1].layers[0].freqStart, 369.994, 1e-2);
}

TEST(RecipeParseTest, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message, after "test.txt:LINE: "
        int line;
    };
    const Case cases[] = {
        {"layer sine 440\n", "before the first [Name]", 1},
        {"[A]\nlayer wobble 440\n", "unknown wave 'wobble'", 2},
        {"[A]\nlayer sine 440 frq=3\n", "unknown key 'frq'", 2},
        {"[A]\nlayer sine 440 vol=loud\n", "'vol' needs a number", 2},
        {"[A]\nlayer sine 440 s=1.5\n", "'s' must be within 0..1", 2},
        {"[A]\nlayer sine 440 repeat=2.5\n", "'repeat' must be a whole number", 2},
        {"[A]\nlayer sine 440 every=0\n", "'every' must be within 0..60 and above 0", 2},
        {"[A]\nlayer sine\n", "layer needs WAVE FREQ", 2},
        {"[A]\nlayer sine Q4\n", "bad frequency 'Q4'", 2},
        {"[A]\nlayer sine 440 vib=6\n", "vib needs RATE:DEPTH", 2},
        {"[A]\nlayer sine 440 sweep=log\n", "sweep must be lin or exp", 2},
        {"[A]\nlayer sine 440\ndelay 0.1 1.2 0.3\n", "delay needs TIME", 3},
        {"[A]\nlayer sine 440\npeak 0\n", "peak needs LEVEL", 3},
        {"[A]\nlayer sine 440\nloudness 3\n", "unknown statement 'loudness'", 3},
        {"[A]\nlayer sine 440\n[A]\nlayer sine 220\n", "sound 'A' is already defined on line 1", 3},
        {"[Bad Name]\n", "a sound starts with [Name] alone", 1},
        {"[a/b]\n", "may hold only letters", 1},
        {"[Empty]\n\n", "sound 'Empty' has no layer", 1},
    };
    for (const auto& c : cases) {
        const auto book = Parse(c.text);
        ASSERT_FALSE(book.errors.empty()) << c.text;
        const std::string prefix = "test.txt:" + std::to_string(c.line) + ": ";
        const bool found = std::any_of(book.errors.begin(), book.errors.end(), [&](const std::string& e) {
            return e.rfind(prefix, 0) == 0 && e.find(c.expected) != std::string::npos;
        });
        EXPECT_TRUE(found) << "for:\n" << c.text << "got: " << book.errors.front();
    }
}

// Parses a text that holds one sound. After a parse failure it returns an empty recipe if there is
// no sound, so the test reports the error instead of reading the front of an empty vector.
sfx::SoundRecipe One(const std::string& text) {
    auto book = Parse(text);
    EXPECT_TRUE(book.errors.empty());
    return book.sounds.empty() ? sfx::SoundRecipe{} : book.sounds.front();
}

TEST(RenderSoundTest, RendersAreRepeatableAndHitTheirPeak) {
    // Between them the recipes use six waves along with filters, delay, reverb, vibrato, repeats
    // and sweeps. The second sets its own peak of 0.5, and the others rely on the default held in
    // the recipe.
    const char* recipes[] = {
        "[A]\nlayer sine 440 dur=0.1\n",
        "[A]\nlayer noise 0 dur=0.1 lp=2000 lpend=200 hp=100\npeak 0.5\n",
        "[A]\nlayer pluck G4 dur=0.3 s=1 r=0.2\nreverb 0.3\n",
        "[A]\nlayer fm C6 dur=0.05 d=0.2 s=0 r=0.2 ratio=3.5 index=3\ndelay 0.05 0.5 0.5\n",
        "[A]\nlayer square 200 50 dur=0.2 duty=0.3 detune=0.2 vib=5:0.05 repeat=3 every=0.1 grow=0.5 fade=0.5\n",
        "[A]\nlayer saw 110 1760 dur=0.2 sweep=lin sweeptime=0.1 lp=500 q=8\n",
    };
    for (const char* text : recipes) {
        SCOPED_TRACE(text);
        const auto recipe = One(text);
        const auto first = sfx::RenderSound(recipe, 44100);
        const auto second = sfx::RenderSound(recipe, 44100);
        ASSERT_FALSE(first.empty());
        // Exact equality, noise included: the random source must start from the same seed on each
        // render.
        EXPECT_EQ(first, second);
        for (float s : first) ASSERT_TRUE(std::isfinite(s));
        // Whatever the layers and effects add up to, the result is scaled to the peak the recipe
        // asks for.
        EXPECT_NEAR(sfx::Peak(first), recipe.peak, 1e-4);
        // No click at either end.
        EXPECT_LT(std::abs(first.front()), 0.05f);
        EXPECT_LT(std::abs(first.back()), 0.01f);
    }
}

// An offset from zero wastes headroom and clicks when the sound starts or stops mid-mix.
TEST(RenderSoundTest, WavesStayCentredOnZero) {
    // Narrow pulses are the hard case. A square between -1 and 1 with duty 0.25 averages 0.25 -
    // 0.75 = -0.5, and with duty 0.1 it averages -0.8, so the renderer has to take that offset
    // out.
    for (const char* text : {"[A]\nlayer square 440 dur=0.3 duty=0.25\n", "[A]\nlayer square 220 dur=0.3 duty=0.1\n",
                             "[A]\nlayer pluck C4 dur=0.5 s=1\n", "[A]\nlayer pluck A5 dur=0.5 s=1 damp=1\n",
                             "[A]\nlayer saw 330 dur=0.3\n", "[A]\nlayer noise 0 dur=0.3\n"}) {
        const auto samples = sfx::RenderSound(One(text), 44100);
        double sum = 0.0;
        for (float v : samples) sum += v;
        EXPECT_LT(std::abs(sum / samples.size()), 0.01) << text;
    }
}

TEST(RenderSoundTest, TimingFollowsAtRepeatAndRelease) {
    const double rate = 44100;
    // Held 0.1 s, released over 0.1 s, starting at 0.2 s: silence first, sound ends near 0.4 s.
    const auto late = sfx::RenderSound(One("[A]\nlayer sine 440 at=0.2 dur=0.1 a=0.001 r=0.1\n"), rate);
    EXPECT_NEAR(late.size() / rate, 0.4, 0.02);
    // The first 0.19 s must be exactly zero; the check stops 0.01 s short of the start of the
    // layer.
    for (size_t i = 0; i < static_cast<size_t>(0.19 * rate); ++i) ASSERT_EQ(late[i], 0.0f) << i;
    // Three repeats 0.1 s apart each start a new burst.
    const auto bursts = sfx::RenderSound(
        One("[A]\nlayer sine 440 dur=0.01 a=0.001 d=0.005 s=0 r=0.01 repeat=3 every=0.1\n"), rate);
    // The last repeat starts at 2 * 0.1 = 0.2 s, then is held for 0.01 s and released over 0.01 s,
    // which ends at 0.22 s.
    EXPECT_NEAR(bursts.size() / rate, 0.22, 0.02);
    for (double at : {0.0, 0.1, 0.2}) {
        float loudest = 0.0f;
        // Looks at the first 10 ms of each repeat, 441 samples, where the burst is at its loudest.
        for (size_t i = static_cast<size_t>(at * rate); i < static_cast<size_t>((at + 0.01) * rate); ++i) {
            loudest = std::max(loudest, std::abs(bursts[i]));
        }
        EXPECT_GT(loudest, 0.3f) << "burst at " << at;
    }
}

// A sound without a seed of its own gets one from its name, so two noises in a mix do not
// coincide. Giving B the hash of "A" as its seed restores equality, which shows that the name
// affects nothing else in the render.
TEST(RenderSoundTest, DifferentNamesGiveDifferentNoise) {
    auto a = One("[A]\nlayer noise 0 dur=0.05\n");
    auto b = a;
    b.name = "B";
    EXPECT_NE(sfx::RenderSound(a, 44100), sfx::RenderSound(b, 44100));
    b.seed = sfx::HashName("A");
    b.seedSet = true;
    EXPECT_EQ(sfx::RenderSound(a, 44100), sfx::RenderSound(b, 44100));
}

TEST(RenderSoundTest, LowPassRemovesHighs) {
    // Zero crossings count the dominant frequency: a 1 kHz cutoff must tame white noise.
    auto crossings = [](const std::vector<float>& s) {
        int count = 0;
        // Counts neighbours of different sign, with zero taken as positive. White noise changes
        // sign on about half of its steps, roughly 4400 times in these 8820 samples.
        for (size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0) != (s[i] < 0);
        return count;
    };
    // No attack, full sustain and no release keep the envelope flat. Both recipes are named A, so
    // they share a seed and the filter is the one difference between them.
    const auto raw = sfx::RenderSound(One("[A]\nlayer noise 0 dur=0.2 a=0 s=1 r=0\n"), 44100);
    const auto soft = sfx::RenderSound(One("[A]\nlayer noise 0 dur=0.2 a=0 s=1 r=0 lp=1000\n"), 44100);
    EXPECT_LT(crossings(soft) * 4, crossings(raw));
}

}  // namespace
