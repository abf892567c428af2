/*
 * Builds the shop's interface in code: the product row, the coin shop popup, the purchase
 * confirmation popup and the video button. Each builder receives a root object, adds the component
 * that runs it, and hands that component pointers to the children it works with. The templates
 * pair a builder with a name, and RegisterShopPopupTemplates files the two popups under the paths
 * they are opened by. The row is not registered; the coin shop popup carries its template instead.
 */
#include "economy/shop_templates.h"

#include "core/animated_button.h"
#include "economy/buy_coins_popup.h"
#include "economy/iap_row.h"
#include "economy/local_store_service.h"
#include "economy/rewarded_ad_button.h"
#include "economy/store_confirm_popup.h"
#include "engine/resources/prefab_registry.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "core/ui/popup_kit.h"
#include "core/ui/ui_particles.h"
#include "services/ui_base.h"

namespace glintfall {

namespace {

// Shared by the frame and the close button, which has to match the frame's size to sit at its
// corner.
constexpr gf::Vec2 kShopSize{660, 1160};
// Has to stay within the 600 width of the shop's scrolling window, which clips what goes beyond
// it; 580 leaves 20 to spare.
constexpr gf::Vec2 kRowSize{580, 104};

// A badge ribbon with its caption.
gf::GameObject& Badge(gf::GameObject& parent, const char* name, const char* picture, gf::Vec2 position,
                      const char* key) {
    gf::Image& badge = ui::AddImage(parent, name, picture, position, {150, 46});
    badge.raycastTarget = false;
    // A null key leaves the ribbon without a label. The discount badge uses this, because its text
    // is a number and not a translated phrase.
    if (key) ui::AddLabel(badge.gameObject(), "Label", key, {0, 2}, {132, 34}, {20, ui::kCream,
                                                                               gf::TextAnchor::MiddleCenter, true});
    return badge.gameObject();
}

void BuildIapRow(gf::GameObject& root) {
    ui::Place(root, {0, 0}, kRowSize, {0.5f, 1.0f});
    gf::Image& back = kit::AddPanel(root, "Background", {0, 0}, kRowSize);
    ui::Stretch(back.gameObject());
    IapRow& row = root.AddComponent<IapRow>();
    // coinIcons keeps the order of this list, so code that picks an icon by its index depends on
    // it; add or move pictures with that in mind.
    for (const char* picture : {"Shop/NoAds", "Shop/Ads", "Shop/VerySmall", "Shop/Small", "Shop/MediumSmall",
                                "Shop/MediumLarge", "Shop/Large", "Shop/VeryLarge"})
        row.coinIcons.emplace_back(picture);
    gf::Image& picture = ui::AddImage(root, "CoinsImage", "Shop/VerySmall", {-226, 0}, {92, 92});
    picture.raycastTarget = false;
    row.coinsImage = &picture;
    row.numCoinsText = &ui::AddText(root, "NumCoins", "0", {-62, 10}, {210, 56},
                                    {36, ui::kParchmentInk, gf::TextAnchor::MiddleLeft, true});
    // Both ribbons have the same position, so a row has room for only one of them at a time.
    gf::GameObject& popular = Badge(root, "MostPopular", "UI/BadgeMostPopular", {-40, -30}, "MostPopularK");
    gf::GameObject& best = Badge(root, "BestValue", "UI/BadgeBestValue", {-40, -30}, "BestValueK");
    gf::GameObject& discount = Badge(root, "Discount", "UI/BadgeDiscount", {76, 14}, nullptr);
    // Badge makes a 150 by 46 ribbon; this one is resized to a square.
    discount.GetComponent<gf::RectTransform>()->sizeDelta = {84, 84};
    row.discountText = &ui::AddText(discount, "Text", "0%", {0, 0}, {62, 40},
                                    {24, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    // The row gets the badge objects themselves, so that a whole badge can be switched on or off
    // with its label.
    row.mostPopular = &popular;
    row.bestValue = &best;
    row.discount = &discount;

    // The caption is left empty because the price is added below as the button's own text and
    // handed to the row.
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", {192, 0}, {180, 84}, {}, &row,
                                               [&row] { row.OnPurchaseButtonPressed(); });
    row.priceText = &ui::AddText(buy.gameObject(), "Price", "—", {0, 4}, {156, 56}, kit::kButtonLabel);
    // One line: a long word ("БЕСПЛАТНО") gets smaller rather than broken.
    row.priceText->wrapping = false;
}

void BuildBuyCoinsPopup(gf::GameObject& root) {
    kit::Frame(root, "CoinShopK", kShopSize);
    BuyCoinsPopup& popup = root.AddComponent<BuyCoinsPopup>();
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, kShopSize, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    popup.numCoinsText = &kit::AddCoinCounter(root, {0, 430});
    // Placed at the same point as the coin counter, so the coins appear where the number changes.
    popup.coinsParticles = &kit::AddParticles(root, "CoinsParticles", {0, 430}, "UI/Coin", 12, 200);

    // The rows stack inside a clipped window and scroll when the catalogue is long.
    gf::GameObject& viewport = root.CreateChild("Viewport");
    ui::Place(viewport, {0, -70}, {600, 900});
    viewport.AddComponent<gf::RectMask>();
    gf::ScrollRect& scroll = viewport.AddComponent<gf::ScrollRect>();
    scroll.movementType = gf::ScrollRect::MovementType::Clamped;
    gf::GameObject& items = viewport.CreateChild("Items");
    // Anchor and pivot are both at the top centre, so a taller list grows downwards and its first
    // row stays at the top of the window. Rows of 104 fill the 900 quickly: eight take 832 even
    // without gaps, and a ninth would need 936.
    gf::RectTransform& rect = ui::Place(items, {0, 0}, {600, 900}, {0.5f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    scroll.SetContent(&rect);
    popup.iapItemsParent = &items;
    // Only the template is handed over. No rows are made here, since their number depends on the
    // catalogue.
    popup.iapRowTemplate = IapRowTemplate();

#if GLINTFALL_DEVELOPER_CONTROLS
    // These two buttons exist only in builds with developer controls; they call the popup
    // directly, without going through a store purchase.
    kit::AddActionButton(root, "DevCoinsButton", "UI/Button", {-150, -540}, {260, 70}, {}, &popup,
                         [&popup] { popup.OnBuyButtonPressed(1000); });
    // The button is made without a caption and gets plain text here, as these labels have no
    // translation key. The name has to match the one given just above, because the result is
    // dereferenced at once.
    ui::AddText(*root.FindChild("DevCoinsButton"), "Label", "+1000 (dev)", {0, 2}, {240, 50}, kit::kButtonLabel);
    kit::AddActionButton(root, "DevNoAdsButton", "UI/Button", {150, -540}, {260, 70}, {}, &popup,
                         [&popup] { popup.Ads(); });
    ui::AddText(*root.FindChild("DevNoAdsButton"), "Label", "No ads (dev)", {0, 2}, {240, 50}, kit::kButtonLabel);
#endif
}

void BuildStoreConfirmPopup(gf::GameObject& root) {
    const gf::Vec2 size{600, 600};
    kit::Frame(root, "StoreTitleK", size);
    StoreConfirmPopup& popup = root.AddComponent<StoreConfirmPopup>();
    ui::AddPopupSounds(popup);
    // Closing the dialog takes the same path as Cancel, so it counts as a refusal and not as an
    // unanswered question.
    kit::AddCloseButton(root, size, &popup, [&popup] { popup.OnCancelButtonPressed(); });
    // Empty in the template: the store service supplies the text for the chosen product each time
    // it opens the dialog.
    popup.messageText = &ui::AddText(root, "Message", "", {0, 40}, {500, 260}, kit::kBody);
    // Cancel and Buy mirror each other: centres at -135 and 135 with a width of 250 leave a gap of
    // 20 between them, and together they span 520 of the 600.
    AnimatedButton& cancel = kit::AddActionButton(root, "CancelButton", "UI/ButtonRed", {-135, -180}, {250, 105},
                                                  "CancelK", &popup, [&popup] { popup.OnCancelButtonPressed(); });
    ui::AddClickSound(cancel);
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", {135, -180}, {250, 105}, "BuyK",
                                               &popup, [&popup] { popup.OnBuyButtonPressed(); });
    ui::AddClickSound(buy);
}

}  // namespace

gf::Prefab IapRowTemplate() { return gf::Prefab{"IapRow", BuildIapRow}; }
gf::Prefab BuyCoinsPopupTemplate() { return gf::Prefab{"BuyCoinsPopup", BuildBuyCoinsPopup}; }
gf::Prefab StoreConfirmPopupTemplate() { return gf::Prefab{"StoreConfirmPopup", BuildStoreConfirmPopup}; }

void RegisterShopPopupTemplates(gf::PrefabRegistry& registry) {
    registry.Register(BuyCoinsPopup::kPath, BuyCoinsPopupTemplate());
    // Has to be the same constant the store service looks up. Without a prefab under this path it
    // refuses purchases with PurchasingUnavailable.
    registry.Register(LocalStoreService::kConfirmPopupPath, StoreConfirmPopupTemplate());
}

RewardedAdButton& BuildRewardedAdButton(gf::GameObject& canvas) {
    gf::GameObject& holder = canvas.CreateChild("RewardedAdButton");
    ui::Place(holder, {84, 120}, {128, 150}, {0.0f, 0.5f});
    return BuildRewardedAdButtonInto(holder, true);
}

RewardedAdButton& BuildRewardedAdButtonInto(gf::GameObject& holder, bool caption) {
    // The captioned button reaches down to 12 - 59 = -47 and the caption's top edge is at -66 + 20
    // = -46, so the two just meet. Changing the side, the shift of 12 or the caption's place means
    // adjusting the others.
    const float side = caption ? 118.0f : 110.0f;
    AnimatedButton& button = ui::AddButton(holder, "Button", "UI/ButtonRound", {0, caption ? 12.0f : 0.0f}, {side, side});
    ui::AddClickSound(button);
    gf::Image& icon = ui::AddImage(button.gameObject(), "Icon", "UI/VideoAd", {0, 4}, {80, 80});
    icon.raycastTarget = false;
    gf::Image& coin = ui::AddImage(button.gameObject(), "Coin", "UI/Coin", {36, -36}, {44, 44});
    coin.raycastTarget = false;
    if (caption)
        ui::AddLabel(holder, "Caption", "FreeCoinsK", {0, -66}, {170, 40},
                     ui::TextStyle{24, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // Added last: when it wakes it hides the finished button until a video is ready.
    RewardedAdButton& rewarded = holder.AddComponent<RewardedAdButton>();
    button.onClick.AddListener(&rewarded, [&rewarded] { rewarded.ShowRewardedAd(); });
    return rewarded;
}

}  // namespace glintfall
