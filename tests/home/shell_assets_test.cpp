/*
 * Loads the home scene in a test engine, opens four popups over it and walks the object tree,
 * gathering sprite paths and label keys into two sets that the fixture holds. Collection has to
 * finish before the checks, which resolve each gathered path against the source assets and look up
 * each key in the English and Russian tables. Sound paths come from the game's own lists instead
 * of the scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/base_scene.h"
#include "home/home_scene.h"
#include "core/shared_objects.h"
#include "engine/audio/audio.h"
#include "engine/resources/asset_locator.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "core/ui/alert_popup.h"
#include "core/translation_table.h"
#include "core/ui/ui_base.h"
#include "support/ui_env.h"
#include "core/core_module.h"
#include "home/home_module.h"
#include "core/module.h"
#include "services/services_module.h"

namespace glintfall {
namespace {

// The shell's screens against the shipped assets: every picture they show, every key they translate
// and every sound they register must be there.
class ShellAssetsTest : public ::testing::Test {
protected:
    // Declared before env, so it is constructed first and destroyed after it.
    gf::LogCapture log;
    testing::UiEnv env;
    // A set, so a picture shared by several objects is checked and reported once.
    std::set<std::string> pictures;
    std::set<std::string> keys;

    void SetUp() override {
        gf::AssetLocator::SetRoot(GLINTFALL_SOURCE_ASSETS);
        gf::SetSystemLanguageOverride("en");
        env.engine().AddService(std::make_unique<gf::Audio>(), gf::FrameOrder::Audio).Init(true);
        InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule()}, env.data.path());
    }
    void TearDown() override { gf::SetSystemLanguageOverride(""); }

    // Depth-first over the object and its children. It does not test whether an object is active,
    // and it skips images without a sprite and labels with an empty key.
    void Collect(gf::GameObject& object) {
        if (gf::Image* image = object.GetComponent<gf::Image>(); image && image->HasSprite())
            pictures.insert(image->sprite().path);
        if (UIBase* label = object.GetComponent<UIBase>(); label && !label->labelTextKey.empty())
            keys.insert(label->labelTextKey);
        for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i));
    }
    void CollectScene() {
        gf::Scene& scene = env.world().ActiveScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) Collect(scene.Root(i));
    }
};

TEST_F(ShellAssetsTest, EveryPictureKeyAndSoundOfTheShellShips) {
    for (const char* scene : {HomeScene::kSceneName}) {
        env.world().LoadSceneNow(scene);
        env.Frame();
        CollectScene();
        BaseScene* controller = env.world().FindObjectOfType<BaseScene>();
        ASSERT_NE(controller, nullptr);
        for (const char* popup : {"Popups/ExitGamePopup", "Popups/LoadingPopup", "Popups/QuitGamePopup"})
            controller->OpenPopup(popup, false);
        controller->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup& alert) {
            alert.SetTitle("Help");
            alert.SetText("Do you need help?");
        });
        env.Frames(3);
        // The second pass picks up the popups; what the first pass already found is absorbed by
        // the sets.
        CollectScene();
    }
    // Guards against an empty pass: with nothing collected the loop below would check nothing and
    // succeed. At least 11 different pictures are needed.
    EXPECT_GT(pictures.size(), 10u);
    for (const std::string& picture : pictures)
        EXPECT_TRUE(gf::AssetLocator::Resolve(picture, gf::AssetLocator::kImageExtensions)) << picture;

    const std::optional<std::string> text = gf::AssetLocator::ReadText("Trans");
    // Must be an ASSERT, because the text is dereferenced below.
    ASSERT_TRUE(text);
    EXPECT_GT(keys.size(), 5u);
    for (const char* lang : {"en", "ru"}) {
        const TranslationTable table = TranslationTable::Parse(*text, lang, {});
        EXPECT_EQ(table.language, lang);
        for (const std::string& key : keys) {
            auto it = table.translations.find(key);
            // A key fails when it is absent and also when its translation is empty; the end() test
            // comes first so that a missing entry is never dereferenced.
            EXPECT_TRUE(it != table.translations.end() && !it->second.empty()) << lang << " " << key;
        }
    }

    std::vector<std::string> sounds = GameWideSoundPaths();
    sounds.insert(sounds.end(), MusicPaths().begin(), MusicPaths().end());
    for (const std::string& sound : sounds)
        EXPECT_TRUE(gf::AssetLocator::Resolve(sound, gf::AssetLocator::kSoundExtensions)) << sound;
    // Turns each captured error message into a failure, so an error logged while loading or
    // opening popups fails the test even if every lookup succeeds.
    for (const std::string& error : log.Messages(gf::LogLevel::Error)) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace glintfall
