/*
 * Runs the audio service inside a live engine and checks it from two sides: through its own
 * answers, and by asking SDL_mixer directly for channel volumes, sample data and mixed buffers.
 * Each fixture test gets a new engine and a new set of sound files; sources live in the engine's
 * world and reach the mixer through the service. Mixing goes on in real time on the device's own
 * thread, so tests that depend on it poll with a time limit. The fallback tests build their
 * engines themselves, because the driver hint must be set before the engine is constructed.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/support/temp_assets.h"
#include "engine/util/log.h"

namespace gf {
namespace {

class AudioTest : public ::testing::Test {
public:
    // Declared before the engine, so the assets are constructed first and outlive it.
    testing::TempAssets assets;
    Engine engine;
    // Borrowed, not owned: it is fetched in the constructor's body, when the engine member already
    // exists.
    Audio* audio = nullptr;

    AudioTest() {
        // Long enough that a busy machine cannot finish it between Play and the checks that it plays.
        assets.WriteWav("Sounds/Beep.wav", 4.0);
        // Short enough that a test can wait for its natural end.
        assets.WriteWav("Sounds/Blip.wav", 0.05);
        assets.WriteWav("Music/ThemeA.wav", 1.0);
        assets.WriteWav("Music/ThemeB.wav", 1.0, 22050, 660);
        // The file exists, so loading gets past the lookup and fails in the decoder instead.
        assets.Write("Sounds/Broken.wav", "RIFF, but not really");
        audio = Audio::Current();
    }
    // The world owns the object and its component; the reference is good only while that object
    // lives. Clips are named without their extension.
    AudioSource& Source(const std::string& name, const std::string& clip) {
        auto& source = engine.world().CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(audio->LoadClip(clip));
        return source;
    }
};

TEST_F(AudioTest, OpensOnTheDummyDriverWhenHeadless) {
    ASSERT_TRUE(audio->IsOpen());
    EXPECT_EQ(audio->DriverName(), "dummy");
}

TEST_F(AudioTest, LoadsAClipWithItsNameAndLength) {
    auto clip = audio->LoadClip("Sounds/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_EQ(clip->Path(), "Sounds/Beep");
    // Two milliseconds of slack allow for rounding to whole samples.
    EXPECT_NEAR(clip->Length(), 4.0f, 0.002f);
}

// A refused path and an absent file give different reasons, and both give a null clip. The
// comparison is with the whole list of errors, so a second message for the same failure would fail
// the test too.
TEST_F(AudioTest, MissingBrokenOrUnsafeClipsAreNullAndLogged) {
    struct Case {
        std::string path;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"Sounds/Nothing", "no such sound"},
        {"../Sounds/Beep", "unsafe resource path"},
        {"/etc/passwd", "unsafe resource path"},
        {"", "unsafe resource path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case keeps the messages of earlier cases out of the comparison.
        LogCapture log;
        EXPECT_EQ(audio->LoadClip(c.path), nullptr);
        EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"Audio: cannot load \"" + c.path + "\": " + c.why}));
    }
    {
        LogCapture log;
        EXPECT_EQ(audio->LoadClip("Sounds/Broken"), nullptr);
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        // Searching backwards from position 0 makes this a prefix test; the decoder's own wording
        // after it is left open.
        EXPECT_EQ(log.Messages(LogLevel::Error)[0].rfind("Audio: cannot load \"Sounds/Broken\": cannot decode: ", 0), 0u);
    }
    // Playing nothing is harmless.
    auto& source = engine.world().CreateObject("Mute").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // A channel number is never negative, so -1 can stand for "nothing was started".
    EXPECT_EQ(audio->PlayEffect(nullptr, false, 1, 1), -1);
    EXPECT_FALSE(audio->PlayMusic("Music/Nothing"));
}

TEST_F(AudioTest, OverlappingEffectsTakeTheirOwnChannelsAndMoreAreMadeWhenAllAreBusy) {
    AudioSource& a = Source("A", "Sounds/Beep");
    AudioSource& b = Source("B", "Sounds/Beep");
    a.Play();
    b.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(audio->PlayingEffectCount(), 2);
    a.Play();  // restarts in place, no extra voice
    EXPECT_EQ(audio->PlayingEffectCount(), 2);
    a.PlayOneShot(b.Clip());
    EXPECT_EQ(audio->PlayingEffectCount(), 3);

    // Three voices are already sounding, and eight more sources than there are channels follow.
    // With 16 channels that makes 24 + 3 = 27 voices, so the pool has to grow however many were
    // free.
    const int before = audio->ChannelCount();
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < before + 8; ++i) {
        crowd.push_back(&Source("S" + std::to_string(i), "Sounds/Beep"));
        crowd.back()->Play();
    }
    EXPECT_GT(audio->ChannelCount(), before);
    // Checked only after the last start, so a voice taken away from an earlier source would show.
    for (auto* s : crowd) EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(audio->PlayingEffectCount(), before + 8 + 3);
}

// A source may remember a channel that has since passed to another one. The second stop of a must
// therefore check who owns the sound, not just the channel number.
TEST_F(AudioTest, ASourceOnlyStopsItsOwnSound) {
    AudioSource& a = Source("A", "Sounds/Beep");
    AudioSource& b = Source("B", "Sounds/Beep");
    a.Play();
    a.Stop();
    b.Play();  // may well reuse a's channel
    a.Stop();
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsItsSound) {
    AudioSource& a = Source("A", "Sounds/Beep");
    AudioSource& b = Source("B", "Sounds/Beep");
    a.Play();
    b.Play();
    // Silence is expected at once here, without a frame in between.
    a.gameObject().SetActive(false);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(audio->PlayingEffectCount(), 1);
    a.Play();  // inactive sources stay silent
    EXPECT_FALSE(a.IsPlaying());
    Destroy(b.gameObject());
    // The count is read only after a frame, which lets the destruction requested above take
    // effect.
    engine.Frame(int64_t{10'000});
    EXPECT_EQ(audio->PlayingEffectCount(), 0);
}

TEST_F(AudioTest, EffectsEndOnTheirOwnUnlessLooping) {
    AudioSource& once = Source("Once", "Sounds/Blip");
    AudioSource& looped = Source("Loop", "Sounds/Blip");
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    // The limit keeps a sound that never ends from hanging the test; the expectation after the
    // loop then reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (once.IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(once.IsPlaying());
    // More than two lengths of the 0.05 s clip, so a sound that did not loop would be over by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(AudioTest, MuteFlagsSilenceWithoutStopping) {
    AudioSource& a = Source("A", "Sounds/Beep");
    a.SetVolume(0.5f);
    a.Play();
    // Finds a's channel by asking which one plays on behalf of its instance id, since Play does
    // not hand the number out.
    const int channel = [&] {
        for (int c = 0; c < audio->ChannelCount(); ++c)
            if (audio->IsChannelPlaying(c, a.InstanceId())) return c;
        return -1;
    }();
    // Must stop the test on failure: SDL_mixer takes channel -1 as all channels, so the checks
    // below would read something else.
    ASSERT_GE(channel, 0);
    // A volume of -1 only queries. Half of the mixer's maximum of 128 is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    a.SetMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_TRUE(a.IsPlaying());
    a.SetMute(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    audio->SetEffectsMuted(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    AudioSource& b = Source("B", "Sounds/Beep");
    // Started while effects are muted, so a new voice must take on the mute as well as those
    // already playing.
    b.Play();
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(Mix_Volume(-1, -1), 0);  // the average over all channels
    audio->SetEffectsMuted(false);
    // The source's own volume of 0.5 has survived both kinds of mute.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    audio->SetMusicMuted(true);
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio->SetMusicMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(AudioTest, PitchedCopiesPlayTheSourceFasterAndShorter) {
    auto source = audio->LoadClip("Sounds/Blip");
    ASSERT_NE(source, nullptr);
    for (double ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        auto pitched = AudioClip::Pitched(*source, ratio, "Blip+up");
        ASSERT_NE(pitched, nullptr);
        EXPECT_EQ(pitched->Name(), "Blip+up");
        // At ratio 2 the 0.05 s clip becomes 0.025 s, at 1.5 about 0.033 s.
        EXPECT_NEAR(pitched->Length(), source->Length() / ratio, 0.001f);
        Mix_Chunk* in = source->Chunk();
        Mix_Chunk* out = pitched->Chunk();
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        // These lengths are in bytes; 16 bytes are four frames of 16-bit stereo.
        EXPECT_NEAR(static_cast<double>(out->alen), in->alen / ratio, 16.0);
        // At 2x every second frame of the source is a frame of the copy.
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        // Samples are compared only where they must match exactly. At 1.5 many frames of the copy
        // fall between two source frames, and other sample formats cannot be read as Sint16.
        if (ratio == 2.0 && format == AUDIO_S16SYS) {
            const auto* a = reinterpret_cast<const Sint16*>(in->abuf);
            const auto* b = reinterpret_cast<const Sint16*>(out->abuf);
            // Buffers are interleaved, so a frame starts at its number times the channel count.
            // Frame 37 of the copy is held against frame 74 of the source: in stereo, sample 74
            // against sample 148.
            for (size_t frame : {size_t{1}, size_t{37}, size_t{400}}) EXPECT_EQ(b[frame * channels], a[frame * 2 * channels]) << frame;
        }
        EXPECT_GE(audio->PlayEffect(pitched, false, 1.0f, 1), 0);
    }
    // A ratio of zero would ask for an endless copy, so it is refused with null.
    EXPECT_EQ(AudioClip::Pitched(*source, 0.0, "Blip+0"), nullptr);
}

TEST_F(AudioTest, MusicSwitchesTracksAndTellsWhichIsSet) {
    EXPECT_EQ(audio->CurrentMusic(), nullptr);
    ASSERT_TRUE(audio->PlayMusic("Music/ThemeA"));
    EXPECT_EQ(audio->CurrentMusic()->Name(), "ThemeA");
    EXPECT_TRUE(audio->IsMusicPlaying());
    // Replaces the running track with no stop in between.
    ASSERT_TRUE(audio->PlayMusic("Music/ThemeB", false));
    EXPECT_EQ(audio->CurrentMusic()->Name(), "ThemeB");
    EXPECT_TRUE(audio->IsMusicPlaying());
    audio->StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->CurrentMusic(), nullptr);

    // A music source plays on the one stream and its mute is the music's.
    auto& music = engine.world().CreateObject("BackgroundMusic").AddComponent<AudioSource>();
    music.SetMusic(true);
    music.SetLoop(true);
    // Muted before it has a clip or plays, so the mute must still hold once the music starts.
    music.SetMute(true);
    music.SetClip(audio->LoadClip("Music/ThemeA"));
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(audio->MusicMuted());
    music.SetMute(false);
    EXPECT_FALSE(audio->MusicMuted());
    // Another track started elsewhere is not this source's.
    audio->PlayMusic("Music/ThemeB");
    EXPECT_FALSE(music.IsPlaying());
    // The stream now carries another track, so this stop must leave it running.
    music.Stop();
    EXPECT_TRUE(audio->IsMusicPlaying());
}

// While the game is paused the device's thread is held asleep: the game itself must still be able
// to use the mixer, and come back to music that plays on.
TEST_F(AudioTest, APausedGameStillUsesTheMixerAndResumes) {
    // Static because a lambda passed as a C callback cannot capture, and atomic because the mixer
    // calls it from the device's thread.
    static std::atomic<int> mixes{0};
    Mix_SetPostMix([](void*, Uint8*, int) { ++mixes; }, nullptr);
    ASSERT_TRUE(audio->PlayMusic("Music/ThemeA"));
    engine.SetPaused(true);
    AudioSource& beep = Source("Beep", "Sounds/Beep");
    // Anything here that waited for the sleeping device thread would hang the test, as the resume
    // comes later on this same thread.
    beep.Play();
    audio->SetMusicMuted(true);
    audio->SetMusicMuted(false);
    EXPECT_TRUE(audio->IsMusicPlaying());
    engine.SetPaused(false);
    const int before = mixes;
    // Waits up to 500 x 10 ms, five seconds, and leaves at the first buffer mixed after the
    // resume.
    for (int i = 0; i < 500 && mixes == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(mixes, before) << "the device plays again once the game is back";
    EXPECT_TRUE(audio->IsMusicPlaying());
    engine.SetPaused(true);  // the fixture's engine closes the device while paused
    Mix_SetPostMix(nullptr, nullptr);
}

// Silence costs no wake-ups: with nothing to hear the device's thread sleeps, and anything played
// wakes it at once.
TEST_F(AudioTest, TheDeviceRestsWhileNothingSoundsAndWakesToPlay) {
    static std::atomic<int> mixes{0};
    Mix_SetPostMix([](void*, Uint8*, int) { ++mixes; }, nullptr);
    // True as soon as one more buffer is mixed, false after about half a second without any.
    auto mixing = [] {
        const int before = mixes;
        for (int i = 0; i < 50 && mixes == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return mixes != before;
    };
    // Going to rest is checked after a frame, whereas playing and unmuting must wake the device
    // without one.
    engine.Frame(int64_t{10'000});
    EXPECT_TRUE(audio->Resting());
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a buffer already under way ends
    EXPECT_FALSE(mixing()) << "nothing sounds, yet the device writes silence";

    AudioSource& beep = Source("Beep", "Sounds/Beep");
    beep.Play();
    EXPECT_FALSE(audio->Resting());
    EXPECT_TRUE(mixing());
    engine.Frame(int64_t{10'000});
    EXPECT_FALSE(audio->Resting()) << "an effect is playing";
    // Stopped so that from here on only the music can keep the device awake.
    beep.Stop();

    ASSERT_TRUE(audio->PlayMusic("Music/ThemeA"));
    engine.Frame(int64_t{10'000});
    EXPECT_FALSE(audio->Resting()) << "music to hear";
    audio->SetMusicMuted(true);
    engine.Frame(int64_t{10'000});
    EXPECT_TRUE(audio->Resting()) << "muted music needs no device";
    audio->SetMusicMuted(false);
    EXPECT_FALSE(audio->Resting());
    EXPECT_TRUE(mixing());
    EXPECT_TRUE(audio->IsMusicPlaying());
    Mix_SetPostMix(nullptr, nullptr);
}

TEST(AudioFallbackTest, WithNoUsableDeviceItFallsBackToTheDummyDriverAndSaysSoOnce) {
    testing::TempAssets assets;
    assets.WriteWav("Sounds/Beep.wav", 0.1);
    // Spans both rounds, so that a warning repeated by the second engine would be counted.
    LogCapture log;
    // What a machine without a sound card looks like: the requested driver cannot open.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    for (int round = 0; round < 2; ++round) {
        Engine engine;
        Audio* audio = Audio::Current();
        ASSERT_TRUE(audio->IsOpen());
        EXPECT_EQ(audio->DriverName(), "dummy");
        EXPECT_NE(audio->LoadClip("Sounds/Beep"), nullptr);
        // Gives the second engine the same unusable driver, whatever the first one left in the
        // hint.
        if (round == 0) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    }
    int told = 0;
    for (const auto& line : log.Messages(LogLevel::Warning))
        if (line.rfind("Audio: no sound device (", 0) == 0 && line.find("playing silently on the dummy driver") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
}

TEST(AudioFallbackTest, AnOutsideHoldOnTheAudioSubsystemDoesNotBlockTheFallback) {
    // The application starts SDL's audio itself; on a machine without a sound card its driver
    // starts but cannot open a device. The fallback must still reach the dummy driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    // SDL counts these starts, so the subsystem stays up until this hold is released too; a single
    // quit by the engine would not let the driver change.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no alsa driver in this SDL";
    // A trial opening: if it succeeds there is nothing to fall back from, so both the device and
    // the hold are released and the test is skipped.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GTEST_SKIP() << "this machine has a real sound device";
    }
    {
        Engine engine;
        Audio* audio = Audio::Current();
        ASSERT_TRUE(audio->IsOpen());
        EXPECT_EQ(audio->DriverName(), "dummy");
    }
    while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace gf
