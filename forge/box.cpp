/*
 * Builds the hub popup with its four buttons and connects it to the box that opens it. The box
 * finds its scene, journeyman and timer at start, then hands the last two to each popup it opens
 * through Initialize. The popup's own Start reads the spin count at once and the daily reward sign
 * through file callbacks that may finish later. The button actions check that their target is
 * available before they leave the popup.
 */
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
#include <functional>
#include <string>
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

// Four hub buttons in two rows, the spins count under them.
constexpr struct {
    gf::Vec2 frame{640, 840};
    gf::Vec2 hubButton{260, 230};
    kit::Box hubIcon{{0, 26}, {130, 130}};
    kit::Box hubLabel{{0, -82}, {250, 44}};
    int hubLabelFont = 28;
    kit::Box hubHand{{90, -70}, {90, 90}};
    // Columns are 280 apart for buttons 260 wide, and rows 260 apart for buttons 230 high, which
    // leaves gaps of 20 and 30.
    gf::Vec2 journeymanAt{-140, 150}, mailboxAt{140, 150}, rouletteAt{-140, -110}, mapAt{140, -110};
    kit::Box marker{{90, 80}, {60, 60}};  // the search markers and the daily sign, on a button's corner
    kit::Box spinsPill{{0, -300}, {320, 70}};
    kit::Box spins{{0, 0}, {310, 60}};
    int spinsFont = 32;
} kLayout;

// Makes one hub button with its picture, caption and a hidden tutorial hand. BuildBoxPopup later
// looks the hand up by the child name "Hand", so the two must agree.
AnimatedButton& HubButton(gf::GameObject& root, BoxPopup& popup, const std::string& name, const char* labelKey,
                          const char* picture, gf::Vec2 position, std::function<void()> action) {
    const auto& L = kLayout;
    AnimatedButton& button =
        kit::AddActionButton(root, name, "UI/Panel", position, L.hubButton, {}, &popup, std::move(action));
    // The raycaster stops at the first graphic that accepts raycasts, and children come before
    // their parent, so the picture and the hand are taken out to let a press reach the button.
    ui::AddImage(button.gameObject(), "Icon", picture, L.hubIcon.at, L.hubIcon.size).raycastTarget = false;
    ui::AddLabel(button.gameObject(), "Label", labelKey, L.hubLabel.at, L.hubLabel.size,
                 ui::TextStyle{L.hubLabelFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true});
    gf::Image& hand = ui::AddImage(button.gameObject(), "Hand", "UI/Hand", L.hubHand.at, L.hubHand.size);
    hand.raycastTarget = false;
    hand.gameObject().SetActive(false);
    return button;
}

// The components are created first and then stored in the popup's fields, through which
// Initialize, Start and the button actions reach them. The callbacks keep a plain reference to the
// popup, which sits on the root above the buttons.
void BuildBoxPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "BoxK", L.frame);
    BoxPopup& popup = root.AddComponent<BoxPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.Close(); });

    AnimatedButton& idle = HubButton(root, popup, "JourneymanButton", "JourneymanK", "UI/Journeyman", L.journeymanAt,
                                     [&popup] { popup.OpenJorneymanPopup(); });
    popup.toIdle = &idle;
    popup.toIdleTutorialHand = idle.gameObject().FindChild("Hand");
    gf::GameObject& markers = idle.gameObject().CreateChild("SearchMarkers");
    ui::Place(markers, L.marker.at, L.marker.size);
    ExternalTimer& external = markers.AddComponent<ExternalTimer>();
    external.onUpdateIndicator =
        &ui::AddImage(markers, "Searching", "UI/Magnifier", {0, 0}, L.marker.size).gameObject();
    external.onReadyIndicator = &ui::AddImage(markers, "Ready", "Forge/Sign", {0, 0}, L.marker.size).gameObject();
    popup.externalTimer = &external;
    // Woken only once Initialize has given it the journeyman's timer.
    markers.SetActive(false);

    AnimatedButton& mail = HubButton(root, popup, "MailboxButton", "MailboxK", "Forge/Mailbox", L.mailboxAt,
                                     [&popup] { popup.OpenMailboxPopup(); });
    gf::Image& daily = ui::AddImage(mail.gameObject(), "DailyIndicator", "Forge/Sign", L.marker.at, L.marker.size);
    daily.raycastTarget = false;
    // Hidden until Start has read the calendar file and found a reward waiting.
    daily.gameObject().SetActive(false);
    popup.dailyRewardIndicator = &daily.gameObject();

    AnimatedButton& roulette = HubButton(root, popup, "RouletteButton", "RouletteK", "UI/Wheel", L.rouletteAt,
                                         [&popup] { popup.OpenRoulette(); });
    // OpenRoulette looks for this component on the button and does nothing without it.
    roulette.gameObject().AddComponent<SceneTransition>().scene = BoxPopup::kRouletteScene;
    popup.toRoulette = &roulette;
    popup.toRouletteTutorialHand = roulette.gameObject().FindChild("Hand");

    AnimatedButton& map =
        HubButton(root, popup, "MapButton", "MapK", "Forge/MapScroll", L.mapAt, [&popup] { popup.OpenMap(); });
    // Only a starting value: OpenMap sets the scene name again at each press.
    map.gameObject().AddComponent<SceneTransition>().scene = IdleZoneScene::kMapScene;
    popup.toLvls = &map;
    popup.toLvlsTutorialHand = map.gameObject().FindChild("Hand");

    gf::Image& pill = kit::AddPanel(root, "SpinsPill", L.spinsPill.at, L.spinsPill.size, true);
    popup.spinsCountText = &ui::AddText(pill.gameObject(), "Spins", "Spins - 0", L.spins.at, L.spins.size,
                                        {L.spinsFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
}

}  // namespace

gf::Prefab BoxPopup::Template() { return gf::Prefab{"BoxPopup", BuildBoxPopup}; }

void Box::Start() {
    // A scene assigned beforehand is kept; otherwise the nearest one among the parents is taken,
    // and only then one from anywhere in the world.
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
    // Brought up to date before the popup opens, because Initialize hands this same timer to the
    // search marker.
    SyncTimer();
    // Weak references go into the callback: if either object is gone when it runs, Initialize
    // receives null, which it accepts for both.
    gf::WeakRef<Journeyman> j = journeyman;
    gf::WeakRef<IdleZoneTimer> timer = timerReward;
    s->OpenPopup<BoxPopup>(kPath, [j, timer](BoxPopup& popup) { popup.Initialize(j.Get(), timer.Get()); });
}

// Takes the data controller from the journeyman unless one is already set. The search marker is
// shown only when the idle mechanics are available and there is a timer to follow.
void BoxPopup::Initialize(Journeyman* newJourneyman, IdleZoneTimer* timerReward) {
    journeyman = newJourneyman;
    if (newJourneyman && !journeymanDataController) journeymanDataController = newJourneyman->journeymanDataController;
    const bool available = journeymanDataController && journeymanDataController->IdleMechanicsAvailable();
    ExternalTimer* marker = externalTimer.Get();
    if (!marker) return;
    if (available && timerReward) {
        // The timer is given before the object is switched on, so the marker never wakes without
        // one.
        marker->Initialize(timerReward);
        marker->gameObject().SetActive(true);
    } else {
        marker->gameObject().SetActive(false);
    }
}

// Reads whether today's cell in the saved calendar is still unclaimed. Day 1 with received [true,
// false] gives true, and Day 2 with the same list gives false because it lies past the end. An
// empty result means the text could not be understood, which the caller keeps apart from "nothing
// waiting".
std::optional<bool> BoxPopup::DailyRewardWaiting(const std::string& calendarJson) {
    // With exceptions off, broken text yields a discarded value, which is not an object and leaves
    // at the next check.
    const nlohmann::json j = nlohmann::json::parse(calendarJson, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // The calendar's own save format: capitalised members.
    const auto day = j.find("Day");
    const auto received = j.find("RewardReceived");
    if (day == j.end() || !day->is_number_integer() || received == j.end() || !received->is_array()) return std::nullopt;
    const int64_t d = day->get<int64_t>();
    // The sign is tested first, since a negative day cast to size_t would become a huge index.
    if (d < 0 || static_cast<size_t>(d) >= received->size()) return false;
    const nlohmann::json& cell = (*received)[static_cast<size_t>(d)];
    // Only a literal true counts as received; a null or a number in the cell still reports a
    // waiting reward.
    return !(cell.is_boolean() && cell.get<bool>());
}

void BoxPopup::Start() {
    Popup::Start();
    const int spins = Prefs().GetInt(RouletteCheck::kSpinsKey, 0);
    // Without spins the roulette button is shown but cannot be pressed.
    if (AnimatedButton* roulette = toRoulette.Get()) roulette->interactable = spins > 0;
    if (gf::Text* text = spinsCountText.Get()) text->SetText("Spins - " + std::to_string(spins));

    gf::Engine* engine = gf::Engine::Instance();
    gf::SaveFileStore* store = engine ? engine->Service<gf::SaveFileStore>() : nullptr;
    if (!store) return;
    // The popup may be destroyed before the file operations finish, so the callbacks hold it
    // weakly and test it again after each one.
    gf::WeakRef<BoxPopup> self(this);
    store->Exists(kDailyRewardFile, [self, store](gf::SaveFileOperation& exists) {
        if (exists.Failed()) {
            gf::Log::Error("BoxPopup: " + exists.Error());
            return;
        }
        // A calendar that was never saved is no error; the sign just stays hidden.
        if (!exists.exists || !self) return;
        store->Load(kDailyRewardFile, [self](gf::SaveFileOperation& load) {
            if (load.Failed()) {
                gf::Log::Error("BoxPopup: " + load.Error());
                return;
            }
            BoxPopup* popup = self.Get();
            if (!popup) return;
            const std::optional<bool> waiting = DailyRewardWaiting(load.text);
            // Unreadable content leaves the sign as it was built, hidden.
            if (!waiting) return;
            if (gf::GameObject* marker = popup->dailyRewardIndicator.Get()) marker->SetActive(*waiting);
        });
    });
}

void BoxPopup::OpenJorneymanPopup() {
    const bool available = journeymanDataController && journeymanDataController->IdleMechanicsAvailable();
    Journeyman* j = journeyman.Get();
    // The tutorial may open the journeyman's popup before the idle mechanics are available. The
    // closing test keeps a second press from opening it twice.
    if (!j || (!available && !IsTutorial) || IsClosing()) return;
    Close();
    j->OpenIdlePopup();
}

void BoxPopup::OpenMailboxPopup() {
    BaseScene* scene = parentScene.Get();
    if (!scene || IsClosing()) return;
    gf::Resources* resources = gf::Resources::Current();
    // Checked before Close, so that when the reward popup is missing the box stays open and the
    // player can choose something else.
    if (!resources || !resources->Prefabs().Has(kDailyRewardPath)) {
        gf::Log::Warning("BoxPopup: the daily reward is not available");
        return;
    }
    Close();
    scene->OpenPopup(kDailyRewardPath, true);
}

// Does not close the popup itself; it only starts the transition stored on the button, and a scene
// the world does not have is logged instead.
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
            // Asked at the moment of the press, so the name in force now replaces the one set when
            // the popup was built.
            transition->scene = IdleZoneScene::MapSceneName();
            transition->PerformTransition();
        }
}

}  // namespace glintfall
