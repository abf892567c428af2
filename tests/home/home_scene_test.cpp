/*
 * Starts the home scene with the real core, home and services modules and checks its buttons,
 * stored switches, choice of level, quit question and problem popups. The fixture writes the
 * shipped files first, then installs the modules, registers a small scene in place of the board
 * and loads the home scene last. Tests act by tapping objects found by path or by injecting keys,
 * let time run, and then read preferences, pictures and popup counts. The start-up test at the end
 * builds its own environment, because the fixture's configuration file would hide the case it
 * needs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sys/resource.h>
#include <csignal>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/background_music.h"
#include "core/glintfall_manager.h"
#include "home/home_scene.h"
#include "core/sound_manager.h"
#include "core/sprite_swapper.h"
#include "core/transition.h"
#include "engine/audio/audio.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "services/local_analytics_service.h"
#include "core/localization_manager.h"
#include "support/ui_env.h"
#include "support/wav.h"
#include "core/core_module.h"
#include "home/home_module.h"
#include "core/module.h"
#include "services/services_module.h"
#include "core/ui_factory.h"

namespace glintfall {
namespace {

class HomeSceneTest : public ::testing::Test {
protected:
    // Declared before env, so it already captures while the environment is built and still does
    // while it is torn down.
    gf::LogCapture log;
    testing::UiEnv env;
    HomeScene* home = nullptr;

    void SetUp() override {
        gf::SetSystemLanguageOverride("en");
        // The files must exist before the modules are installed and the scene loads. The start-up
        // test below shows what a missing configuration leads to: an error popup over the home
        // screen.
        env.assets.Write("game_configuration.json", R"({"initialCoins": 100, "initialLives": 5})");
        env.assets.Write("Trans.txt", "Key;en;ru\nPlayK;Play;Играть\n");
        for (const char* track : {"Music/Home.wav", "Music/Board.wav", "Music/Forge.wav"})
            env.assets.Write(track, testing::ToneWav(1.0));
        env.assets.Write("Sounds/Button.wav", testing::ToneWav(0.1));
        env.engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio).Init(true);
        // Consent was given on an earlier start; the consent popup has tests of its own.
        env.prefs().SetString("GDRP", "exist");
        InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule()}, env.data.path());
        // The board is another module's; this one shows which level it was asked for.
        env.world().RegisterScene(HomeScene::kBoardScene, [](gf::Scene&) {
            gf::GameObject& canvas = ui::CreateCanvas("Canvas");
            ui::AddText(canvas, "LevelNumber", std::to_string(GlintfallManager::instance->lastSelectedLevel), {0, 0},
                        {200, 100}, {});
        });
        env.world().LoadSceneNow(HomeScene::kSceneName);
        env.Frame();
        home = env.world().FindObjectOfType<HomeScene>();
    }
    void TearDown() override { gf::SetSystemLanguageOverride(""); }

    gf::GameObject& At(const std::string& path) {
        gf::GameObject* o = env.world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // The icon is the button's second child, the same object that carries the SpriteSwapper, so
    // its sprite path tells which state is shown.
    std::string Picture(const std::string& button) {
        return At(button).Child(1).GetComponent<gf::Image>()->sprite().path;
    }
    // The 0.6 seconds after the tap let the button's action take effect before the caller looks at
    // the result.
    void Click(const std::string& path) {
        env.Tap(At(path));
        env.Run(0.6, 0.02);
    }
};

TEST_F(HomeSceneTest, TheSceneHasItsNamedObjects) {
    for (const char* path :
         {"Canvas/PlayButton", "Canvas/SoundButton", "Canvas/MusicButton", "Canvas/Title", "Canvas/TitleEmblem",
          "Canvas/Background", "HomeScene", "GlintfallManager", "SoundManager", "BackgroundMusic"})
        EXPECT_NE(env.world().Find(path), nullptr) << path;
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(At("Canvas/Title").GetComponent<gf::Text>()->text(), "Glintfall");
    EXPECT_EQ(At("Canvas/PlayButton/Label").GetComponent<gf::Text>()->text(), "Play");
    EXPECT_NE(At("Canvas/SoundButton").Child(1).GetComponent<SpriteSwapper>(), nullptr);
}

TEST_F(HomeSceneTest, TheSwitchesToggleAndTheirPicturesFollow) {
    // The fixture stores neither switch, so these two lines also check that sound and music are on
    // by default.
    EXPECT_EQ(Picture("Canvas/SoundButton"), "UI/SoundOn");
    EXPECT_EQ(Picture("Canvas/MusicButton"), "UI/MusicOn");
    Click("Canvas/SoundButton");
    EXPECT_EQ(env.prefs().GetInt("sound_enabled"), 0);
    EXPECT_EQ(Picture("Canvas/SoundButton"), "UI/SoundOff");
    Click("Canvas/SoundButton");
    EXPECT_EQ(env.prefs().GetInt("sound_enabled"), 1);
    EXPECT_EQ(Picture("Canvas/SoundButton"), "UI/SoundOn");

    Click("Canvas/MusicButton");
    EXPECT_EQ(env.prefs().GetInt("music_enabled"), 0);
    EXPECT_EQ(Picture("Canvas/MusicButton"), "UI/MusicOff");
    // Turning music off mutes the source, which is why the mute flag is read here.
    EXPECT_TRUE(BackgroundMusic::instance->audioSource->Mute());
}

TEST_F(HomeSceneTest, StartingShowsTheStoredSwitches) {
    env.prefs().SetInt("sound_enabled", 0);
    env.prefs().SetInt("music_enabled", 1);
    // The preferences were changed behind the scene's back, so the pictures follow only once
    // UpdateButtons reads them again.
    home->UpdateButtons();
    EXPECT_EQ(Picture("Canvas/SoundButton"), "UI/SoundOff");
    EXPECT_EQ(Picture("Canvas/MusicButton"), "UI/MusicOn");
}

TEST_F(HomeSceneTest, PlayOpensTheBoardAtTheHighestUnlockedLevel) {
    // Levels 6 and 7 are left out on purpose, and the text file must not be counted as a level.
    for (int n : {1, 2, 3, 4, 5, 8}) env.assets.Write("Levels/" + std::to_string(n) + ".json", "{}");
    env.assets.Write("Levels/notes.txt", "not a level");
    struct Case {
        // An empty optional stands for a key that is not stored at all, which is a different case
        // from a stored 0.
        std::optional<int> nextLevel;
        int played;
    };
    // A damaged or edited store may hold any number; a huge one must not mean trying every number.
    const std::vector<Case> cases{{std::nullopt, 1}, {0, 1},      {1, 1},       {4, 4},        {5, 5},
                                  {6, 5},          {60, 8},     {-7, 1},      {INT_MIN, 1},  {2'000'000, 8},
                                  {INT_MAX, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextLevel ? std::to_string(*c.nextLevel) : "absent");
        if (c.nextLevel)
            env.prefs().SetInt("next_level", *c.nextLevel);
        else
            env.prefs().DeleteKey("next_level");
        EXPECT_EQ(LevelToPlay(), c.played);
    }
    // The loop ends with INT_MAX stored, so a plain value is set before the button itself is
    // tried.
    env.prefs().SetInt("next_level", 4);
    Click("Canvas/PlayButton");
    // The level is remembered by the end of the click; the board needs the further second to
    // become the active scene.
    EXPECT_EQ(GlintfallManager::instance->lastSelectedLevel, 4);
    env.Run(1.0, 0.02);
    EXPECT_EQ(env.world().ActiveScene().Name(), "GameScene");
    EXPECT_EQ(At("Canvas/LevelNumber").GetComponent<gf::Text>()->text(), "4");
}

TEST_F(HomeSceneTest, EscapeAsksToQuitAndClosesTheQuestionAgain) {
    env.input().InjectKey("Escape");
    env.Frames(3);
    EXPECT_EQ(home->OpenPopupCount(), 1u);
    EXPECT_NE(env.world().Find("Canvas/QuitGamePopup"), nullptr);
    // The same key serves both ways: with the question open, Escape closes it instead of asking a
    // second time.
    env.input().InjectKey("Escape");
    env.Frames(2);
    EXPECT_EQ(home->OpenPopupCount(), 0u);

    // Time passes between the two questions so that the path used below meets the new popup and
    // not the one being closed.
    env.Run(0.6);
    env.input().InjectKey("Escape");
    env.Run(0.6);
    Click("Canvas/QuitGamePopup/QuitButton");
    // Quitting is only recorded as a request, so the test can go on and read it.
    EXPECT_TRUE(env.engine().QuitRequested());
}

TEST_F(HomeSceneTest, TheHomeSceneStartsAnalytics) {
    // The fixture never initialises analytics itself; installing the modules and loading the scene
    // has to be enough.
    auto* analytics = env.engine().Service<IAnalyticsService>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->IsInitialized());
}

TEST_F(HomeSceneTest, TheShellsPopupTemplatesAreRegistered) {
    for (const char* path :
         {"Popups/AlertPopup", "Popups/ExitGamePopup", "Popups/LoadingPopup", "Popups/QuitGamePopup"})
        EXPECT_TRUE(env.prefabs().Has(path)) << path;
}

}  // namespace
// A store whose commits keep failing is told on screen, in the player's language, once a session.
TEST_F(HomeSceneTest, ProgressThatCannotBeSavedIsToldOnScreenOnce) {
    // Replaces the fixture's table with one holding the messages, and has to be written before
    // ChangeLanguage is called below.
    env.assets.Write("Trans.txt",
                     "Key;en;ru\nOkK;OK;ОК\nSaveProblemTitleK;Progress not saved;Прогресс не сохраняется\n"
                     "SaveProblemDiskFullK;The disk is full;Диск заполнен");
    // Both rounds belong to one session. The first must open the popup, and the second, with the
    // same failure in another language, must not.
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        LocalizationManager::Instance().ChangeLanguage(lang);
        ASSERT_EQ(home->OpenPopupCount(), 0u);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the file size limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it turns into an ordinary write error, so this has to come before the limit is
        // lowered, and the handler is put back only after the limit is.
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. The hard limit stays as it was, so the process may raise
        // the soft one again afterwards.
        rlimit tiny = old;
        tiny.rlim_cur = 1024;  // every commit fails as on a full disk
        setrlimit(RLIMIT_FSIZE, &tiny);
        for (int frame = 0; frame < 90; ++frame) {
            // Each value is 8192 bytes against a limit of 1024, and the letter differs from the
            // previous frame's (frame 25 writes z, frame 26 a again), so there is a real change to
            // commit every time.
            env.prefs().SetString("filler", std::string(8192, static_cast<char>('a' + frame % 26)));
            env.Frame();
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
        env.Run(0.6, 0.02);

        if (std::string(lang) == "en") {
            ASSERT_EQ(home->OpenPopupCount(), 1u);
            gf::GameObject* popup = home->TopPopup();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->FindChild("Title")->GetComponent<gf::Text>()->text(), "Progress not saved");
            EXPECT_EQ(popup->FindChild("Text")->GetComponent<gf::Text>()->text(), "The disk is full");
            // The popup is still open here: its text has to follow a change of language within one
            // frame.
            LocalizationManager::Instance().ChangeLanguage("ru");
            env.Frame();
            EXPECT_EQ(popup->FindChild("Text")->GetComponent<gf::Text>()->text(), "Диск заполнен");
            home->CloseCurrentPopup();
            env.Run(1.0, 0.02);
        } else {
            // Told once: the same trouble again later opens nothing more.
            EXPECT_EQ(home->OpenPopupCount(), 0u);
        }
        EXPECT_FALSE(env.prefs().HasPendingWrites());  // saved once there was room
    }
}

// A start-up stopped by the shipped data is said on screen, not hidden behind a normal home screen.
TEST(HomeSceneStartup, AMissingConfigurationIsToldOnScreen) {
    gf::LogCapture log;
    testing::UiEnv env;
    // Only the translations are written; the absent game_configuration.json is the failure under
    // test.
    env.assets.Write("Trans.txt", "Key;en;ru\nStartupErrorTitleK;The game could not start;Игра не запустилась");
    InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule()}, env.data.path());
    env.world().LoadSceneNow(HomeScene::kSceneName);
    env.Run(1.0, 0.02);
    HomeScene* home = env.world().FindObjectOfType<HomeScene>();
    ASSERT_NE(home, nullptr);
    // Has to hold before the last check, since searching for an empty string succeeds in any text.
    ASSERT_FALSE(GlintfallManager::instance->StartupError().empty());
    // Consent is not stored in this environment, yet the error must be the one popup open.
    ASSERT_EQ(home->OpenPopupCount(), 1u);
    gf::GameObject* popup = home->TopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindChild("Title")->GetComponent<gf::Text>()->text(), "The game could not start");
    const std::string text = popup->FindChild("Text")->GetComponent<gf::Text>()->text();
    EXPECT_NE(text.find(GlintfallManager::instance->StartupError()), std::string::npos) << text;
}

}  // namespace glintfall
