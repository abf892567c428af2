/*
 * Checks that labels and the alert popup show translated text and keep up with the language. SetUp
 * writes a two-language table and makes a canvas; the tests then put labels on it and switch
 * language through the shared localization manager. A label takes its text when it starts, when
 * its key is set, when it is enabled and when the manager reports a change. Where a check comes
 * straight after a call, with no frame between, the text must follow at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ui_factory.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "core/ui/alert_popup.h"
#include "core/localization_manager.h"
#include "core/ui/ui_base.h"
#include "support/shell_env.h"

namespace glintfall {
namespace {

class LocalizedLabelTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    testing::ShellEnv env;
    // Points to the canvas made in SetUp and does not own it.
    gf::GameObject* canvas = nullptr;

    void SetUp() override {
        // Written before anything asks for the manager, which reads the table on first use.
        env.assets.Write("Trans.txt", "Key;en;ru\nHelp;Help;Помощь\nTitleK;<b>Glintfall</b>;<b>Глинтфолл</b>\n");
        gf::SetSystemLanguageOverride("en");
        canvas = &ui::CreateCanvas();
    }
    void TearDown() override { gf::SetSystemLanguageOverride(""); }

    // AddLabel returns the translating component, while the tests read the text component that
    // sits on the same object.
    gf::Text& Label(const std::string& key) {
        UIlocalizedText& label = ui::AddLabel(*canvas, "Label", key, {0, 0}, {300, 60}, {});
        return *label.gameObject().GetComponent<gf::Text>();
    }
};

TEST_F(LocalizedLabelTest, ALabelShowsItsTranslationWhenItStartsAndFollowsChanges) {
    gf::Text& text = Label("Help");
    // The label has not started yet; this frame lets it take its first text.
    env.Frame();
    EXPECT_EQ(text.text(), "Help");
    LocalizationManager::Instance().ChangeLanguage("ru");
    EXPECT_EQ(text.text(), "Помощь");
}

TEST_F(LocalizedLabelTest, AMissingKeyShowsTheKey) {
    gf::Text& text = Label("adsWarnTitle");
    env.Frame();
    EXPECT_EQ(text.text(), "adsWarnTitle");
    EXPECT_TRUE(log.Contains("Localization in lang: en is missing key: adsWarnTitle"));
}

TEST_F(LocalizedLabelTest, ALabelEnabledAgainCatchesUpWithChangesItMissed) {
    gf::Text& text = Label("Help");
    env.Frame();
    text.gameObject().SetActive(false);
    LocalizationManager::Instance().ChangeLanguage("ru");
    // A disabled label is not updated, so it still shows the old language.
    EXPECT_EQ(text.text(), "Help");
    text.gameObject().SetActive(true);
    EXPECT_EQ(text.text(), "Помощь");
    // Shows that enabling also made the label listen again, beyond catching up once.
    LocalizationManager::Instance().ChangeLanguage("en");
    EXPECT_EQ(text.text(), "Help");
}

TEST_F(LocalizedLabelTest, SetKeyTranslatesAtOnce) {
    gf::Text& text = Label("Help");
    // No frame has run, so SetKey cannot count on the label having started.
    text.gameObject().GetComponent<UIlocalizedText>()->SetKey("TitleK");
    EXPECT_EQ(text.text(), "<b>Glintfall</b>");
}

TEST_F(LocalizedLabelTest, TheRichLabelKeepsTagsForTheTextRenderer) {
    gf::Text& text = ui::AddText(*canvas, "Rich", "", {0, 0}, {300, 60}, {});
    // Switched off first, so that finding it on at the end proves the component did it.
    text.richText = false;
    UIlocalizedTMP& rich = text.gameObject().AddComponent<UIlocalizedTMP>();
    rich.SetKey("TitleK");
    EXPECT_EQ(text.text(), "<b>Glintfall</b>");
    EXPECT_TRUE(text.richText);
}

TEST_F(LocalizedLabelTest, TheLanguageButtonSwitchesAndStoresTheLanguage) {
    gf::Text& text = Label("Help");
    env.Frame();
    env.world().CreateObject("Lang").AddComponent<ChangeLanguageButton>().ChangeLanguage("ru");
    EXPECT_EQ(text.text(), "Помощь");
    EXPECT_EQ(env.prefs().GetString("LanguagesStorageKey"), "ru");
}

TEST_F(LocalizedLabelTest, TheAlertShowsTranslatedTitleAndTextOrTheComposedMessage) {
    gf::GameObject& root = canvas->CreateChild("AlertPopup");
    AlertPopup& alert = root.AddComponent<AlertPopup>();
    alert.titleText = ui::AddLabel(root, "Title", "", {0, 100}, {300, 60}, {}).gameObject().GetComponent<gf::Text>();
    alert.bodyText = &ui::AddText(root, "Body", "", {0, 0}, {300, 60}, {});
    alert.SetTitle("Help");
    // This text is not in the table, so it is shown as it was composed.
    alert.SetText("You got 25 coins!");
    EXPECT_EQ(alert.titleText->text(), "Help");
    EXPECT_EQ(alert.bodyText->text(), "You got 25 coins!");
    LocalizationManager::Instance().ChangeLanguage("ru");
    env.Frame();
    EXPECT_EQ(alert.titleText->text(), "Помощь");
    alert.OnButtonPressed();
    // The press starts the closing; the popup is still there to be asked.
    EXPECT_TRUE(alert.IsClosing());
}

// A message with values is looked up once as a key and filled in, again after a language change, in
// the order each language puts them; a value that is a key is translated too; braces in a value stay.
// Nothing is reported missing.
TEST_F(LocalizedLabelTest, AMessageWithValuesFollowsTheLanguageAndIsNeverAMissingKey) {
    env.assets.Write("Trans.txt", "Key;en;ru\nBought {0}: {1}!;Bought {0}: {1}!;{1} Куплено {0}!\n"
                                  "User cancelled.;User cancelled.;Отменено.");
    // The table from SetUp may already be loaded, so the new one has to be read explicitly.
    LocalizationManager::Instance().LoadTranslations();
    gf::GameObject& root = canvas->CreateChild("AlertPopup");
    AlertPopup& alert = root.AddComponent<AlertPopup>();
    alert.bodyText = &ui::AddText(root, "Body", "", {0, 0}, {300, 60}, {});
    // The first value is plain text, the second is marked as a key. The first brings its own {1},
    // which must stay: filling placeholders one after another would give "Bought 1,000 User
    // cancelled.: User cancelled.!".
    alert.SetText("Bought {0}: {1}!", {{"1,000 {1}"}, {"User cancelled.", true}});
    EXPECT_EQ(alert.bodyText->text(), "Bought 1,000 {1}: User cancelled.!");
    LocalizationManager::Instance().ChangeLanguage("ru");
    env.Frame();
    EXPECT_EQ(alert.bodyText->text(), "Отменено. Куплено 1,000 {1}!") << "the Russian puts the values in another order";
    for (const std::string& line : log.Messages()) EXPECT_EQ(line.find("missing key"), std::string::npos) << line;
}

}  // namespace
}  // namespace glintfall
