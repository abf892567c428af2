#include "forge/market_popup.h"

#include "core/base_scene.h"
#include "core/booster_offer.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/time_boosters.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

// Data for one button. `type` restarts at 0 for the time boosters, so it identifies a booster only
// together with `time`.
struct MarketItem {
    const char* name;
    const char* picture;
    const char* labelKey;
    bool time;
    int type;
};

// Row order must match `slots` in the builder and the button array in OnBoosterButtonPressed,
// since all three are addressed by the same index.
constexpr MarketItem kMarketItems[] = {
    {"HorizontalBomb", "Game/HorizontalBomb", "HorizontalBomb", false, 0},
    {"VerticalBomb", "Game/VerticalBomb", "VerticalBomb", false, 1},
    {"Dynamite", "Game/Dynamite", "Dynamite", false, 2},
    {"ColorBomb", "Game/ColorBomb", "ColorBomb", false, 3},
    {"TimeBooster1", "UI/TimeBooster1", "timeBooster1", true, 0},
    {"TimeBooster5", "UI/TimeBooster5", "timeBooster5", true, 1},
    {"TimeBooster10", "UI/TimeBooster10", "timeBooster10", true, 2},
};

// Board boosters in a grid of two columns; time boosters in one row under them. Each card: the
// picture with the number owned on its corner, the name, and the price in coins; the trader below
// says how to buy.
constexpr struct {
    gf::Vec2 frame{640, 980};
    kit::Box boardTitle{{0, 320}, {560, 44}};
    kit::Box timeTitle{{0, -60}, {560, 44}};
    float boardLeftX = -140, boardStepX = 280, boardTopY = 220, boardStepY = 140;
    gf::Vec2 boardButton{266, 126};
    // The name on one line across the top, clear of the card's edges; picture and price under it.
    kit::Box boardName{{0, 38}, {246, 36}};
    kit::Box boardIcon{{-80, -18}, {72, 72}};
    gf::Vec2 boardPriceAt{52, -16};
    gf::Vec2 boardBadgeAt{-44, -44};
    float timeLeftX = -200, timeStepX = 200, timeY = -195;
    gf::Vec2 timeButton{186, 210};
    kit::Box timeIcon{{0, 46}, {90, 90}};
    kit::Box timeName{{0, -24}, {160, 44}};
    gf::Vec2 timePriceAt{0, -72};
    gf::Vec2 timeBadgeAt{48, 80};
    int nameFont = 22;
    int nameMinFont = 16;
    gf::Vec2 badgeSize{52, 30};
    kit::Box count{{0, 0}, {52, 32}};
    int countFont = 22;
    gf::Vec2 priceSize{130, 44};
    kit::Box priceCoin{{-38, 0}, {32, 32}};
    kit::Box priceAmount{{16, 0}, {76, 36}};
    int priceFont = 26;
    kit::Box trader{{-200, -385}, {150, 150}};
    kit::Box hint{{70, -385}, {380, 100}};
    int hintFont = 24;
} kLayout;

void BuildMarketPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "MarketK", L.frame);
    MarketPopup& popup = root.AddComponent<MarketPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    ui::AddLabel(root, "BoardBoosters", "MarketBoostersK", L.boardTitle.at, L.boardTitle.size, kit::kInk);
    ui::AddLabel(root, "TimeBoosters", "MarketTimeBoostersK", L.timeTitle.at, L.timeTitle.size, kit::kInk);
    gf::WeakRef<MarketBoosterButton>* slots[] = {&popup.buyBooster1Button,     &popup.buyBooster2Button,
                                                 &popup.buyBooster3Button,     &popup.buyBooster4Button,
                                                 &popup.buyTimeBooster1Button, &popup.buyTimeBooster5Button,
                                                 &popup.buyTimeBooster10Button};
    const ui::TextStyle nameStyle{L.nameFont, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};
    for (int i = 0; i < 7; ++i) {
        const MarketItem& item = kMarketItems[i];
        const bool time = item.time;
        const int column = time ? i - 4 : i % 2;
        const int row = time ? 0 : i / 2;
        const gf::Vec2 position =
            time ? gf::Vec2{L.timeLeftX + L.timeStepX * static_cast<float>(column), L.timeY}
                 : gf::Vec2{L.boardLeftX + L.boardStepX * static_cast<float>(column),
                            L.boardTopY - L.boardStepY * static_cast<float>(row)};
        const gf::Vec2 buttonSize = time ? L.timeButton : L.boardButton;
        AnimatedButton& button = kit::AddActionButton(root, item.name, "UI/Panel", position, buttonSize, {}, &popup,
                                                      [&popup, i] { popup.OnBoosterButtonPressed(i); });
        MarketBoosterButton& shop = button.gameObject().AddComponent<MarketBoosterButton>();
        shop.timeBooster = time;
        (time ? shop.timeBoosterType : shop.boosterType) = item.type;
        const kit::Box& icon = time ? L.timeIcon : L.boardIcon;
        const kit::Box& name = time ? L.timeName : L.boardName;
        ui::AddImage(button.gameObject(), "Icon", item.picture, icon.at, icon.size).raycastTarget = false;
        gf::Text& label = *ui::AddLabel(button.gameObject(), "Name", item.labelKey, name.at, name.size, nameStyle)
                               .gameObject()
                               .GetComponent<gf::Text>();
        label.bestFit = true;
        label.wrapping = time;  // a board name stays on its line rather than breaking a long word
        label.minSize = L.nameMinFont;
        label.maxSize = L.nameFont;
        gf::Image& price = ui::AddImage(button.gameObject(), "Price", "UI/PanelDark",
                                        time ? L.timePriceAt : L.boardPriceAt, L.priceSize);
        price.preserveAspect = false;
        price.raycastTarget = false;
        ui::AddImage(price.gameObject(), "Coin", "UI/Coin", L.priceCoin.at, L.priceCoin.size).raycastTarget = false;
        shop.priceText = &ui::AddText(price.gameObject(), "Amount", "", L.priceAmount.at, L.priceAmount.size,
                                      {L.priceFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
        gf::Image& badge = ui::AddImage(button.gameObject(), "CountBadge", "UI/PanelDark",
                                        time ? L.timeBadgeAt : L.boardBadgeAt, L.badgeSize);
        badge.preserveAspect = false;
        badge.raycastTarget = false;
        shop.amountText = &ui::AddText(badge.gameObject(), "Count", "0", L.count.at, L.count.size,
                                       {L.countFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
        *slots[i] = &shop;
    }
    ui::AddImage(root, "Trader", "Forge/Trader", L.trader.at, L.trader.size).raycastTarget = false;
    gf::Text& hint = *ui::AddLabel(root, "Hint", "MarketHintK", L.hint.at, L.hint.size,
                                   {L.hintFont, ui::kParchmentInk, gf::TextAnchor::MiddleLeft, false})
                          .gameObject()
                          .GetComponent<gf::Text>();
    hint.bestFit = true;
    hint.minSize = L.hintFont - 6;
    hint.maxSize = L.hintFont;
}

}  // namespace

gf::Prefab MarketPopup::Template() { return gf::Prefab{"MarketPopup", BuildMarketPopup}; }

namespace {

// Indexed by timeBoosterType. The journeyman's InventoryKey uses the same strings, so time
// boosters it names are counted here too; a key changed in one place must change in the other.
const char* const kTimeBoosterKeys[] = {"timeBooster1PPK", "timeBooster5PPK", "timeBooster10PPK"};

}  // namespace

void MarketBoosterButton::ShowPrice(int coins) {
    price = coins;
    if (gf::Text* text = priceText.Get()) text->SetText(std::to_string(coins));
}

// The number is kept even if the label is gone.
void MarketBoosterButton::UpdateAmount(int value) {
    amount = value;
    if (gf::Text* text = amountText.Get()) text->SetText(std::to_string(value));
}

void MarketPopup::Start() {
    Popup::Start();
    // Taken after the base class has started; Update needs it to ask which popup is on top.
    scene = parentScene;
    UpdateButtons();
}

void MarketPopup::UpdateButtons() {
    gf::Preferences& prefs = Prefs();
    const GlintfallManager* manager = GlintfallManager::instance.Get();
    const TimeBoostersCostsAmounts& timeCosts = TimeBoostersCostsAmounts::Shipped();
    for (const auto& ref : {buyBooster1Button, buyBooster2Button, buyBooster3Button, buyBooster4Button,
                            buyTimeBooster1Button, buyTimeBooster5Button, buyTimeBooster10Button}) {
        MarketBoosterButton* b = ref.Get();
        if (!b) continue;
        if (b->timeBooster)
            b->ShowPrice(timeCosts.Cost(static_cast<TimeBoosterType>(b->timeBoosterType)));
        else if (manager)
            b->ShowPrice(manager->gameConfig.BoosterPrice(static_cast<BoosterType>(b->boosterType)));
    }
    for (const auto& ref : {buyBooster1Button, buyBooster2Button, buyBooster3Button, buyBooster4Button})
        if (MarketBoosterButton* b = ref.Get()) b->UpdateAmount(prefs.GetInt(GlintfallManager::BoosterKey(b->boosterType), 0));
    for (const auto& ref : {buyTimeBooster1Button, buyTimeBooster5Button, buyTimeBooster10Button})
        if (MarketBoosterButton* b = ref.Get())
            if (b->timeBoosterType >= 0 && b->timeBoosterType < 3)
                b->UpdateAmount(prefs.GetInt(kTimeBoosterKeys[b->timeBoosterType], 0));
}

void MarketPopup::Update() {
    // Back on top after an offer (and a coin shop it may have led to) closed: the counts may have
    // moved through a purchase this popup did not see.
    BaseScene* s = scene.Get();
    const bool top = s && s->TopPopup() == &gameObject();
    // Acts only on the change from covered to top, not on each frame. `m_wasTop` begins as true,
    // so the first frame on top does not repeat the reading done in Start.
    if (top && !m_wasTop) UpdateButtons();
    m_wasTop = top;
}

void MarketPopup::OnBoosterButtonPressed(int index) {
    // Guards the array access below and ignores presses that arrive while the window is closing.
    if (index < 0 || index > 6 || IsClosing()) return;
    // Before Start has filled `scene`, the parent scene serves instead.
    BaseScene* s = scene ? scene.Get() : parentScene.Get();
    if (!s) return;
    const gf::WeakRef<MarketBoosterButton> buttons[] = {buyBooster1Button,     buyBooster2Button,    buyBooster3Button,
                                                        buyBooster4Button,     buyTimeBooster1Button, buyTimeBooster5Button,
                                                        buyTimeBooster10Button};
    MarketBoosterButton* button = buttons[index].Get();
    if (!button) return;
    // The index picks the family, the button supplies the type: index 5 is a time booster whose
    // type is 1.
    const bool time = index >= 4;
    const int type = time ? button->timeBoosterType : button->boosterType;
    // The callbacks belong to another popup and may run after this one is destroyed, so they hold
    // a weak reference.
    gf::WeakRef<MarketPopup> self(this);
    s->OpenPopup<Popup>(kOfferPath, [self, time, type](Popup& offer) {
        // Looked up by interface, so the popup behind kOfferPath may be of any class that carries
        // such a component.
        IBoosterOffer* shop = offer.gameObject().GetComponent<IBoosterOffer>();
        if (!shop) {
            gf::Log::Error("MarketPopup: " + std::string(kOfferPath) + " offers no boosters");
            return;
        }
        if (time)
            shop->OfferTimeBooster(type);
        else
            shop->OfferBoardBooster(type);
        // Refreshes on closing whether or not something was bought; reading unchanged counts costs
        // little and alters nothing.
        offer.onClose.AddListener([self] {
            if (MarketPopup* market = self.Get()) market->UpdateButtons();
        });
    });
}

}  // namespace glintfall
