#include "economy/buy_coins_popup.h"

#include "core/glintfall_manager.h"
#include "economy/coins_system.h"
#include "economy/iap_manager.h"
#include "economy/iap_row.h"
#include "economy/ui_feedback.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "core/ui/ui_particles.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {
gf::WeakRef<BuyCoinsPopup> s_open;

GlintfallManager* Manager() { return GlintfallManager::instance.Get(); }
}  // namespace

BuyCoinsPopup* BuyCoinsPopup::Current() {
    BuyCoinsPopup* shop = s_open.Get();
    return shop && !shop->IsClosing() && !shop->IsBeingDestroyed() ? shop : nullptr;
}

void BuyCoinsPopup::Awake() {
    Popup::Awake();
    s_open = this;
}

void BuyCoinsPopup::Start() {
    Popup::Start();
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(CoinsSystem::Coins()));
    GlintfallManager* manager = Manager();
    if (manager && manager->coinsSystem)
        m_coins = manager->coinsSystem->Subscribe(this, [this](int coins) { OnCoinsChanged(coins); });
    if (manager && manager->iapManager)
        m_store = manager->iapManager->onInitialized.AddListener(this, [this] {
            for (auto& row : m_rows)
                if (IapRow* r = row.Get()) r->ShowPrice();
        });
    FillRows();
}

void BuyCoinsPopup::FillRows() {
    GlintfallManager* manager = Manager();
    gf::GameObject* parent = iapItemsParent.Get();
    if (!manager || !parent || !iapRowTemplate) return;
    const std::vector<IapItem>& items = manager->gameConfig.iapItems;
    for (size_t i = 0; i < items.size(); ++i) {
        gf::GameObject& object = gf::Instantiate(iapRowTemplate, parent);
        object.SetName("Row" + std::to_string(i));
        if (gf::RectTransform* rect = object.GetComponent<gf::RectTransform>())
            rect->anchoredPosition = {0.0f, -kRowPitch * (static_cast<float>(i) + 0.5f)};
        IapRow* row = object.GetComponent<IapRow>();
        if (!row) continue;
        row->Fill(items[i]);
        row->buyCoinsPopup = this;
        m_rows.emplace_back(row);
    }
    // The list scrolls when it is taller than its window.
    if (gf::RectTransform* rect = parent->GetComponent<gf::RectTransform>())
        rect->sizeDelta.y = kRowPitch * static_cast<float>(items.size());
}

void BuyCoinsPopup::OnDestroy() {
    GlintfallManager* manager = Manager();
    if (manager && manager->coinsSystem && m_coins) manager->coinsSystem->Unsubscribe(m_coins);
    if (manager && manager->iapManager && m_store) manager->iapManager->onInitialized.RemoveListener(m_store);
    m_coins = m_store = 0;
    if (s_open.Get() == this) s_open.Reset();
}

void BuyCoinsPopup::OnCoinsChanged(int numCoins) {
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(numCoins));
    if (UiParticles* particles = coinsParticles.Get()) particles->Play();
    PlayEffect("CoinsPopButton");
}

void BuyCoinsPopup::Ads() { AdsManager::Instance().DisableAds(); }

#if GLINTFALL_DEVELOPER_CONTROLS
void BuyCoinsPopup::OnBuyButtonPressed(int numCoins) {
    if (GlintfallManager* manager = Manager(); manager && manager->coinsSystem) manager->coinsSystem->BuyCoins(numCoins);
}
#endif

}  // namespace glintfall
