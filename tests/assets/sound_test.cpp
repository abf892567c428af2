// Every sound and music file must load through SDL_mixer, and every effect name the game plays must be there.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "assets/asset_paths.h"

namespace glintfall::asset_test {
namespace {

// ReadWavHeader fills this from a file. The values count only when it returns true, since a file
// can still fail after its format has been stored.
struct WavHeader {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    uint32_t dataBytes = 0;
};

// Walks the RIFF chunks rather than assuming a 44-byte header.
bool ReadWavHeader(const std::filesystem::path& path, WavHeader& header) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    // The first 12 bytes are "RIFF", a four-byte size that is passed over, and "WAVE".
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return false;
    bool haveFormat = false;
    char chunk[8];
    while (in.read(chunk, 8)) {
        // Sizes are little-endian. Each byte goes through uint8_t first, because a signed char of
        // 0x80 or more would spread ones over the higher bits. The top byte is widened before its
        // shift so that it cannot land in the sign bit of an int.
        const uint32_t size = static_cast<uint8_t>(chunk[4]) | static_cast<uint8_t>(chunk[5]) << 8 |
                              static_cast<uint8_t>(chunk[6]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(chunk[7])) << 24;
        const std::string id(chunk, 4);
        if (id == "fmt ") {
            std::vector<char> body(size);
            // The bit depth sits in bytes 14 and 15, so a format chunk under 16 bytes would be
            // read past its end.
            if (size < 16 || !in.read(body.data(), size)) return false;
            auto u16 = [&](int at) { return static_cast<uint16_t>(static_cast<uint8_t>(body[at]) | static_cast<uint8_t>(body[at + 1]) << 8); };
            header.format = u16(0);
            header.channels = u16(2);
            // The rate is put together from two 16-bit halves: bytes 44 AC 00 00 give 0xAC44,
            // which is 44100.
            header.rate = u16(4) | static_cast<uint32_t>(u16(6)) << 16;
            header.bits = u16(14);
            haveFormat = true;
        } else if (id == "data") {
            // The samples are not read. A data chunk that comes before the format counts as a
            // failure.
            header.dataBytes = size;
            return haveFormat;
        } else {
            // RIFF pads chunks to an even length, so a chunk of 5 bytes takes a skip of 6; without
            // it the next id would be read one byte off.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // No sound card here: the dummy driver must win over whatever the environment asked for.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            // SDL picks its driver while the audio subsystem starts, so the hint works only
            // between closing it and opening it again.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
            ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
        }
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

TEST_F(SoundTest, EveryWavLoadsWithMixerAndHasLength) {
    const auto names = ResourcesWithExtension(".wav");
    // With no names the loop would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto path = AssetsDir() / (name + ".wav");
        // The mixer converts samples to the format of the open device, so a device is needed here
        // and alen counts converted bytes.
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
}

TEST_F(SoundTest, EffectsAre16BitMono44100) {
    for (const auto& name : ResourcesWithExtension(".wav")) {
        // True only for names that begin with "Sounds/", so music is left out.
        if (name.rfind("Sounds/", 0) != 0) continue;
        SCOPED_TRACE(name);
        WavHeader header;
        ASSERT_TRUE(ReadWavHeader(AssetsDir() / (name + ".wav"), header));
        EXPECT_EQ(header.format, 1);
        EXPECT_EQ(header.channels, 1);
        EXPECT_EQ(header.rate, 44100u);
        EXPECT_EQ(header.bits, 16);
        EXPECT_GT(header.dataBytes, 0u);
        // Effects are short: a long one would hold a pooled player (and the player's ears) for too long.
        EXPECT_LT(header.dataBytes / 2.0 / header.rate, 5.0);
    }
}

// Music ships as Ogg Vorbis, for the desktop and the web alike: the loops as WAV were 3.9 MB.
TEST_F(SoundTest, MusicLoopsAreOggAndLast20To40Seconds) {
    // Mix_Init returns a set of flags, so the Ogg bit is picked out of it.
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    for (const char* name : {"Music/Home", "Music/Board", "Music/Forge"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(std::filesystem::exists(AssetsDir() / (std::string(name) + ".wav")));
        const auto path = AssetsDir() / (std::string(name) + ".ogg");
        Mix_Music* music = Mix_LoadMUS(path.string().c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
        // The length has to be read before the music is freed. A failed query gives -1, which the
        // lower bound then rejects.
        const double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        EXPECT_LT(std::filesystem::file_size(path), 400u * 1024u);
    }
}

TEST_F(SoundTest, EverySoundNameTheGamePlaysExists) {
    for (const char* name : {"Button", "CubePress", "CubePressError", "Ball", "Stone", "IceBreak", "Bomb", "Dynamite",
                             "ColorBomb", "Collectable", "BoosterAward", "ReachedGoal", "CoinsPopButton",
                             "BuyPopButton", "WinStarPop", "wheel_spin", "SlashSound", "PopupOpen", "PopupClose", "Win",
                             "Lose", "Tick", "BoosterCreate", "CoinDrop", "CoinCollect", "Crow", "CrowHit", "Anvil",
                             "Lightning", "Magic"}) {
        // EXPECT rather than ASSERT, so that one run names each missing file.
        EXPECT_TRUE(std::filesystem::is_regular_file(AssetsDir() / "Sounds" / (std::string(name) + ".wav")))
            << "Sounds/" << name << " is missing";
    }
}

TEST(FontTest, DejaVuFontsOpenAndTheLicenceShips) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(file);
        TTF_Font* font = TTF_OpenFont((AssetsDir() / "Fonts" / file).string().c_str(), 24);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        int width = 0;
        int height = 0;
        // The string mixes Latin and Cyrillic, so measuring it takes the font through both
        // alphabets.
        EXPECT_EQ(TTF_SizeUTF8(font, "Glintfall — Кузня", &width, &height), 0);
        EXPECT_GT(width, 0);
        TTF_CloseFont(font);
    }
    TTF_Quit();
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetsDir() / "Fonts" / "LICENSE-DejaVu.txt"));
}

}  // namespace
}  // namespace glintfall::asset_test
