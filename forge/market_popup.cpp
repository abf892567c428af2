#include "forge/market_popup.h"

#include "core/base_scene.h"
#include "core/booster_offer.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {

const char* const kTimeBoosterKeys[] = {"timeBooster1PPK", "timeBooster5PPK", "timeBooster10PPK"};

}  // namespace

void MarketBoosterButton::UpdateAmount(int value) {
    amount = value;
    if (gf::Text* text = amountText.Get()) text->SetText(std::to_string(value));
}

void MarketPopup::Start() {
    Popup::Start();
    scene = parentScene;
    UpdateButtons();
}

void MarketPopup::UpdateButtons() {
    gf::Preferences& prefs = Prefs();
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
    if (top && !m_wasTop) UpdateButtons();
    m_wasTop = top;
}

void MarketPopup::OnBoosterButtonPressed(int index) {
    if (index < 0 || index > 6 || IsClosing()) return;
    BaseScene* s = scene ? scene.Get() : parentScene.Get();
    if (!s) return;
    const gf::WeakRef<MarketBoosterButton> buttons[] = {buyBooster1Button,     buyBooster2Button,    buyBooster3Button,
                                                        buyBooster4Button,     buyTimeBooster1Button, buyTimeBooster5Button,
                                                        buyTimeBooster10Button};
    MarketBoosterButton* button = buttons[index].Get();
    if (!button) return;
    const bool time = index >= 4;
    const int type = time ? button->timeBoosterType : button->boosterType;
    gf::WeakRef<MarketPopup> self(this);
    s->OpenPopup<Popup>(kOfferPath, [self, time, type](Popup& offer) {
        IBoosterOffer* shop = offer.gameObject().GetComponent<IBoosterOffer>();
        if (!shop) {
            gf::Log::Error("MarketPopup: " + std::string(kOfferPath) + " offers no boosters");
            return;
        }
        if (time)
            shop->OfferTimeBooster(type);
        else
            shop->OfferBoardBooster(type);
        offer.onClose.AddListener([self] {
            if (MarketPopup* market = self.Get()) market->UpdateButtons();
        });
    });
}

}  // namespace glintfall
