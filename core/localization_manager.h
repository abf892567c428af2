#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/core/event.h"

namespace glintfall {

// Chooses the language, loads its column of the translations file and tells the labels when the
// language changes. A key the file lacks shows as itself.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    std::string TRANSLATION_FILE_PATH = "Trans";
    std::string currentLang = "en";
    std::vector<std::string> availableLanguages;
    std::unordered_map<std::string, std::string> translations;
    gf::Event<> OnLanguageChange;

    const std::string& CurrentLang() const { return currentLang; }
    void ChangeLanguage(const std::string& lang);
    std::string GetTranslation(const std::string& key) const;
    void LoadTranslations() { ChangeLanguage(currentLang); }

    static constexpr const char* kLanguageKey = "LanguagesStorageKey";

protected:
    // Choosing and loading happen each time the manager is enabled.
    void OnEnable() override;

private:
    void LoadFile(const std::string& lang);
};

}  // namespace glintfall
