/*
 * Builds the credit line by putting the version in place of each "{0}" in the translated text.
 */
#include "core/about_text.h"

#include "core/localization_manager.h"

namespace glintfall {

const char* GameVersion() { return GLINTFALL_VERSION; }

std::string AboutText() {
    std::string text = LocalizationManager::Instance().GetTranslation("AboutTextK");
    const std::string slot = "{0}";
    // The search resumes past the inserted version, so inserted text is never scanned again.
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at))
        text.replace(at, slot.size(), GameVersion()), at += std::char_traits<char>::length(GameVersion());
    return text;
}

}  // namespace glintfall
