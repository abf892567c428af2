#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "forge/rules/journeyman_rules.h"

namespace glintfall {

class IdleZoneScene;
class IdleZoneTimer;
class JourneymanDataController;
class RadialIdleZoneTimerView;

// The journeyman in the forge: resumes his search when the scene starts and opens his popup.
class Journeyman : public gf::Component {
public:
    std::shared_ptr<JourneymanDataController> journeymanDataController;
    gf::WeakRef<RadialIdleZoneTimerView> radialRewardTimerView;
    gf::WeakRef<IdleZoneTimer> timerReward;
    std::optional<JourneymanLevelData> curJourneymanLvlData;
    gf::WeakRef<IdleZoneScene> idleZoneScene;

    void Initialize(IdleZoneScene& scene);
    void OpenIdlePopup();

    std::string TypeName() const override { return "Journeyman"; }

    static constexpr const char* kPopupPath = "Popups/JourneymanIdlePopup";
};

}  // namespace glintfall
