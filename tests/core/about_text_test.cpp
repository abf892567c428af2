/*
 * Puts the shipped translation file into the test environment, switches to each language in turn
 * and checks that the About text holds the game's name and version with no {0} left unfilled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/about_text.h"
#include "core/localization_manager.h"
#include "support/shell_env.h"

namespace glintfall {
namespace {

TEST(AboutText, NamesTheBuildsVersionInEveryShippedLanguage) {
    testing::ShellEnv env;
    // Binary mode keeps the line endings the file ships with.
    std::ifstream in(std::filesystem::path(GLINTFALL_SOURCE_ASSETS) / "Trans.txt", std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    env.assets.Write("Trans.txt", shipped.str());
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        LocalizationManager::Instance().ChangeLanguage(lang);
        const std::string text = AboutText();
        EXPECT_NE(text.find(std::string("Glintfall ") + GameVersion()), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace glintfall
