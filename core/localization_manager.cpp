/*
 * Picks the language when enabled, fills the translation map from a text resource and answers
 * lookups from that map. Enabling and later switches both go through ChangeLanguage, which raises
 * its event last, so a listener that looks up text in response reads the map just loaded. If the
 * resource cannot be read, the earlier map stays and the event is still raised.
 */
#include "core/localization_manager.h"

#include "core/prefs.h"
#include "engine/resources/asset_locator.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "core/translation_table.h"

namespace glintfall {

void LocalizationManager::OnEnable() {
    if (IsDuplicate()) return;
    gf::Preferences& prefs = Prefs();
    std::string lang;
    if (prefs.HasKey(kLanguageKey)) {
        lang = prefs.GetString(kLanguageKey);
    } else {
        // First run: only a system language of exactly "ru" selects Russian; every other one gives
        // English.
        lang = gf::SystemLanguage() == "ru" ? "ru" : "en";
    }
    gf::Log::Info(lang + " is lang");
    prefs.SetString(kLanguageKey, lang);
    ChangeLanguage(lang);
}

void LocalizationManager::ChangeLanguage(const std::string& lang) {
    const std::string typeName = gf::PlainTypeName<LocalizationManager>();
    gf::Log::Info(typeName + " Changing language to: " + lang);
    currentLang = lang;
    // Stores the requested code before loading. LoadFile may then set currentLang to the language
    // the table reports, which is the one the last log line shows.
    Prefs().SetString(kLanguageKey, lang);
    LoadFile(lang);
    gf::Log::Info(typeName + " Language changed to: " + currentLang);
    OnLanguageChange.Invoke();
}

void LocalizationManager::LoadFile(const std::string& lang) {
    std::optional<std::string> text;
    // A path that fails the check leaves `text` empty, so it ends in the same error and early
    // return as a missing resource.
    if (gf::AssetLocator::IsSafeResourcePath(TRANSLATION_FILE_PATH))
        text = gf::AssetLocator::ReadText(TRANSLATION_FILE_PATH);
    if (!text) {
        gf::Log::Error("There is no file in resources under path: " + TRANSLATION_FILE_PATH);
        return;
    }
    TranslationTable table =
        TranslationTable::Parse(*text, lang, [](const std::string& message) { gf::Log::Warning(message); });
    availableLanguages = std::move(table.availableLanguages);
    translations = std::move(table.translations);
    currentLang = table.language;
}

std::string LocalizationManager::GetTranslation(const std::string& key) const {
    if (auto it = translations.find(key); it != translations.end()) return it->second;
    gf::Log::Error("Localization in lang: " + currentLang + " is missing key: " + key);
    if (key.empty()) gf::Log::Error("Check empty keys, string != string.empty");
    return key;
}

}  // namespace glintfall
