#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forge/rules/journeyman_rules.h"

namespace glintfall {

// One production machine of the forge: what it makes and how long that takes.
struct MachineConfig {
    std::string name;            // the scene object's name, e.g. "MetalMachine"
    int material = 0;            // the forge material it stands for (Metal 0, Wood 1, Jewelry 2)
    int rewardBoosterType = 0;   // board booster: HorizontalBomb 0, VerticalBomb 1, Dynamite 2, ColorBomb 3
    uint64_t timeWallTimeInMs = 0;
    int timerId = 0;

    void Reflect(gf::json::Fields& f);
};

// The forge's configuration asset ("ForgeConfiguration"): the journeyman and the machines.
struct ForgeConfiguration {
    JourneymanData journeyman;
    int journeymanTimerId = 100;
    int checkPeriodInSeconds = 1;
    std::vector<MachineConfig> machines;
    float waterSpeed = 1.0f;

    void Reflect(gf::json::Fields& f);
    // The journeyman's faults plus the machines' (ids shared by two timers, a booster type outside
    // the four, a zero production time).
    std::vector<std::string> Validate() const;

    static constexpr const char* kResource = "ForgeConfiguration";
};

}  // namespace glintfall
