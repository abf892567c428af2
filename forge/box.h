#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;
class ExternalTimer;
class IdleZoneScene;
class IdleZoneTimer;
class Journeyman;
class JourneymanDataController;

// The box in the forge: its popup gathers the journeyman, the mailbox, the roulette and the map.
class Box : public gf::Component {
public:
    gf::WeakRef<gf::GameObject> externalTimerObject;
    std::shared_ptr<JourneymanDataController> journeymanDataController;
    gf::WeakRef<IdleZoneScene> scene;
    gf::WeakRef<Journeyman> journeyman;
    gf::WeakRef<IdleZoneTimer> timerReward;

    void OpenBoxPopup();
    std::string TypeName() const override { return "Box"; }
    static constexpr const char* kPath = "Popups/BoxPopup";

protected:
    void Start() override;

private:
    void SyncTimer();
};

// The hub of the idle features: the journeyman (with his search shown running or finished), the
// daily reward's mailbox (marked while today's reward waits), the roulette with the free spins left,
// and the way back to the map.
class BoxPopup : public Popup {
public:
    // The popup as its resource "Popups/BoxPopup" builds it.
    static gf::Prefab Template();

    gf::WeakRef<ExternalTimer> externalTimer;
    std::shared_ptr<JourneymanDataController> journeymanDataController;
    gf::WeakRef<AnimatedButton> toLvls, toIdle, toRoulette;
    gf::WeakRef<gf::GameObject> toLvlsTutorialHand, toIdleTutorialHand, toRouletteTutorialHand;
    gf::WeakRef<gf::GameObject> dailyRewardIndicator;
    gf::WeakRef<gf::Text> spinsCountText;
    gf::WeakRef<Journeyman> journeyman;
    bool IsTutorial = false;

    AnimatedButton* ToLvls() const { return toLvls.Get(); }
    AnimatedButton* ToIdle() const { return toIdle.Get(); }
    AnimatedButton* ToRolette() const { return toRoulette.Get(); }
    gf::GameObject* ToLvlsTutorialHand() const { return toLvlsTutorialHand.Get(); }
    gf::GameObject* ToIdleTutorialHand() const { return toIdleTutorialHand.Get(); }
    gf::GameObject* ToRouletteTutorialHand() const { return toRouletteTutorialHand.Get(); }

    void Initialize(Journeyman* journeyman, IdleZoneTimer* timerReward);
    void OpenJorneymanPopup();
    void OpenMailboxPopup();
    void OpenRoulette();
    void OpenMap();

    // Whether today's calendar cell waits, from the text of "DailyRewardData.json"; nullopt when
    // the text is no calendar.
    static std::optional<bool> DailyRewardWaiting(const std::string& calendarJson);

    std::string TypeName() const override { return "BoxPopup"; }
    static constexpr const char* kDailyRewardPath = "Popups/DailyRewardPopup";
    static constexpr const char* kDailyRewardFile = "DailyRewardData.json";
    static constexpr const char* kRouletteScene = "Roulette";

protected:
    void Start() override;
};

}  // namespace glintfall
