/*
 * Runs a spin as a chain of steps: OnSpin draws the winning sector first, turns the wheel to it,
 * and the end of the turn calls ShowReward. A single spin then stops with m_prizeWaiting set until
 * OnGetSingleReward pays it, while a series calls GetReward at once and schedules the next OnSpin
 * as m_pendingStep. onTime tells the two modes apart, and stoped ends a series at the next
 * checkpoint rather than in mid-turn. The number of spins lives in the preferences, with
 * m_SpinsNumber as the last value read or written.
 */
#include "roulette/roulette_manager.h"

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/scene_transition.h"
#include "economy/coins_system.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/focus_navigator.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

const char* SectorName(RouletteItemType type) {
    switch (type) {
        case RouletteItemType::Gold: return "Gold";
        case RouletteItemType::HorizontalBooster: return "HorizontalBooster";
        case RouletteItemType::VerticalBooster: return "VerticalBooster";
        case RouletteItemType::TimeFiveMinBooster: return "TimeFiveMinBooster";
    }
    return "?";
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// An empty or expired reference is skipped, so callers need not check whether the scene provides
// the object.
void SetActive(const gf::WeakRef<gf::GameObject>& object, bool active) {
    if (gf::GameObject* o = object.Get()) o->SetActive(active);
}

void PlayEffect(const std::string& name) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(name);
}

// A switched-off button reads as off: its picture goes grey.
void SetButton(AnimatedButton* button, bool enable) {
    if (!button) return;
    button->interactable = enable;
    if (gf::Image* image = button->gameObject().GetComponent<gf::Image>())
        image->color = enable ? gf::Color::White() : gf::Color{0.55f, 0.55f, 0.55f, 1.0f};
}

}  // namespace

RouletteManager::RouletteManager() : rand([](void* buffer, size_t size) { gf::CryptoRandom::Fill(buffer, size); }) {}

void RouletteManager::Awake() {
    BaseScene::Awake();
    // The booster prize's sound belongs to the board's set; the wheel brings its own copy while it lives.
    if (gf::Audio* audio = gf::Audio::Current()) {
        if (SoundManager* sound = SoundManager::instance.Get()) {
            if (auto clip = audio->LoadClip("Sounds/" + boosterSound)) {
                // The clips stay in m_ownSounds because OnDestroy passes the same list to
                // RemoveSounds; nothing is kept or added when the clip fails to load.
                m_ownSounds.push_back(std::move(clip));
                sound->AddSounds(m_ownSounds);
            }
        }
    }
}

void RouletteManager::OnDestroy() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->RemoveSounds(m_ownSounds);
    m_ownSounds.clear();
}

void RouletteManager::OnEnable() {
    // The list is rebuilt on each enable, so enabling twice does not enter a sector twice. Start
    // depends on it, because the indexes it stores in chances point into this list.
    rouleteItems.clear();
    if (gf::GameObject* wheel = roulette.Get()) {
        std::vector<RouletteItem*> found;
        wheel->GetComponentsInChildren(found, true);
        for (RouletteItem* item : found) rouleteItems.emplace_back(item);
        rouletteGetRewardButton = wheel->GetComponent<AnimatedButton>();
    }
    SetActive(spinHand, false);
    if (RouletteItem* display = rewardItem.Get()) display->gameObject().SetActive(false);
    SetActive(rewardspinHand, false);
    SetActive(particle, false);
}

void RouletteManager::Start() {
    const int spins = GetSpinsNumber();
    EnableButtons(spins > 0);
    // Tapping the wheel does nothing until ShowReward has a single-spin prize waiting and turns
    // this button on.
    if (AnimatedButton* collect = CollectButton()) collect->interactable = false;
    UpdateSpinsAmountText(std::to_string(spins));

    chances.Clear();
    for (size_t i = 0; i < rouleteItems.size(); ++i) {
        RouletteItem* item = rouleteItems[i].Get();
        if (!item) continue;
        gf::Log::Info(std::to_string(item->Chance()) + ", " + SectorName(item->rouleteItemType));
        // Each threshold is stored with the sector's index in rouleteItems, which GetRandomItem
        // uses to get back from a drawn number to the item. Expired items are skipped without
        // shifting the indexes of the others.
        if (!chances.Add(item->Chance(), static_cast<int>(i)))
            gf::Log::Error("Roulette: two sectors share the threshold " + std::to_string(item->Chance()));
    }
    if (!chances.CoversAll()) gf::Log::Error("Roulette: no sector's threshold reaches 100");

    gf::Preferences& prefs = Prefs();
    // Only the presence of the key matters, not its value. The first visit invites the player
    // after 0.3 seconds, later ones after 2.
    if (prefs.HasKey(ppfirstTImeKey)) {
        StartRoutine(ShowHand(kInviteDelay));
    } else {
        StartRoutine(ShowHand(kFirstInviteDelay));
        prefs.SetInt(ppfirstTImeKey, 1);
    }

    AdsManager& ads = AdsManager::Instance();
    // Requested on arrival so that loading can go on while the player spins; OnExit is where the
    // ad is shown.
    if (!ads.intLoaded) ads.RequestInterstitial(ads.isCP);
}

void RouletteManager::Update() {
    gf::Input* input = gf::Input::Current();
    if (!input) return;
    // Escape closes an open popup first and leaves the scene only when there is none.
    if (input->GetKeyDown("Escape")) {
        if (OpenPopupCount() > 0)
            CloseCurrentPopup();
        else
            OnExit();
    } else if ((input->GetKeyDown("Return") || input->GetKeyDown("Space")) && OpenPopupCount() == 0) {
        // With a button in the focus frame, Enter is that button's; otherwise the keyboard's one
        // action: collect the waiting prize, or else spin once.
        const gf::FocusNavigator* focus = gf::FocusNavigator::Current();
        if (focus && focus->Visible()) return;
        AnimatedButton* button = m_prizeWaiting ? CollectButton() : singleSpinButton.Get();
        if (button) button->Click();
    }
}

gf::Routine RouletteManager::ShowHand(float delay) {
    co_await gf::WaitSeconds(delay);
    // Checked after the wait, not before it: the player may have pressed spin, left or run out of
    // spins in the meantime.
    if (!isPressed && GetSpinsNumber() > 0) SetActive(spinHand, true);
}

int RouletteManager::GetSpinsNumber() {
    // Reads the store on each call, so a count changed elsewhere is picked up; a missing key
    // counts as zero spins.
    m_SpinsNumber = Prefs().GetInt(kSpinsKey, 0);
    return m_SpinsNumber;
}

// Updates the store, the cached count and the label, but neither the buttons nor the hint. Callers
// follow it with EnableButtons when the change may cross zero.
void RouletteManager::SetSpinsNumber(int spins) {
    m_SpinsNumber = spins;
    Prefs().SetInt(kSpinsKey, spins);
    UpdateSpinsAmountText(std::to_string(spins));
}

void RouletteManager::UpdateNoSpinsHint() {
    // Works from the cached count, so GetSpinsNumber or SetSpinsNumber has to run first when the
    // store may have changed. The hint stays away during a turn or while a prize waits, even if
    // the count is already zero.
    SetActive(noSpinsHint, m_SpinsNumber <= 0 && !m_turning && !m_prizeWaiting);
}

void RouletteManager::UpdateSpinsAmountText(const std::string& text) {
    if (gf::Text* label = spinsTextAmount.Get()) label->SetText(text);
}

void RouletteManager::EnableButtons(bool enable, bool showStopButton) {
    SetButton(singleSpinButton.Get(), enable);
    SetButton(multSpinButton.Get(), enable);
    // The stop button follows the second argument alone, so a call that leaves it out also hides
    // the button.
    SetActive(stopButton, showStopButton);
    UpdateNoSpinsHint();
    gf::Log::Info(std::string("rulette buttons ") + BoolText(enable) + ",stop button " + BoolText(showStopButton));
}

void RouletteManager::OnSingleSpin() {
    // Has to be set before OnSpin, which reads it to decide on the stop button; ShowReward reads
    // it later to make the prize wait.
    onTime = true;
    isPressed = true;
    OnSpin();
}

void RouletteManager::OnSpin() {
    // A spin needs a spin to pay with, and one turn at a time.
    if (m_turning || m_prizeWaiting) return;
    if (GetSpinsNumber() <= 0) {
        onTime = false;
        EnableButtons(false);
        return;
    }
    // Both spin buttons go off for the whole turn. The stop button appears only for a series, when
    // onTime is false.
    EnableButtons(false, !onTime);
    isPressed = true;
    SetActive(spinHand, false);
    SetActive(particle, false);
    PlayEffect(weelSound);

    // The result is settled here, before anything moves; the animation only leads to it.
    RouletteItem* prize = GetRandomItem();
    gf::GameObject* wheel = roulette.Get();
    if (!prize || !wheel) {
        gf::Log::Error("Roulette: no sector to stop on");
        onTime = false;
        EnableButtons(GetSpinsNumber() > 0);
        return;
    }
    reward = prize;
    m_turning = true;
    gf::Transform& turn = wheel->transform();
    gf::Sequence spin = gf::Sequence::Create(this);
    // The three legs run one after another and take 1.0 + 1.5 + 2.0 = 4.5 seconds. Only the last
    // depends on the draw: it ends at the angle that puts the won sector under the pointer.
    spin.Append(gf::DoLocalRotate(turn, 360.0f, 1.0f, gf::RotateMode::FastBeyond360).SetEase(gf::Ease::Linear));
    spin.Append(gf::DoLocalRotate(turn, 360.0f, 1.5f, gf::RotateMode::FastBeyond360).SetEase(gf::Ease::Linear));
    spin.Append(gf::DoLocalRotate(turn, prize->ZPos(), 2.0f, gf::RotateMode::FastBeyond360).SetEase(gf::Ease::Linear));
    spin.OnComplete([this] {
        // Cleared before ShowReward, which refreshes the hint and may schedule another OnSpin;
        // both look at this flag.
        m_turning = false;
        if (RouletteItem* won = reward.Get()) ShowReward(*won);
    });
    m_spin = spin;
}

RouletteItem* RouletteManager::GetRandomItem() {
    // The upper bound is exclusive, so r runs from 1 to 100 like the percent thresholds it is
    // compared with.
    const int r = RandomInteger(1, 101);
    const std::optional<int> sector = chances.Pick(r);
    // No matching threshold, or an index outside the list, gives null, which OnSpin handles by
    // ending the attempt without charging a spin.
    if (!sector || *sector < 0 || static_cast<size_t>(*sector) >= rouleteItems.size()) return nullptr;
    return rouleteItems[static_cast<size_t>(*sector)].Get();
}

int RouletteManager::RandomInteger(int min, int max) { return glintfall::RandomInteger(rand, min, max); }

void RouletteManager::ShowReward(RouletteItem& item) {
    RouletteItem* display = rewardItem.Get();
    gf::Transform* shown = nullptr;
    if (display) {
        display->gameObject().SetActive(true);
        // Copied before UpdataeData, which is not handed the type among its arguments.
        display->rouleteItemType = item.rouleteItemType;
        gf::Sprite picture;
        if (gf::Image* image = item.itemImage.Get()) picture = image->sprite();
        display->UpdataeData(item.Amount(), picture, item.itemTextColor);
        shown = &display->transform();
        // A shrink left over from the previous prize would keep scaling the display and switch it
        // off when it completes.
        m_displayTween.Kill();
    }

    if (onTime) {
        SetActive(rewardspinHand, true);
        if (shown) {
            shown->SetLocalScale(0.9f);
            gf::Sequence pulse = gf::Sequence::Create(&display->gameObject());
            pulse.Append(gf::DoScale(*shown, 1.2f, 0.4f));
            pulse.Append(gf::DoScale(*shown, 0.9f, 0.5f));
            // One pulse lasts 0.4 + 0.5 = 0.9 seconds, so 100 of them run for 90 seconds unless
            // collecting the prize kills the tween first.
            pulse.SetLoops(100);
            m_pulse = pulse;
        }
        // From here OnSpin refuses to start and Enter collects instead of spinning, until
        // OnGetSingleReward clears the flag.
        m_prizeWaiting = true;
        if (AnimatedButton* collect = CollectButton()) collect->interactable = true;
    } else {
        if (shown) {
            shown->SetLocalScale(0.1f);
            gf::Sequence pop = gf::Sequence::Create(&display->gameObject());
            // The pop takes 0.5 + 0.2 + 0.3 = 1.0 seconds. Within a series CollectAnimation cuts
            // it off after kAutoStepDelay, 0.5 seconds, while the default timeForAutoSpin gives
            // the last prize the full second.
            pop.Append(gf::DoScale(*shown, 1.2f, 0.5f));
            pop.Append(gf::DoScale(*shown, 0.9f, 0.2f));
            pop.Append(gf::DoScale(*shown, 1.2f, 0.3f));
            m_displayTween = pop;
        }
        GetReward(item);
        StopRoutine(m_pendingStep);
        // GetReward has already taken the spin off, so this is what remains. A series begun with
        // one spin sees 0 here and ends after that single prize.
        if (GetSpinsNumber() <= 0 || stoped) {
            m_pendingStep = Invoke([this] { CollectAnimation(); }, timeForAutoSpin);
            isPressed = true;
            stoped = false;
            EnableButtons(GetSpinsNumber() > 0);
        } else {
            m_pendingStep = Invoke(
                [this] {
                    CollectAnimation();
                    // Stop pressed in the pause between two spins ends the series here rather
                    // than after one more spin.
                    if (stoped) {
                        isPressed = true;
                        stoped = false;
                        EnableButtons(GetSpinsNumber() > 0);
                        return;
                    }
                    OnSpin();
                },
                kAutoStepDelay);
        }
    }
    // Back to series mode for the next OnSpin; only OnSingleSpin sets it to true.
    onTime = false;
}

void RouletteManager::OnGetSingleReward() {
    if (!m_prizeWaiting) return;
    RouletteItem* prize = reward.Get();
    // Cleared before paying, so another tap finds no waiting prize and cannot be paid twice.
    // EnableButtons below also needs it cleared to show the hint after the last spin.
    m_prizeWaiting = false;
    SetActive(rewardspinHand, false);
    // The pulse and the shrink in CollectAnimation scale the same transform, so the pulse has to
    // end first.
    m_pulse.Kill();
    CollectAnimation();
    if (prize) GetReward(*prize);
    EnableButtons(GetSpinsNumber() > 0);
    if (AnimatedButton* collect = CollectButton()) collect->interactable = false;
}

void RouletteManager::CollectAnimation() {
    RouletteItem* display = rewardItem.Get();
    if (!display || !display->gameObject().ActiveSelf()) return;
    m_displayTween.Kill();
    gf::GameObject& object = display->gameObject();
    // The display is switched off only once it has shrunk; a new prize kills this tween in
    // ShowReward and keeps the display on.
    m_displayTween = gf::DoScale(display->transform(), 0.1f, 0.5f).SetLink(&object).OnComplete([&object] {
        object.SetActive(false);
    });
}

void RouletteManager::GetReward(RouletteItem& item) {
    // The spin and its prize are written in the same frame: they reach the store together.
    const int spins = GetSpinsNumber() - 1;
    // The count never goes below zero: if it was set to 0 during the turn, 0 - 1 = -1 is stored as
    // 0.
    SetSpinsNumber(spins < 0 ? 0 : spins);
    gf::Log::Info("Player spins after spin: " + std::to_string(m_SpinsNumber));
    gf::Preferences& prefs = Prefs();
    switch (item.rouleteItemType) {
        case RouletteItemType::Gold: {
            // Switching the object off and on again enables it afresh even if it is still on from
            // the last coin prize.
            SetActive(particle, false);
            SetActive(particle, true);
            GlintfallManager* manager = GlintfallManager::instance.Get();
            // Without a running coins system the sum is added to the stored balance directly, so
            // the prize is not lost.
            if (manager && manager->coinsSystem)
                manager->coinsSystem->BuyCoins(item.Amount());
            else
                prefs.SetInt(CoinsSystem::kCoinsKey, CoinsSystem::Coins() + item.Amount());
            PlayEffect(coinsSound);
            break;
        }
        case RouletteItemType::HorizontalBooster:
        case RouletteItemType::VerticalBooster: {
            const std::string key =
                GlintfallManager::BoosterKey(item.rouleteItemType == RouletteItemType::HorizontalBooster ? 0 : 1);
            // One booster is added per prize; item.Amount() is not consulted here.
            prefs.SetInt(key, prefs.GetInt(key, 0) + 1);
            PlayEffect(boosterSound);
            break;
        }
        case RouletteItemType::TimeFiveMinBooster:
            prefs.SetInt(kFiveMinBoosterKey, prefs.GetInt(kFiveMinBoosterKey, 0) + 1);
            PlayEffect(boosterSound);
            break;
    }
}

void RouletteManager::OnStop() {
    // Only raises a flag. A wheel already turning finishes and pays its prize, then ShowReward
    // ends the series; in the pause between spins the pending step does so.
    stoped = true;
    EnableButtons(false, false);
}

void RouletteManager::OnExit() {
    // Keeps a ShowHand that is still waiting from bringing up the hand during the way out.
    isPressed = true;
    stoped = true;
    SetActive(spinHand, false);
    // Without this a scheduled step could start another spin while the scene is being left.
    StopRoutine(m_pendingStep);
    m_pendingStep = {};
    AdsManager::Instance().ShowInterstitial();
    // A return scene that is not registered with the world falls back to the home scene.
    const std::string target = gf::TheWorld().HasScene(returnScene) ? returnScene : "HomeScene";
    SceneTransition* transition = gameObject().GetComponent<SceneTransition>();
    if (!transition) transition = &gameObject().AddComponent<SceneTransition>();
    transition->scene = target;
    transition->PerformTransition();
}

#if GLINTFALL_DEVELOPER_CONTROLS
void RouletteManager::ForLittleCheaters(int num) {
    SetSpinsNumber(GetSpinsNumber() + num);
    // Needed after the count changes, since a player who had no spins still has both spin buttons
    // off.
    EnableButtons(GetSpinsNumber() > 0);
}
#endif

}  // namespace glintfall
