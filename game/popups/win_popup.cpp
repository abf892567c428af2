/*
 * Builds the popup for a won level, plays its star and coin effects and offers to double the coins
 * for an advertisement. SetStars, SetCoins and SetGameScene supply the result, and Start then
 * shows the tutorial speech, pops the earned stars and settles the coin row. SetStars has to come
 * before Start, which relies on its star count and level number. The coin value is shared by the
 * row, the doubling offer and the count-up, and Update keeps the offer in step with it and with
 * the loaded advertisement.
 */
#include "game/popups/win_popup.h"

#include "core/prefs.h"
#include "core/scene_transition.h"
#include "economy/paid_ads.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/util/log.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/ui_particles.h"
#include "game/scenes/game_scene.h"
#include "services/ads_manager.h"
#include "services/ga_manager.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/popup_back_key.h"
#include "game/popups/level_popup_parts.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;
using namespace level_popup_parts;

// The coin row, the speech bubble and the free spin button are all placed at y -198. Awake hides
// the last two, and ShowCoinRow moves the bubble away when there are coins to show. The coin, its
// amount and the double button are positioned relative to the row.
constexpr struct {
    Vec2 frame = kit::kFrameSize;
    Vec2 levelLine{0, 276};
    float starX[3] = {-150, 0, 150};
    float starY[3] = {178, 198, 178};
    float starSide = 124, middleStarSide = 148;
    int starBurst = 9, sparkBurst = 7;
    float starBurstRadius = 150, sparkBurstRadius = 110;
    float scoreY = 60, goalsY = -80;
    kit::Box coinRow{{0, -198}, {520, 70}};
    kit::Box coin{{-150, 0}, {64, 64}};
    kit::Box coinAmount{{-50, 0}, {140, 60}};
    int coinAmountFont = 40;
    int coinBurst = 10;
    float coinBurstRadius = 130;
    kit::Box doubleButton{{130, 0}, {220, 82}};
    kit::Box bubble{{0, -198}, {536, 116}};
    kit::Box replayButton{{-150, -310}, {270, 104}};
    kit::Box nextButton{{150, -310}, {270, 104}};
    kit::Box freeSpinButton{{0, -198}, {300, 90}};
} kLayout;

// Creates all three stars lit with their bursts attached; SetStars later takes away those not
// earned.
void BuildWinPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "LevelCompleteK", L.frame);
    WinPopup& popup = root.AddComponent<WinPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    popup.levelText = &AddLevelLine(root, L.levelLine);

    popup.disabledStarSprite = gf::Sprite("UI/StarEmpty");
    // Arrays of pointers to the popup's own reference fields let one loop fill all nine, with
    // index 0 standing for the left star.
    gf::WeakRef<gf::Image>* stars[] = {&popup.star1, &popup.star2, &popup.star3};
    gf::WeakRef<UiParticles>* gold[] = {&popup.star1Particles, &popup.star2Particles, &popup.star3Particles};
    gf::WeakRef<UiParticles>* white[] = {&popup.star1WhiteParticles, &popup.star2WhiteParticles,
                                         &popup.star3WhiteParticles};
    for (int i = 0; i < 3; ++i) {
        const float side = i == 1 ? L.middleStarSide : L.starSide;
        const Vec2 at{L.starX[i], L.starY[i]};
        const std::string n = std::to_string(i + 1);
        // Behind each star its bursts: gold stars and white sparks.
        *gold[i] = &kit::AddParticles(root, "Star" + n + "Particles", at, "Particles/Star", L.starBurst,
                                      L.starBurstRadius);
        *white[i] = &kit::AddParticles(root, "Star" + n + "WhiteParticles", at, "Particles/Spark", L.sparkBurst,
                                       L.sparkBurstRadius);
        *stars[i] = &ui::AddImage(root, "Star" + n, "UI/Star", at, {side, side});
    }
    EndGamePopup::BuildBody(root, popup, L.scoreY, L.goalsY);

    // The amount must stay a child of this row: ShowCoinRow finds the row as the amount's parent
    // and hides it as a whole, button included.
    gf::GameObject& coins = root.CreateChild("Coins");
    ui::Place(coins, L.coinRow.at, L.coinRow.size);
    ui::AddImage(coins, "Coin", "UI/Coin", L.coin.at, L.coin.size);
    popup.coinsAmount = &ui::AddText(coins, "Amount", "0", L.coinAmount.at, L.coinAmount.size,
                                     {L.coinAmountFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    popup.coinsParticles =
        &kit::AddParticles(coins, "CoinsParticles", L.coin.at, "Particles/Coin", L.coinBurst, L.coinBurstRadius);
    popup.coinsParticles->tint = kCoinGold;
    AnimatedButton& doubleButton =
        kit::AddActionButton(coins, "DoubleButton", "UI/Button", L.doubleButton.at, L.doubleButton.size, "DoubleK",
                             &popup, [&popup] { popup.OpenWarn(); });
    popup.doubleButton = &doubleButton.gameObject();

    gf::Text* bubbleText = nullptr;
    popup.dialogue = &AddBubble(root, L.bubble.at, L.bubble.size, bubbleText);
    popup.dialogueText = bubbleText;

    AnimatedButton& replay =
        kit::AddActionButton(root, "ReplayButton", "UI/Button", L.replayButton.at, L.replayButton.size, "ReplayK",
                             &popup, [&popup] { popup.OnReplayButtonPressed(); });
    AnimatedButton& next =
        kit::AddActionButton(root, "NextButton", "UI/ButtonGreen", L.nextButton.at, L.nextButton.size, "ContinueK",
                             &popup, [&popup] { popup.OnNextScene(); });
    SameSizeLabels(root, {&replay, &next});
    root.AddComponent<PopupBackKey>().button = &next;
    // The transition sits on the button's object and the popup keeps a reference to it for
    // OnNextScene. The free spin transition below is not stored; OnFreeSpin looks it up on its
    // button.
    popup.nextSceneTransition = &AddTransition(next.gameObject(), popups::MapSceneName());
    AnimatedButton& spin =
        kit::AddActionButton(root, "FreeSpinButton", "UI/ButtonGreen", L.freeSpinButton.at, L.freeSpinButton.size,
                             "FreeSpinK", &popup, [&popup] { popup.OnFreeSpin(); });
    AddTransition(spin.gameObject(), "Roulette");
    popup.freeSpinButton = &spin.gameObject();
}

}  // namespace

gf::Prefab WinPopup::Template() { return gf::Prefab{"WinPopup", BuildWinPopup}; }

// Sets the quiet starting state. ShowTutorialSpeech turns the bubble on again when a speech is
// due.
void WinPopup::Awake() {
    EndGamePopup::Awake();
    if (gf::GameObject* bubble = dialogue.Get()) bubble->SetActive(false);
    if (gf::GameObject* spin = freeSpinButton.Get()) spin->SetActive(false);
    valueCoins = 0;
}

void WinPopup::Start() {
    EndGamePopup::Start();
    ShowTutorialSpeech();
    PopStars();
    ShowCoinRow();
}

// Negative amounts count as 0, which also hides the coin row. It can be called before or after
// Start, since both refresh the row.
void WinPopup::SetCoins(int coins) {
    valueCoins = coins < 0 ? 0 : coins;
    ShowCoinRow();
}

void WinPopup::ShowCoinRow() {
    if (gf::Text* amount = coinsAmount.Get()) {
        amount->SetText(std::to_string(valueCoins));
        // A win that pays no coins shows no coin row.
        if (gf::GameObject* row = amount->gameObject().Parent(); row && row != &gameObject())
            row->SetActive(valueCoins > 0);
    }
    // The guide's speech sits where the coin row is; with coins to show it speaks over the goals instead.
    gf::GameObject* bubble = dialogue.Get();
    gf::GameObject* goals = goalGroup.Get();
    // Takes over just the height of the goals; the bubble keeps its horizontal place. An inactive
    // bubble is left alone, which is why ShowTutorialSpeech calls this method again after turning
    // it on.
    if (bubble && goals && valueCoins > 0 && bubble->ActiveSelf()) {
        auto* bubbleRect = bubble->GetComponent<gf::RectTransform>();
        auto* goalsRect = goals->GetComponent<gf::RectTransform>();
        if (bubbleRect && goalsRect) bubbleRect->anchoredPosition.y = goalsRect->anchoredPosition.y;
    }
    // Brings the double button up to date at once, without waiting for the next frame.
    Update();
}

// Compares first and switches only on a change, as this runs every frame. The offer can therefore
// appear when an advertisement finishes loading while the popup is open.
void WinPopup::Update() {
    gf::GameObject* button = doubleButton.Get();
    if (!button) return;
    // Nothing to double, already doubled or asked, or no advertisement to double it with: no offer.
    const AdsManager* ads = AdsManager::Existing();
    const bool offer = !m_doubleAsked && valueCoins > 0 && ads && ads->doubleLoaded;
    if (button->ActiveSelf() != offer) button->SetActive(offer);
}

// Picks a speech for level 2 or level 3 when the tutorial keys show that the player has come far
// enough. Each has its own one-time key, so replaying the level does not repeat it. A stored step
// above 1 ends these speeches altogether.
void WinPopup::ShowTutorialSpeech() {
    gf::Preferences& prefs = Prefs();
    const std::string second = "tutorialKeymatchSecondTutor";
    if (prefs.GetInt(second, 0) > 1) return;
    std::string key;
    if (prefs.HasKey(second) && prefs.HasKey("tutorialKeycheckFirstOrder") && !prefs.HasKey(oneTimeSec) &&
        levelNum == 2) {
        key = "TutorialDialoge4";
        prefs.SetInt(oneTimeSec, 1);
    } else if (prefs.HasKey("tutorialKeymatchThirdTutor") && prefs.HasKey(second) && !prefs.HasKey(oneTimeThi) &&
               levelNum == 3) {
        key = "TutorialDialoge5";
        prefs.SetInt(oneTimeThi, 1);
    }
    if (key.empty()) return;
    if (gf::GameObject* bubble = dialogue.Get()) bubble->SetActive(true);
    popups::SetLabelKey(dialogueText.Get(), key);
    ShowCoinRow();
}

// Limits the count to 0 to 3 and strips the stars that were not earned. With 2 stars the loop runs
// for index 2 alone: the third star gets the empty picture and its two bursts are switched off.
void WinPopup::SetStars(int stars, int lvl) {
    levelNum = lvl;
    m_stars = stars < 0 ? 0 : stars > 3 ? 3 : stars;
    gf::Image* images[] = {star1.Get(), star2.Get(), star3.Get()};
    gf::WeakRef<UiParticles>* particles[][2] = {{&star1Particles, &star1WhiteParticles},
                                                {&star2Particles, &star2WhiteParticles},
                                                {&star3Particles, &star3WhiteParticles}};
    for (int i = m_stars; i < 3; ++i) {
        if (images[i]) images[i]->SetSprite(disabledStarSprite);
        for (gf::WeakRef<UiParticles>* effect : particles[i]) {
            if (UiParticles* p = effect->Get()) p->gameObject().SetActive(false);
            // Clearing the reference as well means later lookups find no effect for an unearned
            // star.
            effect->Reset();
        }
    }
    // Reports the win, so calling SetStars again would report it again. The move count is read as
    // it stands at this moment.
    GAManager::Instance().CountStepsLevelPassed(lvl, moves, true);
}

// Pops the earned stars one after another. Star 1 waits kFirstStarDelay, star 2 one kStarInterval
// longer and star 3 two, so the sounds and bursts do not fall together.
void WinPopup::PopStars() {
    gf::Image* images[] = {star1.Get(), star2.Get(), star3.Get()};
    UiParticles* effects[][2] = {{star1Particles.Get(), star1WhiteParticles.Get()},
                                 {star2Particles.Get(), star2WhiteParticles.Get()},
                                 {star3Particles.Get(), star3WhiteParticles.Get()}};
    for (int i = 0; i < m_stars; ++i) {
        gf::Image* image = images[i];
        if (!image) continue;
        gf::Transform& t = image->transform();
        // Shrunk to nothing right away, so the star stays unseen during its delay; the tween at
        // the end brings it to full size with a slight overshoot.
        t.SetLocalScale(0.0f);
        // The callback fires later, when the effects may be gone, so it holds them weakly.
        gf::WeakRef<UiParticles> a(effects[i][0]), b(effects[i][1]);
        gf::Sequence::Create(image)
            .AppendInterval(kFirstStarDelay + kStarInterval * static_cast<float>(i))
            .AppendCallback([a, b] {
                PlayEffect("WinStarPop");
                if (UiParticles* p = a.Get()) p->Play();
                if (UiParticles* p = b.Get()) p->Play();
            })
            .Append(gf::DoScale(t, 1.0f, 0.35f).SetEase(gf::Ease::OutBack));
    }
}

void WinPopup::SetGameScene(GameScene& scene) { gameScene = &scene; }

// The first press stores a key and opens the notice in place of the advertisement; presses after
// that go on to GoDouble.
void WinPopup::OpenWarn() {
    gf::Preferences& prefs = Prefs();
    if (!prefs.HasKey(kWarnKey)) {
        prefs.SetString(kWarnKey, "ok");
        prefs.Save();
        if (GameScene* scene = gameScene.Get()) scene->OpenWarn(WarnType::Win, &gameObject(), nullptr);
        return;
    }
    GoDouble();
}

void WinPopup::GoDouble() {
    // Set before the advertisement starts, so Update cannot bring the button back. It stays set
    // when the advertisement is not watched to the end, so the offer is made once per popup.
    m_doubleAsked = true;
    if (gf::GameObject* button = doubleButton.Get()) button->SetActive(false);
    gf::WeakRef<WinPopup> self(this);
    ShowDoubleRewardAd(valueCoins, [self](bool watched) {
        if (WinPopup* win = self.Get(); win && watched) win->GetDouble();
    });
}

// Both arguments are computed before ShowCoins changes the value: 50 coins give a target of 100
// and a start of 50.
void WinPopup::GetDouble() { ShowCoins(2 * valueCoins, static_cast<float>(valueCoins)); }

void WinPopup::ShowCoins(int value, float startValue) {
    // The new value counts at once, even when there is no text to animate; the tween changes just
    // the number on screen.
    valueCoins = value;
    gf::Text* amount = coinsAmount.Get();
    if (!amount) return;
    // Stops a count-up still in progress, or two tweens would write different numbers into the
    // same text.
    m_coinsTween.Kill();
    gf::WeakRef<gf::Text> target(amount);
    gf::WeakRef<UiParticles> burst = coinsParticles;
    // The tween yields fractions, so each step is rounded to a whole coin before it is shown.
    auto show = [target](float shown) {
        if (gf::Text* t = target.Get()) t->SetText(std::to_string(popups::RoundHalfEven(shown)));
    };
    m_coinsTween = gf::DoFloat(amount, startValue, static_cast<float>(value), 1.0f, show)
                       .OnComplete([burst] {
                           if (UiParticles* p = burst.Get()) p->Play();
                       });
}

// Follows the transition to the map scene that was attached to the next button when the popup was
// built.
void WinPopup::OnNextScene() {
    if (SceneTransition* transition = nextSceneTransition.Get()) {
        transition->PerformTransition();
    } else {
        gf::Log::Error("WinPopup: no scene transition for the next button");
    }
}

void WinPopup::OnFreeSpin() {
    gf::GameObject* button = freeSpinButton.Get();
    // A missing button and a button without a transition are treated alike: the press does
    // nothing.
    if (SceneTransition* transition = button ? button->GetComponent<SceneTransition>() : nullptr) {
        transition->PerformTransition();
    }
}

}  // namespace glintfall
