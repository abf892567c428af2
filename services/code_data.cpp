/*
 * Builds preference keys and looks them up. A tutorial step counts as completed once its key
 * exists, whatever value is stored there.
 */
#include "services/code_data.h"

#include "core/prefs.h"
#include "services/services_configuration.h"

namespace glintfall {

const std::string& CodeData::playMarketUrl() { return ServicesConfiguration::Current().storePageUrl; }

bool CodeData::PPKeyExist(const std::string& key) { return Prefs().HasKey(key); }

// Type 3 gives "num_boosters_3".
std::string CodeData::GetNumBoostersPPKey(int boosterType) { return "num_boosters_" + std::to_string(boosterType); }

bool CodeData::IsTutorialCompleted(const std::string& tutorialType) {
    return PPKeyExist(std::string(tutorialKey) + tutorialType);
}

}  // namespace glintfall
