#include "economy/economy_templates.h"

#include "core/animated_button.h"
#include "economy/buy_coins_bar.h"
#include "economy/buy_lives_bar.h"
#include "economy/buy_lives_popup.h"
#include "engine/resources/prefab_registry.h"
#include "core/ui/popup_kit.h"
#include "core/ui/ui_particles.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

void BuildBuyLivesPopup(gf::GameObject& root) {
    const gf::Vec2 size{640, 700};
    kit::Frame(root, "LivesK", size);
    BuyLivesPopup& popup = root.AddComponent<BuyLivesPopup>();
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCloseButtonPressed(); });

    kit::AddPanel(root, "HeartsPanel", {0, 150}, {570, 156});
    popup.lifeSprite = gf::Sprite("UI/Heart");
    for (int i = 0; i < 5; ++i) {
        gf::Image& heart = ui::AddImage(root, "Life" + std::to_string(i + 1), "UI/HeartEmpty",
                                        {-212.0f + 106.0f * static_cast<float>(i), 150}, {92, 92});
        popup.lifeImages.emplace_back(heart);
    }
    popup.lifeParticles = &kit::AddParticles(root, "LifeParticles", {0, 150}, "Particles/Heart", 14, 230);

    popup.timeToNextLifeTitle = &ui::AddLabel(root, "NextLifeTitle", "NextLifeK", {0, 32}, {460, 44}, kit::kBody)
                                     .gameObject();
    popup.timeToNextLifeText = &ui::AddText(root, "NextLife", "FULL", {0, -18}, {360, 70},
                                            {54, ui::kSoot, gf::TextAnchor::MiddleCenter, true});

    AnimatedButton& refill = kit::AddActionButton(root, "RefillButton", "UI/ButtonGreen", {0, -180}, {400, 116}, {},
                                                  &popup, [&popup] { popup.OnRefillButtonPressed(); });
    ui::AddLabel(refill.gameObject(), "Label", "RefillK", {-80, 4}, {190, 64}, kit::kButtonLabel);
    ui::AddImage(refill.gameObject(), "Coin", "UI/Coin", {50, 4}, {56, 56});
    popup.refillCostText = &ui::AddText(refill.gameObject(), "Cost", "0", {125, 4}, {120, 64}, kit::kButtonLabel);
    popup.refillButton = &refill;
    popup.refillButtonImage = refill.gameObject().GetComponent<gf::Image>();
    popup.refillButtonDisabledSprite = gf::Sprite("UI/ButtonDisabled");
}

}  // namespace

gf::Prefab BuyLivesPopupTemplate() { return gf::Prefab{"BuyLivesPopup", BuildBuyLivesPopup}; }

BuyCoinsBar& BuildBuyCoinsBar(gf::GameObject& parent, BaseScene* scene, gf::Vec2 position) {
    gf::Image& pill = kit::AddPanel(parent, "BuyCoinsBar", position, {264, 76}, true);
    gf::GameObject& object = pill.gameObject();
    BuyCoinsBar& bar = object.AddComponent<BuyCoinsBar>();
    bar.scene = scene;
    ui::AddImage(object, "Coin", "UI/Coin", {-104, 0}, {70, 70});
    bar.numCoinsText = &ui::AddText(object, "Amount", "0", {4, 0}, {130, 60},
                                    {32, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    kit::AddActionButton(object, "BuyButton", "UI/Plus", {110, 0}, {62, 62}, {}, &bar,
                         [&bar] { bar.OnBuyButtonPressed(); });
    return bar;
}

BuyLivesBar& BuildBuyLivesBar(gf::GameObject& parent, BaseScene* levelScene, gf::Vec2 position) {
    gf::Image& pill = kit::AddPanel(parent, "BuyLivesBar", position, {264, 76}, true);
    gf::GameObject& object = pill.gameObject();
    BuyLivesBar& bar = object.AddComponent<BuyLivesBar>();
    bar.levelScene = levelScene;
    bar.enabledLifeSprite = gf::Sprite("UI/Heart");
    bar.disabledLifeSprite = gf::Sprite("UI/HeartEmpty");
    gf::Image& heart = ui::AddImage(object, "Heart", "UI/Heart", {-104, 0}, {76, 76});
    bar.lifeImage = &heart;
    bar.numLivesText = &ui::AddText(heart.gameObject(), "Lives", "0", {0, 2}, {60, 44},
                                    {30, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    bar.timeToNextLifeText = &ui::AddText(object, "NextLife", "FULL", {4, 0}, {130, 60},
                                          {30, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    AnimatedButton& buy = kit::AddActionButton(object, "BuyButton", "UI/Plus", {110, 0}, {62, 62}, {}, &bar,
                                               [&bar] { bar.OnBuyButtonPressed(); });
    bar.buttonImage = buy.gameObject().GetComponent<gf::Image>();
    bar.enabledButtonSprite = gf::Sprite("UI/Plus");
    bar.disabledButtonSprite = gf::Sprite("UI/Lock");
    return bar;
}

void RegisterEconomyPopupTemplates(gf::PrefabRegistry& registry) {
    registry.Register(BuyLivesPopup::kPath, BuyLivesPopupTemplate());
}

}  // namespace glintfall
