/*
 * Looks the title up on each call, giving an empty string while no LocalizationManager exists.
 */
#include "tutorial/journeyman_title.h"

#include "core/localization_manager.h"

namespace glintfall {

std::string JourneymanTitle() {
    const LocalizationManager* localization = LocalizationManager::Existing();
    return localization != nullptr ? localization->GetTranslation("JourneymanK") : std::string();
}

}  // namespace glintfall
