// WAV output must be what SDL reads back, sample for sample, and overshoots must clip rather than wrap.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/sfx/wav.h"

namespace {

TEST(WavTest, OvershootClipsInsteadOfWrapping) {
    struct Case {
        float in;
        int low;
        int high;
    };
    // 0.5 * 32767 = 16383.5, so either neighbour is accepted. At 0.9 the result must still be
    // proportional, 29490.3, while the wide range at 1.0 leaves room for levels near the top to be
    // eased down.
    const Case cases[] = {{0.0f, 0, 0},           {0.5f, 16383, 16384},     {-0.5f, -16384, -16383},
                          {1.0f, 31000, 32767},   {3.0f, 32000, 32767},     {-3.0f, -32767, -32000},
                          {0.9f, 29490, 29491}};
    for (const auto& c : cases) {
        const int out = sfx::ToPcm16(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
    }
}

TEST(WavTest, WrittenFileReadsBackThroughSdl) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("glintfall_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "tone.wav").string();
    std::vector<float> samples;
    // 441 samples at 44100 Hz are 10 ms of a 440 Hz tone at half level, well below clipping.
    for (int i = 0; i < 441; ++i) samples.push_back(0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / 44100.0f));
    std::string error;
    ASSERT_TRUE(sfx::WriteWav(path, samples, 44100, error)) << error;
    // A successful write must leave no temporary file beside the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    SDL_AudioSpec audioFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &audioFormat, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(audioFormat.freq, 44100);
    EXPECT_EQ(audioFormat.channels, 1);
    EXPECT_EQ(audioFormat.format, AUDIO_S16LSB);
    // SDL gives the length in bytes. This must hold before the loop reads the buffer by sample
    // index.
    ASSERT_EQ(length, samples.size() * 2);
    const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(pcm[i], sfx::ToPcm16(samples[i])) << i;
    SDL_FreeWAV(buffer);
    std::filesystem::remove_all(dir);
}

TEST(WavTest, UnwritableTargetIsReportedNotIgnored) {
    std::string error;
    // The directory does not exist, so the writer must return false and fill in the message.
    EXPECT_FALSE(sfx::WriteWav("/nonexistent-dir/x/tone.wav", {0.0f, 0.1f}, 44100, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
