/*
 * Runs a forge machine as a cycle of two phases: On while the timer counts down, Off while the
 * finished booster waits for a tap. Start resumes the stored run and picks the phase, the timer's
 * ready event leads to Off, and a tap credits the booster, restarts the timer and returns to On.
 * Phase changes go through SetMachineState, so the sparks follow `state`. The material icon at the
 * end shows a level's saved stars and blocks its button while loading.
 */
#include "forge/machine.h"

#include <stdexcept>

#include "core/animated_button.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/ui_feedback.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "forge/forge_sparks.h"
#include "forge/idle_zone_timer.h"
#include "forge/idle_zone_timer_view.h"

namespace glintfall {

void MachineParticle::SetStatus(bool status) {
    for (const auto& ref : particleSystems)
        if (ForgeSparks* sparks = ref.Get()) {
            // Stop comes first in both cases, so switching on a system that is already playing
            // restarts it.
            sparks->Stop();
            if (status) sparks->Play();
        }
}

AnimatedButton* Machine::BoosterButton() const {
    gf::GameObject* booster = rewardBooster.Get();
    return booster ? booster->GetComponent<AnimatedButton>() : nullptr;
}

void Machine::Start() {
    IdleZoneTimer* timer = machineTimer.Get();
    if (!timer) return;
    if (IdleZoneTimerView* view = machineTimerView.Get()) view->Initialize(*timer, true, true, true);
    // Subscribed before the timer continues, so an event raised during that call is not missed;
    // the check below covers a run that is already over.
    timer->timerReadyEvent.AddListener(this, [this] { OnTimerReady(); });
    timer->ContinueTimer(static_cast<float>(timeWallTimeInMs));
    if (timer->IsTimerReady()) {
        OnTimerReady();
    } else {
        SetMachineState(MachineState::On);
        DisableRewardBooster();
    }
}

void Machine::OnTimerReady() {
    if (gf::GameObject* booster = rewardBooster.Get()) {
        // A booster already waiting keeps its size: a repeated call does not replay the growth
        // from zero. This needs the old `state`, which is why the state changes last.
        const bool wasShown = booster->ActiveSelf() && state == MachineState::Off;
        booster->SetActive(true);
        if (AnimatedButton* button = BoosterButton()) button->interactable = true;
        if (!wasShown) {
            booster->transform().SetLocalScale({0.0f, 0.0f});
            gf::DoScale(booster->transform(), 1.0f, 0.5f);
        }
    }
    SetMachineState(MachineState::Off);
}

void Machine::GetBoosterButtonClickHandler() {
    IdleZoneTimer* timer = machineTimer.Get();
    // Once per finished production: a second tap while the booster shrinks finds the machine working.
    if (!timer || state != MachineState::Off || !timer->IsTimerReady()) return;
    // Credited at once, so the reward does not depend on the shrink animation finishing.
    IncBoosterCount(rewardBoosterType, 1);
    timer->StartTimer(static_cast<float>(timeWallTimeInMs));
    SetMachineState(MachineState::On);
    if (AnimatedButton* button = BoosterButton()) button->interactable = false;
    if (gf::GameObject* booster = rewardBooster.Get()) {
        gf::WeakRef<Machine> self(this);
        gf::DoScale(booster->transform(), 0.0f, 0.5f).OnComplete([self] {
            // A short production may end during the shrink and show the next booster; the state
            // check keeps this late callback from hiding it.
            if (Machine* m = self.Get(); m && m->state == MachineState::On) m->DisableRewardBooster();
        });
    }
    PlayEffect("Anvil");
}

void Machine::SetMachineState(MachineState machineState) {
    switch (machineState) {
        case MachineState::On:
        case MachineState::Off: break;
        // Rejects a stray value before `state` or the sparks change.
        default: throw std::out_of_range("machineState");
    }
    state = machineState;
    if (MachineParticle* particles = machineParticles.Get()) particles->SetStatus(machineState == MachineState::On);
}

void Machine::DisableRewardBooster() {
    if (gf::GameObject* booster = rewardBooster.Get()) booster->SetActive(false);
}

void Machine::IncBoosterCount(int boosterType, unsigned amount) {
    const std::string key = GlintfallManager::BoosterKey(boosterType);
    Prefs().SetInt(key, Prefs().GetInt(key, 0) + static_cast<int>(amount));
}

void MachineMaterialIcon::ShowLvlStars(int numLevel) {
    const int s = Prefs().GetInt("level_stars_" + std::to_string(numLevel), 0);
    gf::Image* stars[] = {star1.Get(), star2.Get(), star3.Get()};
    // With 2 saved stars the first two are shown and the third is hidden; 0 hides all three.
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->gameObject().SetActive(s > i);
    if (s >= 1 && s <= 3)
        for (int i = 0; i < s; ++i)
            if (stars[i]) stars[i]->SetSprite(yellowStarSprite);
}

void MachineMaterialIcon::SetLoadingStatus(bool status) {
    if (gf::GameObject* loading = loadingObject.Get()) loading->SetActive(status);
    if (AnimatedButton* button = gameObject().GetComponent<AnimatedButton>()) button->SetEnabled(!status);
}

}  // namespace glintfall
