// The music pattern language and the seamless loop.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/sfx/music.h"

namespace {

// Mistakes come back in song.errors, so a test looks there before it uses the notes.
sfx::Song Parse(const std::string& text) {
    std::istringstream in(text);
    return sfx::ParseSong(in, "song.txt", "Test");
}

// One bar lasts four beats, so the notes of voice v must add up to 4.
const char* kHeader = "tempo 120\nbars 1\ninstrument i sine a=0.001 d=0.01 s=0.8 r=0.05\nvoice v i\n";

TEST(MusicParseTest, GroupsChordsRestsAndAccents) {
    // One pass of the outer group gives three notes and 0.5 + 2 * 0.25 = 1 beat. Two passes fill
    // indexes 0 to 5 and 2 beats; the chord (6), the rest (7) and the last G4 (8) add 1 + 0.5 +
    // 0.5, which makes nine notes and 4 beats.
    const auto song = Parse(std::string(kHeader) + "v: (C4/0.5 (E4/0.25)x2)x2 C4+E4+G4/1! -/0.5 G4/0.5?\n");
    ASSERT_TRUE(song.errors.empty()) << song.errors.front();
    const auto& notes = song.voices.at(0).notes;
    ASSERT_EQ(notes.size(), 9u);
    EXPECT_DOUBLE_EQ(notes[0].beats, 0.5);
    EXPECT_DOUBLE_EQ(notes[1].beats, 0.25);
    EXPECT_NEAR(notes[3].freqs.at(0), 261.6256, 1e-3);  // second pass of the outer group
    EXPECT_EQ(notes[6].freqs.size(), 3u);
    EXPECT_GT(notes[6].velocity, 1.0);
    // A rest is kept as a note without frequencies, so it still takes up its beats.
    EXPECT_TRUE(notes[7].freqs.empty());
    EXPECT_LT(notes[8].velocity, 1.0);
    EXPECT_DOUBLE_EQ(sfx::VoiceBeats(song.voices[0]), 4.0);
}

TEST(MusicParseTest, MistakesAreReported) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {std::string(kHeader) + "v: C4/1 E4/1 G4/1\n", "voice 'v' lasts 3.000000 beats, the loop is 4.000000"},
        {std::string(kHeader) + "v: (C4/1 E4/1\n", "a group '(' is not closed"},
        {std::string(kHeader) + "v: C4/1)x2\n", "')' without '('"},
        {std::string(kHeader) + "v: (C4/1)y2\n", "a group ends in ')' or ')xN'"},
        {std::string(kHeader) + "v: C4/zero\n", "bad length in 'C4/zero'"},
        {std::string(kHeader) + "v: C4+Q4/4\n", "bad note 'Q4'"},
        {std::string(kHeader) + "w: C4/4\n", "notes for undeclared voice 'w'"},
        {"tempo 120\nbars 1\nvoice v nobody\n", "unknown instrument 'nobody'"},
        {"tempo 5\n", "tempo needs BPM"},
        {"bars 1.5\n", "bars needs a whole number"},
        {"rate 8000\n", "rate must be 22050 or 44100"},
        {"instrument i kazoo\n", "unknown wave 'kazoo'"},
        {"instrument i sine gate=9\n", "gate must be within 0..4"},
        {"tempo 120\n", "no voice"},
    };
    for (const auto& c : cases) {
        const auto song = Parse(c.text);
        // The whole list is searched, because one faulty text may raise further errors besides the
        // expected one.
        const bool found = std::any_of(song.errors.begin(), song.errors.end(),
                                       [&](const std::string& e) { return e.find(c.expected) != std::string::npos; });
        EXPECT_TRUE(found) << "for:\n" << c.text << "got: " << (song.errors.empty() ? "no error" : song.errors.front());
    }
}

TEST(MusicRenderTest, LoopHasExactLengthAndFoldsItsTailOntoTheStart) {
    // The only note starts on the last beat and rings on past the loop's end; the first beats are rests.
    auto song = Parse("tempo 120\nbars 1\nrate 22050\ninstrument i sine a=0.001 d=0.01 s=0.8 r=0.4 gate=1\n"
                      "voice v i\nv: -/3 A4/1\n");
    ASSERT_TRUE(song.errors.empty()) << song.errors.front();
    const auto samples = sfx::RenderSong(song);
    ASSERT_EQ(samples.size(), 22050u * 2);  // one bar of four beats at 120 BPM is two seconds
    float startLoudness = 0.0f;
    // The note sounds from 1.5 s to 2 s and its 0.4 s release runs past the end. Folded back, it
    // covers the first 0.4 s, of which these 2205 samples are 0.1 s.
    for (size_t i = 0; i < 2205; ++i) startLoudness = std::max(startLoudness, std::abs(samples[i]));
    EXPECT_GT(startLoudness, 0.05f) << "the release should wrap round to the start";
    // Quiet in the middle, before the note starts and after the folded tail has died.
    float middle = 0.0f;
    // The window runs from sample 15435 (0.7 s) to 22050 (1 s), well after the folded tail ends
    // and before the note starts at 1.5 s.
    for (size_t i = 22050 / 2 + 4410; i < 22050; ++i) middle = std::max(middle, std::abs(samples[i]));
    EXPECT_LT(middle, 1e-6f);
    // Rendering the same song twice must give identical samples, not merely close ones.
    EXPECT_EQ(samples, sfx::RenderSong(song));
}

}  // namespace
