/*
 * Installs five modules into a test engine, instantiates each registered prefab whose path starts
 * with "Popups/" under one canvas, and reports every member that UnsetReferences returns for it.
 * The paths visited are collected along the way, so the closing check can show that the loop
 * really reached five known popups. Without that check a registry holding no popups would pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_module.h"
#include "home/home_module.h"
#include "core/module.h"
#include "core/template_references.h"
#include "core/ui_factory.h"
#include "economy/economy_module.h"
#include "engine/resources/asset_locator.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "game/game_module.h"
#include "services/services_module.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

// Every popup template the modules register sets every reference its popup relies on.
TEST(PopupTemplates, EveryRegisteredTemplateSetsItsReferences) {
    gf::LogCapture log;
    testing::UiEnv env;
    gf::AssetLocator::SetRoot(GLINTFALL_SOURCE_ASSETS);
    gf::SetSystemLanguageOverride("en");
    ASSERT_TRUE(InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule(), EconomyModule(), GameModule()},
                               env.data.path()));
    gf::GameObject& canvas = ui::CreateCanvas();
    std::vector<std::string> checked;
    for (const std::string& path : env.prefabs().Paths()) {
        // A search that starts at 0 can match only at index 0, which makes this a prefix test:
        // "Popups/WinPopup" gives 0 and goes on, "UI/Popups/WinPopup" gives npos and is skipped.
        if (path.rfind("Popups/", 0) != 0) continue;
        gf::GameObject& popup = gf::Instantiate(*env.prefabs().Find(path), &canvas);
        for (const std::string& member : UnsetReferences(popup)) ADD_FAILURE() << path << ": " << member << " is unset";
        checked.push_back(path);
        gf::Destroy(popup);
        env.Frame();
    }
    // The board's, the economy's and the shell's popups are all among them.
    for (const char* path : {"Popups/WinPopup", "Popups/StartGamePopup", "Popups/BuyLivesPopup", "Popups/AlertPopup",
                             "Popups/LevelGoalsPopup"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), path), checked.end()) << path;
    gf::SetSystemLanguageOverride("");
}

}  // namespace
}  // namespace glintfall
