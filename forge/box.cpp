#include "forge/box.h"

#include <nlohmann/json.hpp>

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/prefs.h"
#include "core/scene_transition.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/log.h"
#include "forge/external_timer.h"
#include "forge/forge_scene_objects.h"
#include "forge/idle_zone_scene.h"
#include "forge/idle_zone_timer.h"
#include "forge/journeyman.h"
#include "forge/journeyman_data_controller.h"

namespace glintfall {

void Box::Start() {
    if (!scene) scene = gameObject().GetComponentInParent<IdleZoneScene>();
    if (!scene) scene = gf::TheWorld().FindObjectOfType<IdleZoneScene>();
    if (IdleZoneScene* s = scene.Get()) journeyman = s->Journeymen();
    timerReward = gameObject().GetComponent<IdleZoneTimer>();
    const bool available = journeymanDataController && journeymanDataController->IdleMechanicsAvailable();
    if (gf::GameObject* marker = externalTimerObject.Get()) marker->SetActive(available);
    SyncTimer();
}

void Box::SyncTimer() {
    // The box's timer mirrors the journeyman's saved search (same id); a collect restarts that
    // search, so it is read again before the popup shows it.
    IdleZoneTimer* timer = timerReward.Get();
    if (timer && journeymanDataController && journeymanDataController->IdleMechanicsAvailable())
        timer->ContinueTimer(static_cast<float>(journeymanDataController->GetTimerTime()));
}

void Box::OpenBoxPopup() {
    IdleZoneScene* s = scene.Get();
    if (!s) return;
    SyncTimer();
    gf::WeakRef<Journeyman> j = journeyman;
    gf::WeakRef<IdleZoneTimer> timer = timerReward;
    s->OpenPopup<BoxPopup>(kPath, [j, timer](BoxPopup& popup) { popup.Initialize(j.Get(), timer.Get()); });
}

void BoxPopup::Initialize(Journeyman* newJourneyman, IdleZoneTimer* timerReward) {
    journeyman = newJourneyman;
    if (newJourneyman && !journeymanDataController) journeymanDataController = newJourneyman->journeymanDataController;
    const bool available = journeymanDataController && journeymanDataController->IdleMechanicsAvailable();
    ExternalTimer* marker = externalTimer.Get();
    if (!marker) return;
    if (available && timerReward)
        marker->Initialize(timerReward);
    else
        marker->gameObject().SetActive(false);
}

std::optional<bool> BoxPopup::DailyRewardWaiting(const std::string& calendarJson) {
    const nlohmann::json j = nlohmann::json::parse(calendarJson, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto day = j.find("day");
    const auto received = j.find("rewardReceived");
    if (day == j.end() || !day->is_number_integer() || received == j.end() || !received->is_array()) return std::nullopt;
    const int64_t d = day->get<int64_t>();
    if (d < 0 || static_cast<size_t>(d) >= received->size()) return false;
    const nlohmann::json& cell = (*received)[static_cast<size_t>(d)];
    return !(cell.is_boolean() && cell.get<bool>());
}

void BoxPopup::Start() {
    Popup::Start();
    const int spins = Prefs().GetInt(RouletteCheck::kSpinsKey, 0);
    if (AnimatedButton* roulette = toRoulette.Get()) roulette->interactable = spins > 0;
    if (gf::Text* text = spinsCountText.Get()) text->SetText("Spins - " + std::to_string(spins));

    gf::Engine* engine = gf::Engine::Instance();
    gf::SaveFileStore* store = engine ? engine->Service<gf::SaveFileStore>() : nullptr;
    if (!store) return;
    gf::WeakRef<BoxPopup> self(this);
    store->Exists(kDailyRewardFile, [self, store](gf::SaveFileOperation& exists) {
        if (exists.Failed()) {
            gf::Log::Error("BoxPopup: " + exists.Error());
            return;
        }
        if (!exists.exists || !self) return;
        store->Load(kDailyRewardFile, [self](gf::SaveFileOperation& load) {
            if (load.Failed()) {
                gf::Log::Error("BoxPopup: " + load.Error());
                return;
            }
            BoxPopup* popup = self.Get();
            if (!popup) return;
            const std::optional<bool> waiting = DailyRewardWaiting(load.text);
            if (!waiting) return;
            if (gf::GameObject* marker = popup->dailyRewardIndicator.Get()) marker->SetActive(*waiting);
        });
    });
}

void BoxPopup::OpenJorneymanPopup() {
    const bool available = journeymanDataController && journeymanDataController->IdleMechanicsAvailable();
    Journeyman* j = journeyman.Get();
    if (!j || (!available && !IsTutorial) || IsClosing()) return;
    Close();
    j->OpenIdlePopup();
}

void BoxPopup::OpenMailboxPopup() {
    BaseScene* scene = parentScene.Get();
    if (!scene || IsClosing()) return;
    gf::Resources* resources = gf::Resources::Current();
    if (!resources || !resources->Prefabs().Has(kDailyRewardPath)) {
        gf::Log::Warning("BoxPopup: the daily reward is not available");
        return;
    }
    Close();
    scene->OpenPopup(kDailyRewardPath, true);
}

void BoxPopup::OpenRoulette() {
    if (IsClosing()) return;
    if (!gf::TheWorld().HasScene(kRouletteScene)) {
        gf::Log::Warning("BoxPopup: the roulette is not available");
        return;
    }
    if (AnimatedButton* button = toRoulette.Get())
        if (SceneTransition* transition = button->gameObject().GetComponent<SceneTransition>()) transition->PerformTransition();
}

void BoxPopup::OpenMap() {
    if (IsClosing()) return;
    if (AnimatedButton* button = toLvls.Get())
        if (SceneTransition* transition = button->gameObject().GetComponent<SceneTransition>()) {
            transition->scene = IdleZoneScene::MapSceneName();
            transition->PerformTransition();
        }
}

}  // namespace glintfall
