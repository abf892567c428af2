/*
 * Builds the coins bar and the lives bar as panels with their pictures, texts and buy button. Each
 * builder puts the bar component on the panel's own object, then creates the children and hands
 * the bar those it has to update later. The texts and pictures set here are only starting values;
 * the bar components own what is shown afterwards. Both builders take their geometry from one
 * shared layout, so changing the pill, figure or button box moves both bars.
 */
#include "economy/economy_templates.h"

#include "core/animated_button.h"
#include "economy/buy_coins_bar.h"
#include "economy/buy_lives_bar.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"

namespace glintfall {

namespace {

// The two pills share one shape: the picture on the left, the figure, the button on the right.
constexpr struct {
    // Boxes are offsets from the pill's middle, and the ends overhang on purpose-sized art: the
    // button at 110 with half-width 31 reaches 141, past the pill's edge at 132.
    gf::Vec2 pill{264, 76};
    kit::Box coin{{-104, 0}, {70, 70}};
    kit::Box heart{{-104, 0}, {76, 76}};
    kit::Box lives{{0, 2}, {60, 44}};  // on the heart
    kit::Box figure{{4, 0}, {130, 60}};
    int coinsFont = 32, livesFont = 30;
    kit::Box button{{110, 0}, {62, 62}};
} kLayout;

}  // namespace

BuyCoinsBar& BuildBuyCoinsBar(gf::GameObject& parent, BaseScene* scene, gf::Vec2 position) {
    const auto& L = kLayout;
    gf::Image& pill = kit::AddPanel(parent, "BuyCoinsBar", position, L.pill, true);
    gf::GameObject& object = pill.gameObject();
    BuyCoinsBar& bar = object.AddComponent<BuyCoinsBar>();
    bar.scene = scene;
    ui::AddImage(object, "Coin", "UI/Coin", L.coin.at, L.coin.size);
    bar.numCoinsText = &ui::AddText(object, "Amount", "0", L.figure.at, L.figure.size,
                                    {L.coinsFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    // The press callback keeps a reference to the bar, so the bar must outlive any press.
    kit::AddActionButton(object, "BuyButton", "UI/Plus", L.button.at, L.button.size, {}, &bar,
                         [&bar] { bar.OnBuyButtonPressed(); });
    return bar;
}

BuyLivesBar& BuildBuyLivesBar(gf::GameObject& parent, BaseScene* levelScene, gf::Vec2 position) {
    const auto& L = kLayout;
    gf::Image& pill = kit::AddPanel(parent, "BuyLivesBar", position, L.pill, true);
    gf::GameObject& object = pill.gameObject();
    BuyLivesBar& bar = object.AddComponent<BuyLivesBar>();
    bar.levelScene = levelScene;
    bar.enabledLifeSprite = gf::Sprite("UI/Heart");
    bar.disabledLifeSprite = gf::Sprite("UI/HeartEmpty");
    gf::Image& heart = ui::AddImage(object, "Heart", "UI/Heart", L.heart.at, L.heart.size);
    bar.lifeImage = &heart;
    // A child of the heart, so its offset counts from the heart and not from the pill.
    bar.numLivesText = &ui::AddText(heart.gameObject(), "Lives", "0", L.lives.at, L.lives.size,
                                    {L.livesFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // Takes the box where the coins bar shows its amount, since the life count sits on the heart.
    bar.timeToNextLifeText = &ui::AddText(object, "NextLife", "FULL", L.figure.at, L.figure.size,
                                          {L.livesFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    AnimatedButton& buy = kit::AddActionButton(object, "BuyButton", "UI/Plus", L.button.at, L.button.size, {}, &bar,
                                               [&bar] { bar.OnBuyButtonPressed(); });
    // The button's own image is kept so that its picture can be swapped between the two sprites
    // below.
    bar.buttonImage = buy.gameObject().GetComponent<gf::Image>();
    bar.enabledButtonSprite = gf::Sprite("UI/Plus");
    bar.disabledButtonSprite = gf::Sprite("UI/Lock");
    return bar;
}

}  // namespace glintfall
