/*
 * Plays real clips through the audio service and checks the effects, the music, their stored
 * switches and the pool of players. SetUp writes short tones, starts the service, then creates the
 * sound manager and the music player and runs a frame so that they find each other. An effect
 * takes a player object from the pool, which is active while in use and goes back on a timer;
 * music has one source of its own. Pool timing follows the frames a test runs, while the position
 * in the music moves in real time.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/background_music.h"
#include "core/object_pool.h"
#include "core/shared_objects.h"
#include "core/sound_fx.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/util/log.h"
#include "support/shell_env.h"
#include "support/wav.h"

namespace glintfall {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    testing::ShellEnv env;
    SoundManager* manager = nullptr;
    ObjectPool* pool = nullptr;

    void SetUp() override {
        // The lengths matter: the return of a player is timed against the 0.25 seconds of Short.
        env.assets.Write("Sounds/Short.wav", testing::ToneWav(0.25));
        env.assets.Write("Sounds/Other.wav", testing::ToneWav(0.5, 660));
        env.assets.Write("Music/Home.wav", testing::ToneWav(3.0, 220));
        env.assets.Write("Music/Board.wav", testing::ToneWav(3.0, 330));
        // The service must exist before the prefabs, since clips are loaded through
        // gf::Audio::Current().
        env.engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio).Init(true);
        // Clips are registered without their folder, so "Sounds/Short" is played as "Short". The 2
        // is the number of players the pool starts with.
        gf::Instantiate(SoundManagerPrefab({"Sounds/Short", "Sounds/Other", "Music/Home", "Music/Board"}, 2));
        manager = SoundManager::instance.Get();
        pool = manager->soundPool.Get();
        gf::Instantiate(BackgroundMusicPrefab(gf::Audio::Current()->LoadClip("Music/Home")));
        // Both switches are set before the first frame, because an absent one counts as off:
        // effects would stay silent and the music would start muted.
        env.prefs().SetInt("sound_enabled", 1);
        env.prefs().SetInt("music_enabled", 1);
        env.Frame();
    }

    // Idle players stay as inactive children of the pool, so the active ones are those in use.
    size_t PlayersInUse() const {
        size_t active = 0;
        for (size_t i = 0; i < pool->gameObject().ChildCount(); ++i)
            if (pool->gameObject().Child(i).ActiveSelf()) ++active;
        return active;
    }
    // Looked up on each call, because a test that restarts gets another music player.
    gf::AudioSource& Music() { return *BackgroundMusic::instance->audioSource; }
    // Asks SDL_mixer itself how far the track has got; -1 means there is no current music to ask
    // about.
    double MusicPosition() {
        gf::AudioClip* clip = gf::Audio::Current()->CurrentMusic().get();
        return clip && clip->Music() ? Mix_GetMusicPosition(clip->Music()) : -1.0;
    }
};

TEST_F(SoundManagerTest, RegistersItsClipsByNameAndFindsTheMusicPlayer) {
    EXPECT_EQ(manager->nameToSound.size(), 4u);
    EXPECT_TRUE(manager->nameToSound.count("Short"));
    EXPECT_TRUE(manager->nameToSound.count("Home"));
    EXPECT_EQ(manager->bgMusic.Get(), BackgroundMusic::instance.Get());
    EXPECT_EQ(pool->IdleCount(), 2u);
}

TEST_F(SoundManagerTest, EffectsPlayOnlyWhileSoundIsExactlyOne) {
    struct Case {
        const char* what;
        std::optional<int> value;
        size_t players;
    };
    // The value 2 is there because the switch must equal 1; a test for "not zero" would let it
    // play.
    const std::vector<Case> cases{{"on", 1, 1}, {"off", 0, 0}, {"absent", std::nullopt, 0}, {"two", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes back the player of the previous case, so each count starts from two idle ones.
        pool->Reset();
        if (c.value)
            env.prefs().SetInt("sound_enabled", *c.value);
        else
            env.prefs().DeleteKey("sound_enabled");
        manager->PlaySound("Short");
        EXPECT_EQ(PlayersInUse(), c.players);
        EXPECT_EQ(pool->IdleCount(), 2u - c.players);
    }
}

// Covers both ways to ask for a sound, by name and by clip; neither may take a player from the
// pool.
TEST_F(SoundManagerTest, AnUnknownNameOrNoClipPlaysNothing) {
    manager->PlaySound("NoSuchSound");
    manager->PlaySound(SoundClip{});
    EXPECT_EQ(PlayersInUse(), 0u);
}

TEST_F(SoundManagerTest, OverlappingEffectsTakeAPlayerEachAndThePoolGrows) {
    // The first two calls use up the pool, and the third has to add a player instead of cutting
    // one off.
    for (int i = 0; i < 3; ++i) manager->PlaySound("Short");
    EXPECT_EQ(PlayersInUse(), 3u);
    EXPECT_EQ(pool->gameObject().ChildCount(), 3u);
}

TEST_F(SoundManagerTest, APlayerGoesBackAfterTheClipLengthAndATenth) {
    // The tenth is a tenth of a second: 0.25 + 0.1 is 0.35, so the player is still out after 0.33
    // and back after 0.36. A tenth of the length would end at 0.275, before the first check. A
    // looping sound is taken back at the same moment.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        manager->PlaySound("Short", loop);  // 0.25 s
        ASSERT_EQ(PlayersInUse(), 1u);
        // The pool decides which player is handed out, so the active one is searched for. It can
        // still be read after its return, because the pool switches players off and keeps them.
        gf::AudioSource* source = nullptr;
        for (size_t i = 0; i < pool->gameObject().ChildCount(); ++i)
            if (pool->gameObject().Child(i).ActiveSelf())
                source = pool->gameObject().Child(i).GetComponent<gf::AudioSource>();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->Loop(), loop);
        env.Run(0.33, 0.01);
        EXPECT_EQ(PlayersInUse(), 1u);
        env.Run(0.03, 0.01);
        EXPECT_EQ(PlayersInUse(), 0u);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(SoundManagerTest, SwitchesFlipTheStoredValues) {
    manager->ToggleSound();
    EXPECT_EQ(env.prefs().GetInt("sound_enabled"), 0);
    manager->ToggleSound();
    EXPECT_EQ(env.prefs().GetInt("sound_enabled"), 1);
    env.prefs().DeleteKey("sound_enabled");
    manager->ToggleSound();  // absent counts as 0
    EXPECT_EQ(env.prefs().GetInt("sound_enabled"), 1);
    manager->SetSoundEnabled(false);
    EXPECT_EQ(env.prefs().GetInt("sound_enabled"), 0);
}

TEST_F(SoundManagerTest, MusicSwitchesMuteAtOnce) {
    ASSERT_FALSE(Music().Mute());
    manager->ToggleMusic();
    EXPECT_EQ(env.prefs().GetInt("music_enabled"), 0);
    EXPECT_TRUE(Music().Mute());
    // The mute has to reach the audio service as well as the source, and does so without a frame
    // in between.
    EXPECT_TRUE(gf::Audio::Current()->MusicMuted());
    manager->ToggleMusic();
    EXPECT_EQ(env.prefs().GetInt("music_enabled"), 1);
    EXPECT_FALSE(Music().Mute());
    manager->SetMusicEnabled(false);
    EXPECT_EQ(env.prefs().GetInt("music_enabled"), 0);
    EXPECT_TRUE(Music().Mute());
    manager->SetMusicEnabled(true);
    EXPECT_FALSE(Music().Mute());
}

TEST_F(SoundManagerTest, TheSameTrackKeepsPlayingAndAnotherStartsFromItsBeginning) {
    ASSERT_TRUE(Music().IsPlaying());
    // The dummy audio driver plays in real time: let the track get going (a busy machine may take longer).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The wait ends after five seconds at the latest, so a track that does not move fails the
    // check below instead of hanging the test.
    while (MusicPosition() <= 0.1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    manager->SetAndPlayBgMusic("Home");
    // Starting the track again would have put the position back near zero.
    EXPECT_GT(MusicPosition(), 0.1);
    EXPECT_EQ(Music().Clip()->Name(), "Home");

    // Switched off before the change of track, to show that a new track starts and runs but does
    // not undo the mute.
    manager->SetMusicEnabled(false);
    manager->SetAndPlayBgMusic("Board");
    EXPECT_EQ(Music().Clip()->Name(), "Board");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_LT(MusicPosition(), 0.2);
    EXPECT_TRUE(gf::Audio::Current()->MusicMuted());

    // An unknown name must not stop or replace what is playing.
    manager->SetAndPlayBgMusic("NoSuchTrack");
    EXPECT_EQ(Music().Clip()->Name(), "Board");
}

TEST_F(SoundManagerTest, MusicStartsMutedWhenSwitchedOffOrUnset) {
    for (std::optional<int> value : {std::optional<int>(0), std::optional<int>()}) {
        env.Restart();
        if (value) env.prefs().SetInt("music_enabled", *value);
        // The restart took the audio service away with the old run, so it is added again before
        // the clip is loaded.
        env.engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio).Init(true);
        gf::Instantiate(BackgroundMusicPrefab(gf::Audio::Current()->LoadClip("Music/Home")));
        env.Frame();
        EXPECT_TRUE(Music().Mute());
        // Muted music still runs, so switching it on later only has to lift the mute.
        EXPECT_TRUE(Music().IsPlaying());
    }
}

TEST_F(SoundManagerTest, ASecondManagerOrMusicPlayerDestroysItself) {
    // The extra ones carry other clips than the first, so a takeover would show in what is
    // registered or playing.
    gf::GameObject& extraManager = gf::Instantiate(SoundManagerPrefab({"Sounds/Other"}));
    gf::GameObject& extraMusic = gf::Instantiate(BackgroundMusicPrefab(gf::Audio::Current()->LoadClip("Music/Board")));
    // Both objects are gone after the frame, and only weak references can be asked about that.
    gf::WeakRef<gf::GameObject> a(extraManager), b(extraMusic);
    env.Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(SoundManager::instance.Get(), manager);
    EXPECT_EQ(Music().Clip()->Name(), "Home");
}

TEST_F(SoundManagerTest, AddedSoundsComeAndGoByName) {
    SoundClip board = gf::Audio::Current()->LoadClip("Sounds/Other");
    // Removed by passing the clip itself, although the test then looks for it by name.
    manager->RemoveSounds({manager->nameToSound.at("Other")});
    EXPECT_FALSE(manager->nameToSound.count("Other"));
    manager->AddSounds({board});
    EXPECT_EQ(manager->nameToSound.at("Other"), board);
    // The name is taken, so the first clip stays and the second attempt is only logged.
    manager->AddSounds({gf::Audio::Current()->LoadClip("Sounds/Other")});
    EXPECT_EQ(manager->nameToSound.at("Other"), board);
    EXPECT_TRUE(log.Contains("SoundManager: a sound named \"Other\" is already registered"));
}

TEST_F(SoundManagerTest, ADeferredTrackIsDecodedWhenFirstAskedFor) {
    // SetUp's manager would make a second one destroy itself, so this test begins a new run. The
    // manager and pool members still refer to the old run and are not used here.
    env.Restart();
    env.engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio).Init(true);
    env.prefs().SetInt("sound_enabled", 1);
    // The third list holds names that are known but not loaded at the start. SetUp writes no file
    // for Music/Missing.
    gf::Instantiate(SoundManagerPrefab({"Music/Home"}, 1, {"Music/Board", "Sounds/Short", "Music/Missing"}));
    gf::Instantiate(BackgroundMusicPrefab(gf::Audio::Current()->LoadClip("Music/Home")));
    env.Frame();
    SoundManager& deferred = *SoundManager::instance;
    // Creating the manager and running a frame have not loaded the deferred track.
    EXPECT_FALSE(deferred.nameToSound.count("Board"));
    deferred.SetAndPlayBgMusic("Board");
    EXPECT_TRUE(deferred.nameToSound.count("Board"));
    EXPECT_EQ(Music().Clip()->Name(), "Board");
    EXPECT_TRUE(Music().IsPlaying());
    // Effects can be deferred too, and the first request both loads and registers them.
    deferred.PlaySound("Short");
    EXPECT_TRUE(deferred.nameToSound.count("Short"));
    deferred.SetAndPlayBgMusic("Missing");
    // A deferred name whose file cannot be loaded leaves the current track in place, like an
    // unknown one.
    EXPECT_EQ(Music().Clip()->Name(), "Board");
}

TEST_F(SoundManagerTest, SharedObjectsSurviveSceneChanges) {
    // The new scene is empty, so whatever is found after the switch came over from before.
    env.world().RegisterScene("Next", [](gf::Scene&) {});
    env.world().LoadSceneNow("Next");
    EXPECT_EQ(SoundManager::instance.Get(), manager);
    EXPECT_TRUE(BackgroundMusic::instance);
    manager->PlaySound("Short");
    // The pool has to survive along with the manager, or there would be no player to take.
    EXPECT_EQ(PlayersInUse(), 1u);
}

}  // namespace
}  // namespace glintfall
