/*
 * Runs small scripts through the autopilot, which acts as a player: a line clicks, waits or checks
 * something, and a failure ends the run with a message naming the line. The autopilot reaches the
 * screen, input, preferences and window focus through hooks, which the tests fill with lambdas
 * that return fixed values or record calls. A script is loaded first and then advances with the
 * engine's frames, several lines in one frame when nothing makes it wait. Two further tests cover
 * the music check against the real mixer and the parsing of launch options.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/autopilot.h"
#include "engine/app/launch_options.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/support/temp_assets.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace gf {
namespace {

class AutopilotTest : public ::testing::Test {
protected:
    Engine engine;
    Autopilot& pilot = engine.AddService(std::make_unique<Autopilot>());
    std::vector<Vec2> taps;
    std::map<std::string, std::string> prefs{{"sound_enabled", "0"}, {"coins", "150"}};

    void SetUp() override {
        Autopilot::Hooks hooks;
        // Gives any object the same rectangle, whose centre is (100 + 25, 200 + 10) = (125, 210).
        hooks.screenRect = [](GameObject&) { return std::optional<Rect>(Rect{100, 200, 50, 20}); };
        hooks.tap = [this](Vec2 p) { taps.push_back(p); };
        hooks.pref = [this](const std::string& key) -> std::optional<std::string> {
            auto it = prefs.find(key);
            if (it == prefs.end()) return std::nullopt;
            return it->second;
        };
        pilot.SetHooks(hooks);
        GameObject& canvas = engine.world().CreateObject("Canvas");
        canvas.CreateChild("Play");
        canvas.CreateChild("Hidden").SetActive(false);
    }
    void RunFrames(int n) {
        // Stops early once a quit is requested, so no frames run after a script has failed.
        for (int i = 0; i < n && !engine.QuitRequested(); ++i) engine.Frame(int64_t{16'000});
    }
};

TEST_F(AutopilotTest, FailureNamesTheLineAndStopsWithExitCodeOne) {
    std::string error;
    ASSERT_TRUE(pilot.LoadText("# a comment\n\nexpect-active Canvas/Play\nexpect-active Canvas/Nowhere\nquit\n", &error));
    RunFrames(3);
    EXPECT_TRUE(pilot.Failed());
    EXPECT_EQ(pilot.FailureMessage(), "autopilot: line 4: expect-active Canvas/Nowhere: no object at this path");
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 1);
}

TEST_F(AutopilotTest, AScriptPathThatIsNoFileIsRefused) {
    const auto folder = std::filesystem::temp_directory_path();
    std::string error;
    EXPECT_FALSE(pilot.LoadFile(folder.string(), &error));  // a folder opens as a stream that reads nothing
    EXPECT_EQ(error, "cannot read script " + folder.string() + ": not a file");
    EXPECT_FALSE(pilot.LoadFile((folder / "no-such-script.txt").string(), &error));
}

TEST_F(AutopilotTest, ExpectationsTable) {
    struct Case {
        const char* script;
        bool fails;
    };
    const Case cases[] = {
        {"expect-inactive Canvas/Hidden", false},
        {"expect-inactive Canvas/Play", true},
        {"expect-active Canvas/Hidden", true},
        {"expect-pref sound_enabled 0", false},
        {"expect-pref coins 150.0", false},  // numbers compare as numbers
        {"expect-pref coins 151", true},
        {"expect-pref missing 1", true},
        {"click Canvas/Hidden", true},
        {"wait abc", true},
        {"expect-absent Canvas/Nowhere", false},
        {"expect-absent Canvas/Hidden", true},  // inactive is not absent
        {"expect-absent Canvas/Play", true},
    };
    for (const auto& c : cases) {
        // A failed script asks its engine to quit, so each case gets a fresh engine and pilot
        // instead of the fixture's.
        Engine local;
        Autopilot& p = local.AddService(std::make_unique<Autopilot>());
        Autopilot::Hooks hooks;
        hooks.pref = [this](const std::string& key) -> std::optional<std::string> {
            auto it = prefs.find(key);
            if (it == prefs.end()) return std::nullopt;
            return it->second;
        };
        hooks.screenRect = [](GameObject&) { return std::optional<Rect>(Rect{0, 0, 10, 10}); };
        hooks.tap = [](Vec2) {};
        p.SetHooks(hooks);
        GameObject& canvas = local.world().CreateObject("Canvas");
        canvas.CreateChild("Play");
        canvas.CreateChild("Hidden").SetActive(false);
        std::string error;
        // Loading must succeed even for the failing cases: a bad argument such as "wait abc" is
        // found when the line runs, unlike an unknown command, which is refused at load.
        ASSERT_TRUE(p.LoadText(c.script, &error)) << c.script << ": " << error;
        local.Frame(int64_t{16'000});
        EXPECT_EQ(p.Failed(), c.fails) << c.script << " -> " << p.FailureMessage();
    }
}

TEST_F(AutopilotTest, ClickTapsTheCentreOfTheObjectAndWaitsCountGameTime) {
    std::string error;
    ASSERT_TRUE(pilot.LoadText("wait 0.1\nclick Canvas/Play\nframes 2\ntap 5 6\n", &error));
    // Frame 1 starts the wait, so frames 2 to 7 add 6 x 16 = 96 ms, just short of 100. Frame 8
    // makes it 112 ms, and the click follows in that same frame.
    RunFrames(7);
    EXPECT_TRUE(taps.empty());  // the wait began on frame 1: 96 ms of it have passed
    RunFrames(1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (Vec2{125, 210}));
    RunFrames(3);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_TRUE(pilot.Finished());
}

TEST_F(AutopilotTest, ClickTextPressesTheTopmostLiveButtonShowingTheText) {
    std::map<GameObject*, Vec2> centres;
    // Puts the label two levels below the button, so the search for a text has to go deeper than
    // direct children. The noted centre is what later tells which button was tapped.
    auto button = [&](GameObject& parent, const std::string& name, const std::string& label, Vec2 centre) -> Button& {
        GameObject& o = parent.CreateChild(name);
        Button& b = o.AddComponent<Button>();
        o.CreateChild("Frame").CreateChild("Label").AddComponent<Text>().SetText(label);
        centres[&o] = centre;
        return b;
    };
    GameObject& canvas = *engine.world().Find("Canvas");
    // Later siblings lie on top, so Front wins over Behind. Locked and Open share a text, and Open
    // is moved to the bottom of the pile: it is picked because Locked is not interactable, not
    // because of its place.
    button(canvas, "Behind", "Play", {1, 1});
    button(canvas, "Front", "Play", {2, 2});
    button(canvas, "Locked", "Next level", {3, 3}).interactable = false;
    button(canvas, "Gone", "Shop", {4, 4}).gameObject().SetActive(false);
    button(canvas, "Open", "Next level", {5, 5}).gameObject().SetAsFirstSibling();
    Autopilot::Hooks hooks;
    hooks.screenRect = [&](GameObject& o) -> std::optional<Rect> {
        if (!centres.count(&o)) return std::nullopt;
        // A 2 by 2 box around the noted centre: for (5, 5) it starts at (4, 4), so the tap lands
        // on (5, 5) again.
        return Rect{centres[&o].x - 1, centres[&o].y - 1, 2, 2};
    };
    hooks.tap = [this](Vec2 p) { taps.push_back(p); };
    pilot.SetHooks(hooks);

    std::string error;
    ASSERT_TRUE(pilot.LoadText("click-text Play\nclick-text Next level\nclick-text Shop\n", &error));
    RunFrames(1);
    EXPECT_EQ(taps, (std::vector<Vec2>{{2, 2}, {5, 5}}));
    EXPECT_FALSE(pilot.Failed());  // still waiting for a "Shop" button to appear
    // 130 frames are about 2.1 s of game time, enough for the wait for Shop to run out. Gone
    // carries that text but is inactive, so it does not count.
    RunFrames(130);
    EXPECT_TRUE(pilot.Failed());
    EXPECT_EQ(pilot.FailureMessage(), "autopilot: line 3: click-text Shop: no active button shows this text");
}

TEST_F(AutopilotTest, FocusCommandsReachTheWindowAndGameWaitsRefuseToRunInTheBackground) {
    std::vector<bool> focus;
    Autopilot::Hooks hooks;
    // The hook records the change and also pauses the engine, so the script's last wait meets a
    // paused game.
    hooks.focus = [&](bool gained) {
        focus.push_back(gained);
        engine.SetPaused(!gained);
    };
    pilot.SetHooks(hooks);
    std::string error;
    // With the focus gone, the final wait fails at once rather than waiting in a paused game. All
    // four lines are dealt with in a single frame.
    ASSERT_TRUE(pilot.LoadText("focus-lost\nfocus-gained\nfocus-lost\nwait 1\n", &error));
    RunFrames(1);
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(pilot.Failed());
    EXPECT_NE(pilot.FailureMessage().find("wait 1: the window has no focus"), std::string::npos);
}

TEST_F(AutopilotTest, UnknownCommandIsRejectedWithItsLine) {
    std::string error;
    EXPECT_FALSE(pilot.LoadText("frames 1\njump 3\n", &error));
    EXPECT_EQ(error, "line 2: unknown command 'jump'");
}

// The music is heard only while a track runs unmuted at some volume: a muted or silenced track
// still runs in the mixer, and a script must not take it for music the player hears.
TEST(AutopilotMusicTest, ExpectMusicListensToTheMixer) {
    testing::TempAssets assets;
    assets.WriteWav("Music/Theme.wav", 4.0);
    enum class State { NoTrack, Playing, Muted, VolumeZero, Stopped };
    struct Case {
        State state;
        const char* line;
        bool fails;
    };
    const Case cases[] = {
        {State::NoTrack, "expect-music stopped", false}, {State::NoTrack, "expect-music playing", true},
        {State::Playing, "expect-music playing", false}, {State::Playing, "expect-music stopped", true},
        {State::Muted, "expect-music stopped", false},   {State::Muted, "expect-music playing", true},
        {State::VolumeZero, "expect-music stopped", false}, {State::Stopped, "expect-music stopped", false},
        {State::Playing, "expect-music loud", true},
    };
    for (const Case& c : cases) {
        // Each case has its own engine, so a mute, a volume or a failed script does not carry over
        // to the next.
        Engine engine;
        Autopilot& pilot = engine.AddService(std::make_unique<Autopilot>());
        Audio* audio = Audio::Current();
        ASSERT_NE(audio, nullptr);
        // Muted, VolumeZero and Stopped begin with a track that did start, so "stopped" is not
        // reported merely because nothing could be played. The 4 s file outlasts the single frame
        // that follows.
        if (c.state != State::NoTrack) {
            ASSERT_TRUE(audio->PlayMusic("Music/Theme"));
        }
        if (c.state == State::Muted) audio->SetMusicMuted(true);
        if (c.state == State::VolumeZero) audio->SetMusicVolume(0.0f);
        if (c.state == State::Stopped) audio->StopMusic();
        std::string error;
        ASSERT_TRUE(pilot.LoadText(c.line, &error)) << error;
        engine.Frame(int64_t{16'000});
        EXPECT_EQ(pilot.Failed(), c.fails) << c.line << " -> " << pilot.FailureMessage();
    }
}

TEST(LaunchOptionsTest, ParsesKnownOptionsAndRejectsBadOnes) {
    const char* good[] = {"glintfall", "--headless", "--seconds", "3", "--fixed-dt", "16", "--level", "4", "--seed", "7"};
    LaunchOptions o;
    std::string error;
    // The caller names --level as an extra option, and its value comes back as text in extra,
    // while the built-in options are parsed into numbers.
    ASSERT_TRUE(LaunchOptions::Parse(10, good, {"--level"}, o, &error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 3.0);
    EXPECT_DOUBLE_EQ(*o.fixedDtMs, 16.0);
    EXPECT_EQ(o.extra["--level"], "4");
    EXPECT_EQ(*o.seed, 7u);

    // In order: a value that is no number, a time step of 0, an unknown option, a missing value
    // and a negative seed. No extra options are allowed here.
    const std::vector<std::vector<const char*>> bad = {
        {"g", "--frames", "x"}, {"g", "--fixed-dt", "0"}, {"g", "--nope"}, {"g", "--scene"}, {"g", "--seed", "-1"}};
    for (const auto& argv : bad) {
        LaunchOptions b;
        EXPECT_FALSE(LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), {}, b, &error)) << argv[1];
    }
}

}  // namespace
}  // namespace gf
