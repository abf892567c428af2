#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace glintfall {

class AnimatedButton;
class ForgeSparks;
class IdleZoneTimer;
class IdleZoneTimerView;

enum class MachineState : std::int32_t { On = 0, Off = 1 };

// The working effects of a machine.
class MachineParticle : public gf::Component {
public:
    std::vector<gf::WeakRef<ForgeSparks>> particleSystems;
    void SetStatus(bool status);
    std::string TypeName() const override { return "MachineParticle"; }
};

// A forge machine: produces one board booster per period of wall-clock time; the finished booster
// waits, without limit, until it is tapped. Collecting adds it to the inventory and restarts the
// production in one frame.
class Machine : public gf::Component {
public:
    int rewardBoosterType = 0;
    gf::WeakRef<gf::GameObject> rewardBooster;
    uint64_t timeWallTimeInMs = 0;
    gf::WeakRef<IdleZoneTimer> machineTimer;
    gf::WeakRef<IdleZoneTimerView> machineTimerView;
    gf::WeakRef<MachineParticle> machineParticles;
    MachineState state = MachineState::On;

    void GetBoosterButtonClickHandler();
    // Throws std::out_of_range naming "machineState" for a value that is neither On nor Off.
    void SetMachineState(MachineState machineState);
    void DisableRewardBooster();
    static void IncBoosterCount(int boosterType, unsigned amount);

    bool BoosterWaiting() const { return state == MachineState::Off; }
    std::string TypeName() const override { return "Machine"; }

protected:
    void Start() override;

private:
    void OnTimerReady();
    AnimatedButton* BoosterButton() const;
};

class MachinesController : public gf::Component {
public:
    std::vector<gf::WeakRef<Machine>> machines;
    std::string TypeName() const override { return "MachinesController"; }
};

// A material badge with three stars for a level's result.
class MachineMaterialIcon : public gf::Component {
public:
    gf::WeakRef<gf::Image> star1, star2, star3;
    std::string yellowStarSprite = "UI/Star";
    gf::WeakRef<gf::GameObject> loadingObject;

    void ShowLvlStars(int numLevel);
    void SetLoadingStatus(bool status);
    std::string TypeName() const override { return "MachineMaterialIcon"; }
};

}  // namespace glintfall
