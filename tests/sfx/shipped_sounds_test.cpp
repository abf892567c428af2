// The committed sounds must be what the committed recipes render, so nobody edits a recipe and forgets to re-render.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tools/sfx/music.h"
#include "tools/sfx/recipe.h"
#include "tools/sfx/wav.h"

namespace {

// Renders every recipe and three songs again in memory and sets the result against the committed
// assets: first the names, then the WAV samples one by one, then the playing time of the music.
// LoadPcm turns a WAV file into 16-bit samples, and ExpectSameAudio compares them with the
// rendered floats. Both folders derive from the asset path given at build time, so the tests read
// the source tree. Only the music test opens an audio device.
const std::filesystem::path kAssets = GLINTFALL_SOURCE_ASSETS;
const std::filesystem::path kSfx = kAssets.parent_path() / "tools" / "sfx";

// On a failed load the result is empty and `rate` keeps the caller's value.
std::vector<int16_t> LoadPcm(const std::filesystem::path& path, int& rate) {
    SDL_AudioSpec audioFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &audioFormat, &buffer, &length) == nullptr) return {};
    rate = audioFormat.freq;
    // SDL gives the length in bytes, so 88200 bytes make 44100 samples. They are copied because
    // the buffer is freed next.
    std::vector<int16_t> pcm(reinterpret_cast<int16_t*>(buffer), reinterpret_cast<int16_t*>(buffer) + length / 2);
    SDL_FreeWAV(buffer);
    return pcm;
}

// One step of 16-bit difference is allowed, for a maths library that rounds a last bit differently.
void ExpectSameAudio(const std::filesystem::path& file, const std::vector<float>& rendered, int expectedRate) {
    int rate = 0;
    const auto pcm = LoadPcm(file, rate);
    ASSERT_FALSE(pcm.empty()) << file << ": " << SDL_GetError();
    EXPECT_EQ(rate, expectedRate);
    // The loop below indexes `rendered` by positions in `pcm`, so it may run only when both sizes
    // are equal. A failure leaves this helper, and the caller goes on to its next sound.
    ASSERT_EQ(pcm.size(), rendered.size()) << file << " is stale: run glintfall-sfx";
    for (size_t i = 0; i < pcm.size(); ++i) {
        ASSERT_LE(std::abs(pcm[i] - sfx::ToPcm16(rendered[i])), 1) << file << " differs at sample " << i;
    }
}

TEST(ShippedSoundsTest, RecipesParseAndEveryWavHasItsRecipe) {
    const auto book = sfx::LoadRecipes((kSfx / "recipes.txt").string());
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();
    std::set<std::string> recipes;
    for (const auto& sound : book.sounds) recipes.insert(sound.name);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Sounds")) {
        if (entry.path().extension() == ".wav") files.insert(entry.path().stem().string());
    }
    // Equal sets cover both directions: a WAV without a recipe fails, and so does a recipe without
    // a WAV.
    EXPECT_EQ(files, recipes);
}

TEST(ShippedSoundsTest, EffectsMatchTheirRecipes) {
    const auto book = sfx::LoadRecipes((kSfx / "recipes.txt").string());
    ASSERT_TRUE(book.errors.empty());
    for (const auto& sound : book.sounds) {
        SCOPED_TRACE(sound.name);
        ExpectSameAudio(kAssets / "Sounds" / (sound.name + ".wav"), sfx::RenderSound(sound, 44100), 44100);
    }
}

// Music ships as Ogg Vorbis, which is lossy: the shipped loop must decode and last exactly as long as
// its pattern renders (a stale file would not).
TEST(ShippedSoundsTest, MusicMatchesItsPatterns) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    // Mix_Init returns a mask of decoders, so the Ogg bit is picked out before the test.
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    for (const char* name : {"Home", "Board", "Forge"}) {
        SCOPED_TRACE(name);
        const auto song = sfx::LoadSong((kSfx / "music" / (std::string(name) + ".txt")).string(), name);
        ASSERT_TRUE(song.errors.empty()) << song.errors.front();
        const auto rendered = sfx::RenderSong(song);
        const auto path = kAssets / "Music" / (std::string(name) + ".ogg");
        Mix_Music* music = Mix_LoadMUS(path.string().c_str());
        ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
        // One rendered value counts as one moment of sound: 441000 values at a rate of 44100 last
        // 10 seconds.
        EXPECT_NEAR(Mix_MusicDuration(music), static_cast<double>(rendered.size()) / song.rate, 0.005)
            << path << " is stale: run glintfall-sfx";
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
