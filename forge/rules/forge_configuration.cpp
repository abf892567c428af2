/*
 * Maps the forge's configuration to named JSON fields and checks the loaded values for
 * contradictions.
 */
#include "forge/rules/forge_configuration.h"

#include <set>

#include "engine/json/json_fields.h"

namespace glintfall {

// The strings are the keys of the asset; renaming one cuts existing assets off from its field.
void MachineConfig::Reflect(gf::json::Fields& f) {
    f("name", name);
    f("material", material);
    f("rewardBoosterType", rewardBoosterType);
    f("timeWallTimeInMs", timeWallTimeInMs);
    f("timerId", timerId);
}

void ForgeConfiguration::Reflect(gf::json::Fields& f) {
    f("journeyman", journeyman);
    f("journeymanTimerId", journeymanTimerId);
    f("checkPeriodInSeconds", checkPeriodInSeconds);
    f("machines", machines);
    f("waterSpeed", waterSpeed);
}

// Collects all faults instead of stopping at the first; an empty list means none were found.
std::vector<std::string> ForgeConfiguration::Validate() const {
    std::vector<std::string> faults;
    for (const std::string& fault : journeyman.Validate()) faults.push_back("journeyman." + fault);
    // Seeded with the journeyman's id, so a machine with that id is reported as well.
    std::set<int> ids{journeymanTimerId};
    for (size_t i = 0; i < machines.size(); ++i) {
        const MachineConfig& m = machines[i];
        const std::string where = "machines[" + std::to_string(i) + "]";
        if (m.rewardBoosterType < 0 || m.rewardBoosterType > 3)
            faults.push_back(where + ".rewardBoosterType " + std::to_string(m.rewardBoosterType) + " is not a booster");
        if (m.timeWallTimeInMs == 0) faults.push_back(where + ".timeWallTimeInMs is 0");
        // The insertion fails for an id already present, so the later machine is blamed, not the
        // first holder.
        if (!ids.insert(m.timerId).second)
            faults.push_back(where + ".timerId " + std::to_string(m.timerId) + " is used by another timer");
    }
    if (checkPeriodInSeconds < 1) faults.push_back("checkPeriodInSeconds is below 1");
    return faults;
}

}  // namespace glintfall
