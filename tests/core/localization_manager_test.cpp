/*
 * Feeds small translation tables to the localization manager and checks which language it settles
 * on, which cell it gives for a key and what it logs when something is absent. The manager chooses
 * its language and reads Trans.txt on the first call to Manager(), so the file, the stored
 * language and the system language have to be set before it. Later changes to the file show only
 * after ChangeLanguage or LoadTranslations. Most log checks clear the capture first, to leave out
 * the messages of that first load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "core/localization_manager.h"
#include "support/shell_env.h"

namespace glintfall {
namespace {

// Binary mode leaves line endings untouched, which the comparison with WithCrLf depends on.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(GLINTFALL_TEST_DATA) / "localization" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Expects plain line feeds: "a\nb" becomes "a\r\nb", but text that already had carriage returns
// would get a second one.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class LocalizationTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    testing::ShellEnv env;

    // The override is not part of env, so without this it would carry over into the next test.
    void TearDown() override { gf::SetSystemLanguageOverride(""); }

    void UseFile(const std::string& text) { env.assets.Write("Trans.txt", text); }
    LocalizationManager& Manager() { return LocalizationManager::Instance(); }
    size_t EmptyKeyMessages() const { return log.Count("Some key is empty, check file with translations"); }
};

TEST_F(LocalizationTest, FirstStartTakesTheSystemLanguageWhenItIsRussianElseEnglish) {
    struct Case {
        const char* system;
        const char* chosen;
    };
    // Only ru leads to Russian; uk goes to English like any other language here.
    for (const Case& c : {Case{"ru", "ru"}, Case{"uk", "en"}, Case{"en", "en"}, Case{"de", "en"}}) {
        SCOPED_TRACE(c.system);
        // The loop's previous case stored its choice, and a stored language beats the system one.
        // The restart makes the manager choose anew.
        env.prefs().DeleteAll();
        env.Restart();
        UseFile(Fixture("basic.txt"));
        gf::SetSystemLanguageOverride(c.system);
        log.Clear();
        LocalizationManager& manager = Manager();
        EXPECT_EQ(manager.CurrentLang(), c.chosen);
        EXPECT_EQ(env.prefs().GetString("LanguagesStorageKey"), c.chosen);
        EXPECT_TRUE(log.Contains(std::string(c.chosen) + " is lang"));
    }
}

TEST_F(LocalizationTest, AStoredLanguageWinsOverTheSystemOne) {
    UseFile(Fixture("basic.txt"));
    env.prefs().SetString("LanguagesStorageKey", "ru");
    gf::SetSystemLanguageOverride("en");
    EXPECT_EQ(Manager().CurrentLang(), "ru");
    EXPECT_EQ(Manager().GetTranslation("PlayK"), "Играть");
}

TEST_F(LocalizationTest, ChangingLanguageLogsStoresReloadsAndNotifies) {
    UseFile(Fixture("basic.txt"));
    gf::SetSystemLanguageOverride("en");
    LocalizationManager& manager = Manager();
    int notified = 0;
    // Added after the first load, so the count starts with the change below.
    manager.OnLanguageChange.AddListener([&] { ++notified; });
    log.Clear();
    manager.ChangeLanguage("ru");
    EXPECT_EQ(manager.GetTranslation("SettingsK"), "Настройки");
    EXPECT_EQ(env.prefs().GetString("LanguagesStorageKey"), "ru");
    // The list is built anew on a reload; appending would give four entries.
    EXPECT_EQ(manager.availableLanguages, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"LocalizationManager Changing language to: ru",
                                                        "LocalizationManager Language changed to: ru"}));
    // Reloading notifies even when the language stays the same, while ChangeLanguage, which also
    // reloads, notified once and not twice.
    manager.LoadTranslations();
    EXPECT_EQ(notified, 2);
}

TEST_F(LocalizationTest, CrLfLinesReadTheSameAsLineFeeds) {
    UseFile(Fixture("edges.txt"));
    gf::SetSystemLanguageOverride("en");
    LocalizationManager& manager = Manager();
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        // The previous pass left the file with carriage returns, so the plain one is written
        // again.
        UseFile(Fixture("edges.txt"));
        manager.ChangeLanguage(lang);
        const auto withLf = manager.translations;
        UseFile(WithCrLf(Fixture("edges.txt")));
        manager.ChangeLanguage(lang);
        // A carriage return left on a line would end up in its last cell, and in the header it
        // would turn the last heading into something other than "ru".
        EXPECT_EQ(manager.translations, withLf);
        EXPECT_EQ(manager.availableLanguages, (std::vector<std::string>{"en", "ru"}));
    }
}

TEST_F(LocalizationTest, CellsOfTheChosenColumn) {
    UseFile(Fixture("edges.txt"));
    gf::SetSystemLanguageOverride("en");
    LocalizationManager& manager = Manager();
    struct Case {
        const char* lang;
        const char* key;
        const char* text;
    };
    // An empty cell is not a missing one. TrailingK has a Russian cell with nothing in it and
    // shows nothing; ShortK has no Russian cell and shows its key.
    const std::vector<Case> cases{
        {"en", "PlayK", "Play again"},  // the later line wins
        {"ru", "PlayK", "Ещё раз"},
        {"en", "TrailingK", "Only English"},
        {"ru", "TrailingK", ""},  // line ends in a separator: empty, no fallback
        {"en", "DoubledK", ""},   // two separators make an empty cell
        {"ru", "DoubledK", "Только русский"},
        {"en", "Spaced", " padded "},      // cells keep their spaces...
        {"ru", "Spaced", " с пробелами"},  // ...only the line's ends are trimmed
        {"en", "ShortK", "Short"},
        {"ru", "ShortK", "ShortK"},  // no cell for this language: the key shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.key);
        // Reloads only when the case needs the other language.
        if (manager.CurrentLang() != c.lang) manager.ChangeLanguage(c.lang);
        EXPECT_EQ(manager.GetTranslation(c.key), c.text);
    }
}

TEST_F(LocalizationTest, ATrailingEmptyLineLogsTheEmptyKeyMessageOnceAndChangesNothing) {
    const std::string body = Fixture("basic.txt");
    UseFile(body);
    gf::SetSystemLanguageOverride("en");
    LocalizationManager& manager = Manager();
    // The table itself gives no such message, so the one counted later comes from the added line
    // feed.
    EXPECT_EQ(EmptyKeyMessages(), 0u);
    const auto without = manager.translations;
    UseFile(body + "\n");
    log.Clear();
    manager.LoadTranslations();
    EXPECT_EQ(EmptyKeyMessages(), 1u);
    EXPECT_EQ(manager.translations, without);
}

// The code asked for and the language in use part ways here: the preferences keep "de",
// CurrentLang gives the first heading of the table, "Key", and the texts are those of the first
// language, English.
TEST_F(LocalizationTest, AnUnknownCodeUsesTheFirstColumnUnderTheHeadingName) {
    UseFile(Fixture("basic.txt"));
    gf::SetSystemLanguageOverride("en");
    LocalizationManager& manager = Manager();
    manager.ChangeLanguage("de");
    EXPECT_EQ(manager.CurrentLang(), "Key");
    EXPECT_EQ(manager.GetTranslation("PlayK"), "Play");
    EXPECT_EQ(env.prefs().GetString("LanguagesStorageKey"), "de");
    EXPECT_TRUE(log.Contains("LocalizationManager Language changed to: Key"));
}

TEST_F(LocalizationTest, ALanguageNamedTwiceInTheHeaderUsesItsLastColumn) {
    UseFile(Fixture("doubled_language.txt"));
    gf::SetSystemLanguageOverride("en");
    EXPECT_EQ(Manager().GetTranslation("PlayK"), "Play (second column)");
    // Both columns stay in the list, though only the later one supplies texts.
    EXPECT_EQ(Manager().availableLanguages, (std::vector<std::string>{"en", "ru", "en"}));
}

TEST_F(LocalizationTest, AMissingKeyShowsItselfAndLogsTheLanguageAndKey) {
    UseFile(Fixture("basic.txt"));
    gf::SetSystemLanguageOverride("ru");
    LocalizationManager& manager = Manager();
    log.Clear();
    EXPECT_EQ(manager.GetTranslation("adsWarnTitle"), "adsWarnTitle");
    EXPECT_EQ(log.Messages(gf::LogLevel::Error),
              (std::vector<std::string>{"Localization in lang: ru is missing key: adsWarnTitle"}));
    log.Clear();
    // An empty key takes the same path as a missing one and adds a second error of its own.
    EXPECT_EQ(manager.GetTranslation(""), "");
    EXPECT_EQ(log.Messages(gf::LogLevel::Error),
              (std::vector<std::string>{"Localization in lang: ru is missing key: ",
                                        "Check empty keys, string != string.empty"}));
}

TEST_F(LocalizationTest, AMissingFileKeepsThePreviousTexts) {
    UseFile(Fixture("basic.txt"));
    gf::SetSystemLanguageOverride("en");
    LocalizationManager& manager = Manager();
    // Removed only after the first load, so there are English texts to keep.
    std::filesystem::remove(env.assets / "Trans.txt");
    log.Clear();
    manager.ChangeLanguage("ru");
    EXPECT_TRUE(log.Contains("There is no file in resources under path: Trans"));
    EXPECT_EQ(manager.GetTranslation("PlayK"), "Play");
    // The language changes even though the load failed, so the code is Russian while the texts are
    // still English.
    EXPECT_EQ(manager.CurrentLang(), "ru");
}

TEST_F(LocalizationTest, NoFileAtAllShowsKeys) {
    gf::SetSystemLanguageOverride("en");
    // No earlier load succeeded, so there are no texts to fall back on and the key itself is
    // shown.
    EXPECT_EQ(Manager().GetTranslation("PlayK"), "PlayK");
    EXPECT_TRUE(log.Contains("There is no file in resources under path: Trans"));
}

}  // namespace
}  // namespace glintfall
