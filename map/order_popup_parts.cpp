/*
 * Fills the order popup's level slots, star wall and reward panel with the values their caller
 * passes, and animates the coins. Each part treats its picture, text and object references as
 * optional and skips those that are gone. ShowCoins only switches coin objects on; a flying coin
 * then finds the coins bar in OnEnable and runs its flight in Start. The bar is told once when the
 * coin sets off and once when it lands, so the two calls must stay paired.
 */
#include "map/order_popup_parts.h"

#include <algorithm>

#include "core/animated_button.h"
#include "core/sound_manager.h"
#include "economy/buy_coins_bar.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "core/localization_manager.h"
#include "map/level_button.h"

namespace glintfall {

namespace {

void Play(const std::string& sound) {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound(sound);
}

}  // namespace

// The shine is switched off first and comes back on only for 0 stars, so a reused slot does not
// keep the shine of an earlier level.
void Orderpopuplevels::SetLevelData(int starsAmount, int levelNumber, int machineType, bool show) {
    isUsed = show;
    gameObject().SetActive(show);
    if (gf::GameObject* s = shine.Get()) s->SetActive(false);
    numLevel = levelNumber;
    machine = machineType;
    if (gf::Text* text = numberText.Get()) text->SetText(std::to_string(levelNumber));
    // A family without a sprite leaves the picture as it was; the lower bound matters because the
    // index is cast to an unsigned type below.
    if (gf::Image* picture = main.Get(); picture && machine >= 0 && machine < static_cast<int>(machineSprites.size()))
        picture->SetSprite(machineSprites[static_cast<size_t>(machine)]);
    // A star count outside 0 to 3 ends here: number and picture are already set, the shine is off
    // and the star sprites stay unchanged.
    if (starsAmount < 0 || starsAmount > 3) return;
    if (starsAmount == 0)
        if (gf::GameObject* s = shine.Get()) s->SetActive(true);
    gf::Image* stars[] = {firstStar.Get(), secondStar.Get(), thirdStar.Get()};
    // With starsAmount 2, indexes 0 and 1 turn yellow and index 2 grey.
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->SetSprite(i < starsAmount ? yellowStar : greyStar);
}

void Orderpopuplevels::ShowItem(bool show) { gameObject().SetActive(show); }

void Orderpopuplevels::OnButtonPressed() {
    // 0 is the value before SetLevelData has run, so an unfilled slot opens nothing.
    if (numLevel <= 0) return;
    OpenLevelStart(*this, numLevel);
}

// `starWall` and `value` count markers from the front of their lists: a wall of 2 switches on
// markers 0 and 1 and switches off the rest. A count above the list's size switches on the whole
// list.
void OrderPopupStarWall::SetValues(int starWall, int maxValue, int value, int minValue) {
    if (gf::Slider* slider = starsAmountSlider.Get()) {
        slider->minValue = static_cast<float>(minValue);
        slider->maxValue = static_cast<float>(maxValue);
        slider->SetValueWithoutNotify(static_cast<float>(value));
    }
    for (size_t i = 0; i < starwallAmount.size(); ++i)
        if (gf::GameObject* m = starwallAmount[i].Get()) m->SetActive(static_cast<int>(i) < starWall);
    for (size_t i = 0; i < starsAmount.size(); ++i)
        if (gf::GameObject* m = starsAmount[i].Get()) m->SetActive(static_cast<int>(i) < value);
}

// `active` decides whether the button reacts and `show` whether it is seen. The hand follows
// `show` alone, so it also appears beside a button that is shown but not interactable.
void OrderPopupStarWall::ActiveSpinsButton(bool active, bool show) {
    if (AnimatedButton* button = spinsButtons.Get()) {
        button->interactable = active;
        button->gameObject().SetActive(show);
    }
    if (gf::GameObject* h = hand.Get()) h->SetActive(show);
}

void OrderRewardPanel::SetData(CoinsRewardType type, int reward, bool fade) {
    // A negative enum value would become a huge index here and fail the size check, so one
    // comparison covers both ends.
    const auto index = static_cast<size_t>(type);
    if (gf::Image* picture = image.Get(); picture && index < coinsSprt.size()) picture->SetSprite(coinsSprt[index]);
    if (gf::Text* text = rewardAmount.Get()) text->SetText(std::to_string(reward));
    if (!fade) return;
    std::vector<gf::Image*> images;
    gameObject().GetComponentsInChildren(images, true);
    for (gf::Image* i : images) i->color.a = 0.6f;
    // The loop above collects images only, so the amount's text is faded on its own. Without
    // `fade` no alpha is touched.
    if (gf::Text* text = rewardAmount.Get()) text->color.a = 0.6f;
}

void OrderRewardPanel::ShowUpTo(int best) {
    gf::Text* text = rewardAmount.Get();
    if (!text) return;
    std::string words = LocalizationManager::Instance().GetTranslation(kUpToKey);
    // Replaces the first placeholder, three characters long: "up to {0}" with 500 becomes "up to
    // 500". A translation without it is shown unchanged.
    if (const size_t at = words.find("{0}"); at != std::string::npos) words.replace(at, 3, std::to_string(best));
    text->SetText(words);
}

void OrderRewardPanel::ShowCoins(int number) {
    // A request for 5 coins shows 3 and a negative one shows none; the loop also stops at the end
    // of a shorter list.
    const int n = std::clamp(number, 0, 3);
    for (int i = 0; i < n && i < static_cast<int>(flyCoins.size()); ++i)
        if (OrderCoinFly* coin = flyCoins[static_cast<size_t>(i)].Get()) coin->gameObject().SetActive(true);
}

// The bar is looked up here because Start needs it as the target of the flight.
void OrderCoinFly::OnEnable() {
    coinPositionToMove = gf::TheWorld().Find(kCoinsBarPath);
    // The bar's count waits for this coin and steps up when it lands.
    if (gf::GameObject* bar = coinPositionToMove.Get())
        if (BuyCoinsBar* coins = bar->GetComponent<BuyCoinsBar>()) coins->CoinFlying();
}

void OrderCoinFly::Start() {
    Play(coinsDropSound);
    if (UiParticles* sparkle = vFXController.Get()) sparkle->Play();
    gf::Transform& t = gameObject().transform();
    const gf::Vec2 from = t.Position();
    gf::Random& random = gf::Random::Default();
    // The coin first drops at a random point up to 100 units away on each axis, so coins shown
    // together spread out.
    const gf::Vec2 landing{from.x + random.Range(-100.0f, 100.0f), from.y + random.Range(-100.0f, 100.0f)};
    gf::Vec2 target = landing;
    // Without a bar the target stays the landing point, and the second move leaves the coin where
    // it fell.
    if (gf::GameObject* bar = coinPositionToMove.Get()) target = bar->transform().Position();
    gf::WeakRef<OrderCoinFly> self(this);
    // The jump takes 1.2 s and the move 0.5 s, so the bar hears of the landing about 1.7 s after
    // the start.
    gf::Sequence::Create(this)
        .Append(gf::DoJump(t, landing, 100.0f, 2, 1.2f))
        .Append(gf::DoMove(t, target, 0.5f))
        .AppendCallback([self] {
            OrderCoinFly* coin = self.Get();
            if (!coin) return;
            Play(coin->coinsCollectSound);
            // The coin is hidden through its alpha; its object stays active.
            if (gf::Image* i = coin->image.Get()) i->color.a = 0.0f;
            if (gf::GameObject* bar = coin->coinPositionToMove.Get())
                if (BuyCoinsBar* coins = bar->GetComponent<BuyCoinsBar>()) coins->CoinLanded();
        });
}

// Append opens a new step and Join runs beside it. One pass takes 1.4 s: 0.7 s to height 140 while
// the coin narrows to 0.8 and turns yellow, then 0.7 s to height 100 while it widens and turns
// white again. Without a picture the colour steps are left out.
void OrderCoin::Start() {
    gf::RectTransform& rect = gf::EnsureRectTransform(gameObject());
    gf::Image* picture = image.Get();
    m_loop = gf::Sequence::Create(this);
    m_loop.Append(gf::DoAnchorPosY(rect, 140.0f, 0.7f));
    m_loop.Join(gf::DoScaleX(gameObject().transform(), 0.8f, 0.3f));
    if (picture) m_loop.Join(gf::DoColor(*picture, gf::Color(1, 1, 0, 1), 0.3f));
    m_loop.Append(gf::DoAnchorPosY(rect, 100.0f, 0.7f));
    m_loop.Join(gf::DoScaleX(gameObject().transform(), 1.0f, 0.3f));
    if (picture) m_loop.Join(gf::DoColor(*picture, gf::Color::White(), 0.3f));
    m_loop.SetLoops(-1, gf::LoopType::Restart);
}

}  // namespace glintfall
