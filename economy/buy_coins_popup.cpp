/*
 * Builds the coin shop popup in code and keeps it up to date while it is open. The builder creates
 * the widgets and hands them to the popup component, mostly as weak references. Start then shows
 * the balance, subscribes to balance changes and to the store becoming ready, and adds one row per
 * catalogue entry. After that the balance flows in through the coins system, which drives the
 * counter, the particles and the sound. A weak reference at file level remembers the latest shop,
 * so that code such as the purchase alerts can find it.
 */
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
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{660, 1160};
    gf::Vec2 coinCounter{0, 430};
    int coinBurst = 12;
    float coinBurstRadius = 200;
    kit::Box viewport{{0, -70}, {600, 900}};
    // Developer builds only.
    kit::Box devCoinsButton{{-150, -540}, {260, 70}};
    kit::Box devNoAdsButton{{150, -540}, {260, 70}};
    kit::Box devLabel{{0, 2}, {240, 50}};
} kLayout;

void BuildBuyCoinsPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "CoinShopK", L.frame);
    BuyCoinsPopup& popup = root.AddComponent<BuyCoinsPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    popup.numCoinsText = &kit::AddCoinCounter(root, L.coinCounter);
    popup.coinsParticles =
        &kit::AddParticles(root, "CoinsParticles", L.coinCounter, "UI/Coin", L.coinBurst, L.coinBurstRadius);

    // The rows stack inside a clipped window and scroll when the catalogue is long.
    gf::GameObject& viewport = root.CreateChild("Viewport");
    ui::Place(viewport, L.viewport.at, L.viewport.size);
    viewport.AddComponent<gf::RectMask>();
    gf::ScrollRect& scroll = viewport.AddComponent<gf::ScrollRect>();
    scroll.movementType = gf::ScrollRect::MovementType::Clamped;
    gf::GameObject& items = viewport.CreateChild("Items");
    gf::RectTransform& rect = ui::Place(items, {0, 0}, L.viewport.size, {0.5f, 1.0f});
    // With the pivot on the top edge, the height FillRows sets later extends the list downwards
    // instead of moving the first row up out of the window.
    rect.pivot = {0.5f, 1.0f};
    scroll.SetContent(&rect);
    popup.iapItemsParent = &items;
    popup.iapRowTemplate = IapRow::Template();

#if GLINTFALL_DEVELOPER_CONTROLS
    kit::AddActionButton(root, "DevCoinsButton", "UI/Button", L.devCoinsButton.at, L.devCoinsButton.size, {}, &popup,
                         [&popup] { popup.OnBuyButtonPressed(1000); });
    ui::AddText(*root.FindChild("DevCoinsButton"), "Label", "+1000 (dev)", L.devLabel.at, L.devLabel.size,
                kit::kButtonLabel);
    kit::AddActionButton(root, "DevNoAdsButton", "UI/Button", L.devNoAdsButton.at, L.devNoAdsButton.size, {}, &popup,
                         [&popup] { popup.Ads(); });
    ui::AddText(*root.FindChild("DevNoAdsButton"), "Label", "No ads (dev)", L.devLabel.at, L.devLabel.size,
                kit::kButtonLabel);
#endif
}

}  // namespace

gf::Prefab BuyCoinsPopup::Template() { return gf::Prefab{"BuyCoinsPopup", BuildBuyCoinsPopup}; }

namespace {
gf::WeakRef<BuyCoinsPopup> s_open;

GlintfallManager* Manager() { return GlintfallManager::instance.Get(); }
}  // namespace

// A shop that is closing or being destroyed may still exist, but it counts as none, so nothing new
// is opened on top of a popup that is about to go.
BuyCoinsPopup* BuyCoinsPopup::Current() {
    BuyCoinsPopup* shop = s_open.Get();
    return shop && !shop->IsClosing() && !shop->IsBeingDestroyed() ? shop : nullptr;
}

void BuyCoinsPopup::Awake() {
    Popup::Awake();
    // A newer shop simply replaces an older one here; OnDestroy allows for that.
    s_open = this;
}

void BuyCoinsPopup::Start() {
    Popup::Start();
    // Subscribing does not call the listener, so the first balance has to be written here. Calling
    // OnCoinsChanged instead would also play the burst and the sound on opening.
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(CoinsSystem::Coins()));
    GlintfallManager* manager = Manager();
    if (manager && manager->coinsSystem)
        m_coins = manager->coinsSystem->Subscribe(this, [this](int coins) { OnCoinsChanged(coins); });
    // The store may become ready after the shop has opened; the rows then show their prices again.
    // The listener reads m_rows when it fires, so it can be registered before FillRows has filled
    // it.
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
        // Places the row's centre half a pitch below the top of its slot: with a pitch of 112, row
        // 0 sits at -56 and row 1 at -168. Ten rows make a list 1120 high in a window of 900,
        // which leaves 220 to scroll.
        if (gf::RectTransform* rect = object.GetComponent<gf::RectTransform>())
            rect->anchoredPosition = {0.0f, -kRowPitch * (static_cast<float>(i) + 0.5f)};
        IapRow* row = object.GetComponent<IapRow>();
        // An object without an IapRow keeps its slot but stays unfilled and out of m_rows.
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
    // An id of 0 means Start never subscribed, because the manager or its system was absent then.
    // Both are looked up again here, since either may be gone by the time the popup is destroyed.
    if (manager && manager->coinsSystem && m_coins) manager->coinsSystem->Unsubscribe(m_coins);
    if (manager && manager->iapManager && m_store) manager->iapManager->onInitialized.RemoveListener(m_store);
    m_coins = m_store = 0;
    // Only the shop's own registration is cleared; if another shop has opened since, Current must
    // go on finding that one.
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
    // The coins go straight to the balance without the store, and the counter follows through the
    // subscription.
    if (GlintfallManager* manager = Manager(); manager && manager->coinsSystem) manager->coinsSystem->BuyCoins(numCoins);
}
#endif

}  // namespace glintfall
