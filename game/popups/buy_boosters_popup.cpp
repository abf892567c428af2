/*
 * Sells one booster offer, either a board booster or a time booster, for coins. SetBooster,
 * OfferBoardBooster, SetTimeBooster or OfferTimeBooster chooses the offer and fills the labels,
 * and OnBuyButtonPressed later acts on that stored choice. buyTimeBooster tells which of the two
 * stored types counts. A purchase takes the coins, raises the stock in the preferences and updates
 * the button that opened the offer if it still exists. When coins are short, the popup gives way
 * to the coin shop and arranges for the same offer to return.
 */
#include "game/popups/buy_boosters_popup.h"

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/ui_particles.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "game/popups/level_popup_parts.h"
#include "core/ui/ui_base.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

using namespace level_popup_parts;

constexpr struct {
    gf::Vec2 frame{640, 780};
    gf::Vec2 coinCounter{0, 256};
    kit::Box name{{0, 180}, {500, 56}};
    int nameFont = 40;
    kit::Box stage{{0, 50}, {264, 188}};
    kit::Box booster{{0, 50}, {150, 150}};
    kit::Box amountBadge{{112, -14}, {76, 76}};
    kit::Box amount{{0, 2}, {64, 56}};
    int amountFont = 34;
    kit::Box description{{0, -112}, {520, 110}};
    kit::Box buyButton{{0, -250}, {360, 110}};
    kit::Box buttonCoin{{-70, 4}, {62, 62}};
    kit::Box buttonCost{{40, 4}, {170, 70}};
    int coinBurst = 12;
    float coinBurstRadius = 170;
} kLayout;

void BuildBuyBoostersPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "BoostersK", L.frame);
    BuyBoostersPopup& popup = root.AddComponent<BuyBoostersPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    popup.numCoinsText = &kit::AddCoinCounter(root, L.coinCounter);

    // The pictures of every offer are set up here, because the same popup can show any of them and
    // the choice is made only after it is built.
    popup.horizontalBombSprite = gf::Sprite("Game/HorizontalBomb");
    popup.verticalBombSprite = gf::Sprite("Game/VerticalBomb");
    popup.dynamiteSprite = gf::Sprite("Game/Dynamite");
    popup.colorBombSprite = gf::Sprite("Game/ColorBomb");
    popup.timeBooster1Sprite = gf::Sprite("UI/TimeBooster1");
    popup.timeBooster5Sprite = gf::Sprite("UI/TimeBooster5");
    popup.timeBooster10Sprite = gf::Sprite("UI/TimeBooster10");

    gf::Text& name = ui::AddText(root, "Name", "", L.name.at, L.name.size,
                                 {L.nameFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    name.gameObject().AddComponent<UIlocalizedText>();
    popup.boosterNameText = &name;
    kit::AddPanel(root, "Stage", L.stage.at, L.stage.size, true);
    popup.boosterImage = &ui::AddImage(root, "Booster", "Game/HorizontalBomb", L.booster.at, L.booster.size);
    gf::Image& badge = ui::AddImage(root, "AmountBadge", "UI/ButtonRound", L.amountBadge.at, L.amountBadge.size);
    // The badge is decoration, so it must not catch presses.
    badge.raycastTarget = false;
    popup.boosterAmountText = &ui::AddText(badge.gameObject(), "Amount", "1", L.amount.at, L.amount.size,
                                           {L.amountFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});

    gf::Text& description = ui::AddText(root, "Description", "", L.description.at, L.description.size, kit::kBody);
    description.gameObject().AddComponent<UIlocalizedText>();
    popup.boosterDescriptionText = &description;

    // The label is left empty because the button shows a coin and the cost instead, both added as
    // its children.
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", L.buyButton.at, L.buyButton.size,
                                               {}, &popup, [&popup] { popup.OnBuyButtonPressed(); });
    ui::AddImage(buy.gameObject(), "Coin", "UI/Coin", L.buttonCoin.at, L.buttonCoin.size);
    popup.boosterCostText =
        &ui::AddText(buy.gameObject(), "Cost", "0", L.buttonCost.at, L.buttonCost.size, kit::kButtonLabel);
    popup.coinParticles =
        &kit::AddParticles(root, "CoinParticles", L.buyButton.at, "Particles/Coin", L.coinBurst, L.coinBurstRadius);
    popup.coinParticles->tint = kCoinGold;
}

}  // namespace

gf::Prefab BuyBoostersPopup::Template() { return gf::Prefab{"BuyBoostersPopup", BuildBuyBoostersPopup}; }

namespace {

// The fallback stands in only for a missing key. A stored 0 is returned as 0, which lets
// BoosterPrice tell a bad entry from an absent one.
int ConfigValue(const std::map<BoosterType, int>& map, BoosterType type, int fallback) {
    const auto it = map.find(type);
    return it == map.end() ? fallback : it->second;
}

struct BoosterTexts {
    const char* name;
    const char* description;
};

BoosterTexts TextsOf(BoosterType type) {
    // The last kind leaves the switch by break and shares the final return, so the function
    // returns a valid pair of keys for every input. The time booster version below works the same
    // way.
    switch (type) {
        case BoosterType::HorizontalBomb: return {"HorizontalBomb", "HorizontalBombDesc"};
        case BoosterType::VerticalBomb: return {"VerticalBomb", "VerticalBombDesc"};
        case BoosterType::Dynamite: return {"Dynamite", "DynamiteDesc"};
        case BoosterType::ColorBomb: break;
    }
    return {"ColorBomb", "ColorBombDesc"};
}

BoosterTexts TextsOf(TimeBoosterType type) {
    switch (type) {
        case TimeBoosterType::Time1: return {"timeBooster1", "timeBooster1Desc"};
        case TimeBoosterType::Time5: return {"timeBooster5", "timeBooster5Desc"};
        case TimeBoosterType::Time10: break;
    }
    return {"timeBooster10", "timeBooster10Desc"};
}

}  // namespace

// Price in coins of a single board booster, or 0 when there is no manager to read the
// configuration from. The amount is looked at only for the warning; the price comes from the
// configuration. A type with no amount entry counts as 1 and gives no warning.
int BuyBoostersPopup::BoosterPrice(BoosterType type) {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (!manager) return 0;
    const GameConfiguration& config = manager->gameConfig;
    if (const int amount = ConfigValue(config.ingameBoosterAmount, type, 1); amount < 1) {
        // A purchase that gives no boosters cannot set a price per booster; one booster is priced
        // at the whole cost instead of dividing by zero.
        gf::Log::Warning("game_configuration: ingameBoosterAmount of " + std::string(ToString(type)) + " is " +
                         std::to_string(amount) + "; one booster costs the whole ingameBoosterCost");
    }
    return config.BoosterPrice(type);
}

void BuyBoostersPopup::Start() {
    Popup::Start();
    // Fills the coin counter once, when the popup starts.
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(CoinsSystem::Coins()));
}

void BuyBoostersPopup::OnDisable() {
    // Forgets the button before the base class shuts down, so that nothing later can reach it
    // through this popup.
    buyButton = nullptr;
    m_buttonObject.Reset();
    Popup::OnDisable();
}

// buyButton is a plain pointer and cannot tell when its owner is destroyed, but the weak reference
// to the owner's object can. Go through this method before calling the button; reading buyButton
// directly could reach a dead object.
IBoosterButton* BuyBoostersPopup::LiveButton() const { return m_buttonObject ? buyButton : nullptr; }

void BuyBoostersPopup::SetBooster(IBoosterButton* button) {
    // The pointer and the weak reference are a pair and must change together, or LiveButton would
    // judge one button by the life of another. Without a button the offer falls back to the
    // horizontal bomb.
    buyButton = button;
    m_buttonObject = button ? &button->ButtonObject() : nullptr;
    ShowBoardBooster(button ? button->BoosterKind() : BoosterType::HorizontalBomb);
}

void BuyBoostersPopup::OfferBoardBooster(int boosterType) {
    // The number becomes an index into the four pictures in ShowBoardBooster, so anything outside
    // 0 to 3 is dropped and the current offer stays as it was.
    if (boosterType < 0 || boosterType > 3) return;
    // An offer made by number belongs to no button; clearing the old one keeps this purchase from
    // updating its count.
    buyButton = nullptr;
    m_buttonObject.Reset();
    ShowBoardBooster(static_cast<BoosterType>(boosterType));
}

void BuyBoostersPopup::OfferTimeBooster(int timeBoosterType) {
    // Three time boosters exist, numbered 0 to 2, and the value is used as a picture index as
    // well.
    if (timeBoosterType < 0 || timeBoosterType > 2) return;
    SetTimeBooster(nullptr, static_cast<TimeBoosterType>(timeBoosterType));
}

void BuyBoostersPopup::ShowBoardBooster(BoosterType type) {
    buyTimeBooster = false;
    m_boosterType = type;
    // The order must follow the numeric values of BoosterType, since the type is the index. The
    // array holds pointers, so no sprite is copied.
    const gf::Sprite* pictures[] = {&horizontalBombSprite, &verticalBombSprite, &dynamiteSprite, &colorBombSprite};
    if (gf::Image* image = boosterImage.Get()) image->SetSprite(*pictures[static_cast<int>(m_boosterType)]);
    const BoosterTexts texts = TextsOf(m_boosterType);
    popups::SetLabelKey(boosterNameText.Get(), texts.name);
    popups::SetLabelKey(boosterDescriptionText.Get(), texts.description);
    // Always 1, because a board purchase adds exactly one booster to the stock.
    if (gf::Text* text = boosterAmountText.Get()) text->SetText("1");
    if (gf::Text* text = boosterCostText.Get()) text->SetText(std::to_string(BoosterPrice(m_boosterType)));
}

void BuyBoostersPopup::SetTimeBooster(IBoosterButton* button, TimeBoosterType timeBoosterType) {
    buyButton = button;
    m_buttonObject = button ? &button->ButtonObject() : nullptr;
    buyTimeBooster = true;
    currentTimeBoosterType = timeBoosterType;
    // The shipped price list is only a default: it is taken when no costs are set, and a list
    // already in place is kept.
    if (timeBoostersCostsAmounts.timeBoosterCost.empty()) timeBoostersCostsAmounts = TimeBoostersCostsAmounts::Shipped();
    const gf::Sprite* pictures[] = {&timeBooster1Sprite, &timeBooster5Sprite, &timeBooster10Sprite};
    if (gf::Image* image = boosterImage.Get()) image->SetSprite(*pictures[static_cast<int>(timeBoosterType)]);
    const BoosterTexts texts = TextsOf(timeBoosterType);
    popups::SetLabelKey(boosterNameText.Get(), texts.name);
    popups::SetLabelKey(boosterDescriptionText.Get(), texts.description);
    if (gf::Text* text = boosterAmountText.Get())
        text->SetText(std::to_string(timeBoostersCostsAmounts.Amount(timeBoosterType)));
    if (gf::Text* text = boosterCostText.Get())
        text->SetText(std::to_string(timeBoostersCostsAmounts.Cost(timeBoosterType)));
}

void BuyBoostersPopup::OnBuyButtonPressed() {
    // Ignores further presses once closing has begun; otherwise a quick double press could pay
    // twice.
    if (IsClosing()) return;
    if (buyTimeBooster && timeBoostersCostsAmounts.Amount(currentTimeBoosterType) <= 0) {
        // No price list: selling nothing for coins would only take them.
        gf::Log::Warning("BuyBoostersPopup: no time booster price list; nothing is sold");
        return;
    }
    // Worked out by the same calls that filled the cost label, so the player pays the price shown.
    const int price =
        buyTimeBooster ? timeBoostersCostsAmounts.Cost(currentTimeBoosterType) : BoosterPrice(m_boosterType);
    // Having exactly the price is enough: 50 coins buy an offer of 50, while 49 lead to the shop.
    if (CoinsSystem::Coins() < price) {
        PlayEffect("Button");
        BaseScene* scene = parentScene.Get();
        // Tested before Close, so that a shop that cannot open does not cost the player the offer
        // as well.
        if (!scene || !popups::TemplateExists(popups::kCoinShopPath)) {
            gf::Log::Warning("BuyBoostersPopup: the coin shop is not available; the offer stays open");
            return;
        }
        // The offer comes back for the same thing; a time booster's is no longer tied to a button.
        const bool timeOffer = buyTimeBooster;
        const TimeBoosterType timeType = currentTimeBoosterType;
        // What the callbacks need is copied into locals before Close. They run after this popup
        // has closed, so they must not touch its members; the scene and the button's object are
        // held weakly because either may be gone by then.
        IBoosterButton* button = LiveButton();
        const bool hadButton = button != nullptr;
        const BoosterType boardType = m_boosterType;
        gf::WeakRef<gf::GameObject> buttonObject = m_buttonObject;
        gf::WeakRef<BaseScene> back(scene);
        Close();
        scene->OpenPopup<Popup>(popups::kCoinShopPath, [=](Popup& shop) {
            shop.onClose.AddListener([=] {
                BaseScene* s = back.Get();
                // A board offer that came from a button returns only while that button's object
                // exists. A time offer, or a board offer made without a button, returns as long as
                // the scene is there.
                if (!s || (!timeOffer && hadButton && !buttonObject)) return;
                s->OpenPopup<BuyBoostersPopup>(kPath, [=](BuyBoostersPopup& offer) {
                    if (timeOffer) {
                        offer.SetTimeBooster(nullptr, timeType);
                    } else if (buttonObject) {
                        offer.SetBooster(button);
                    } else {
                        offer.OfferBoardBooster(static_cast<int>(boardType));
                    }
                });
            });
        });
        return;
    }

    GlintfallManager* manager = GlintfallManager::instance.Get();
    // BoosterPrice gives 0 without a manager, so the coin test above can pass in that case.
    // Stopping here keeps a booster from being handed out unpaid.
    if (!manager || !manager->coinsSystem) {
        gf::Log::Error("BuyBoostersPopup: no CoinsSystem to pay " + std::to_string(price) + " coins with");
        return;
    }
    manager->coinsSystem->SpendCoins(price);
    if (UiParticles* particles = coinParticles.Get()) particles->Play();
    PlayEffect("CoinsPopButton");
    gf::Preferences& prefs = Prefs();
    if (buyTimeBooster) {
        const std::string key = TimeBoosterKey(currentTimeBoosterType);
        // The bought amount is added to what is stored, with a missing key counting as 0: a stock
        // of 2 and an amount of 5 become 7.
        const int total = prefs.GetInt(key, 0) + timeBoostersCostsAmounts.Amount(currentTimeBoosterType);
        prefs.SetInt(key, total);
        // The stock is already stored at this point, so a button that has gone away loses only its
        // display update.
        if (IBoosterButton* button = LiveButton()) button->UpdateAmount(total);
    } else {
        // Board boosters are stored under a key made from the type's number, so renumbering
        // BoosterType would attach saved stocks to other boosters.
        const std::string key = GlintfallManager::BoosterKey(static_cast<int>(m_boosterType));
        const int stock = prefs.GetInt(key, 0) + 1;
        prefs.SetInt(key, stock);
        if (IBoosterButton* button = LiveButton()) button->UpdateAmount(stock);
    }
    Close();
}

}  // namespace glintfall
