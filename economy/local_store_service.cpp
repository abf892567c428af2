/*
 * Plays the part of a store behind the purchase interfaces, with a confirmation dialog in place of
 * payment. Listener callbacks are not made inside the call that causes them: they are queued and
 * run at the start of a later frame. A purchase passes the checks, opens the dialog, is written to
 * the journal on a yes, and is delivered from the queue; the journal entry is consumed once the
 * listener reports completion. Initialisation must have succeeded before a purchase can start, and
 * it also delivers what the journal still holds as pending.
 */
#include "economy/local_store_service.h"

#include "core/base_scene.h"
#include "core/prefs.h"
#include "economy/purchase_journal.h"
#include "economy/store_confirm_popup.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"
#include "core/localization_manager.h"

namespace glintfall {

namespace {

// Replaces only the first occurrence, and returns the text unchanged if the marker is absent: "{0}
// coins" with "500" for "{0}" becomes "500 coins".
std::string Fill(std::string text, const std::string& marker, const std::string& value) {
    if (const size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

// Takes the first BaseScene found under the active scene's roots, in root order; null if there is
// none.
BaseScene* SceneController() {
    gf::Scene& scene = gf::TheWorld().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (BaseScene* found = scene.Root(i).GetComponentInChildren<BaseScene>()) return found;
    return nullptr;
}

bool DialogAvailable() {
    gf::Resources* resources = gf::Resources::Current();
    return resources && resources->Prefabs().Find(LocalStoreService::kConfirmPopupPath);
}

}  // namespace

void LocalStoreService::Initialize(IStoreListener& listener, std::weak_ptr<void> lifetime,
                                   std::vector<ProductDefinition> products) {
    // The listener is a plain pointer, usable only while the lifetime token lives. Listener()
    // checks the token, so queued tasks must fetch the listener through it when they run.
    m_listener = &listener;
    m_lifetime = std::move(lifetime);
    m_definitions = std::move(products);
    m_products.clear();
    for (const ProductDefinition& definition : m_definitions) {
        StoreProduct product;
        product.storeId = definition.storeId;
        // A definition without a listing still enters the map, but gets no price and is not marked
        // available here. If several listings share an id, the last one wins.
        for (const StoreListing& listing : m_listings) {
            if (listing.storeId != definition.storeId) continue;
            product.localizedPriceString = listing.price;
            product.availableToPurchase = true;
        }
        m_products[definition.storeId] = product;
    }
    Later([this] {
        IStoreListener* to = Listener();
        if (!to) return;
        if (m_products.empty()) {
            to->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the callback, so a purchase started from inside OnInitialized already passes
        // the readiness check.
        m_initialized = true;
        to->OnInitialized(*this);
        // Purchases paid for but never delivered (the game was killed in between).
        for (const PurchaseJournal::Entry& entry : PurchaseJournal(Prefs()).Pending()) {
            gf::Log::Info("Store: delivering the unfinished purchase " + entry.transactionId + " (" + entry.storeId +
                          ")");
            Deliver(entry.transactionId, entry.storeId);
        }
    });
}

// Rebuilds the title on every lookup so that it follows the current language. A product with no
// title key shows its storeId instead.
void LocalStoreService::Refresh(StoreProduct& product) const {
    std::string key;
    int coins = 0;
    for (const StoreListing& listing : m_listings)
        if (listing.storeId == product.storeId) key = listing.titleKey;
    for (const ProductDefinition& definition : m_definitions)
        if (definition.storeId == product.storeId) coins = definition.numCoins;
    if (key.empty()) {
        product.localizedTitle = product.storeId;
        return;
    }
    const std::string title = LocalizationManager::Instance().GetTranslation(key);
    product.localizedTitle = Fill(title, "{0}", FormatCoins(coins));
}

// The pointer leads into m_products and lasts until the next Initialize clears the map. Its title
// may change with a later lookup, so code that keeps the product copies it.
const StoreProduct* LocalStoreService::WithId(const std::string& storeId) const {
    auto it = m_products.find(storeId);
    if (it == m_products.end()) return nullptr;
    Refresh(it->second);
    return &it->second;
}

std::string LocalStoreService::ConfirmationText(const std::string& storeId) const {
    const StoreProduct* product = WithId(storeId);
    if (!product) return {};
    std::string text = LocalizationManager::Instance().GetTranslation("StoreConfirmK");
    text = Fill(text, "{0}", product->localizedTitle);
    return Fill(text, "{1}", product->localizedPriceString);
}

void LocalStoreService::Fail(const std::string& storeId, PurchaseFailureReason reason) {
    // The id is captured by value because the caller's string may be gone when the task runs.
    Later([this, storeId, reason] {
        IStoreListener* to = Listener();
        if (!to) return;
        StoreProduct product;
        if (const StoreProduct* known = WithId(storeId)) {
            product = *known;
        } else {
            // An id the catalogue doesn't know still reaches the listener, as a product named
            // after the id.
            product.storeId = storeId;
            product.localizedTitle = storeId;
        }
        to->OnPurchaseFailed(product, reason);
    });
}

void LocalStoreService::InitiatePurchase(const std::string& storeId) {
    if (!m_initialized) return Fail(storeId, PurchaseFailureReason::PurchasingUnavailable);
    // One purchase at a time: refused while the dialog is open, and also between a yes and the
    // delivery, when the journal still has a pending entry.
    if (m_asking || !PurchaseJournal(Prefs()).Pending().empty())
        return Fail(storeId, PurchaseFailureReason::ExistingPurchasePending);
    const StoreProduct* product = WithId(storeId);
    if (!product || !product->availableToPurchase) return Fail(storeId, PurchaseFailureReason::ProductUnavailable);
    BaseScene* scene = SceneController();
    // Checked before m_asking is set: without a dialog nobody could answer, and the id left there
    // would block every later purchase.
    if (!scene || !DialogAvailable()) return Fail(storeId, PurchaseFailureReason::PurchasingUnavailable);
    m_asking = storeId;
    const std::string text = ConfirmationText(storeId);
    scene->OpenPopup<StoreConfirmPopup>(kConfirmPopupPath, [this, text](StoreConfirmPopup& popup) {
        popup.SetText(text);
        popup.onAnswer = [this](bool buy) { Answer(buy); };
    });
}

void LocalStoreService::Answer(bool buy) {
    if (!m_asking) return;
    // Copied before the reset, which destroys the stored string. Clearing m_asking first makes a
    // second answer to the same dialog do nothing.
    const std::string storeId = *m_asking;
    m_asking.reset();
    if (!buy) return Fail(storeId, PurchaseFailureReason::UserCancelled);
    gf::Preferences& prefs = Prefs();
    const std::string transaction = PurchaseJournal(prefs).RecordPending(storeId);
    // Paid for: on disk before anything is delivered, so a kill from here on delivers it later.
    if (!prefs.Save()) gf::Log::Error("Store: the purchase " + transaction + " could not be saved at once");
    gf::Log::Info("Store: purchase " + transaction + " of " + storeId + " recorded");
    Later([this, transaction, storeId] { Deliver(transaction, storeId); });
}

void LocalStoreService::Deliver(const std::string& transactionId, const std::string& storeId) {
    IStoreListener* to = Listener();
    // With the listener gone the journal entry stays pending, to be delivered after a later
    // initialisation.
    if (!to) return;
    PurchaseEventArgs purchase;
    if (const StoreProduct* product = WithId(storeId)) purchase.product = *product;
    // Set even when the lookup fails, so the listener can still tell what was bought if the
    // product has left the catalogue.
    purchase.product.storeId = storeId;
    purchase.transactionId = transactionId;
    // Any other result leaves the entry pending until ConfirmPendingPurchase is called, and new
    // purchases are refused meanwhile.
    if (to->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(transactionId);
}

void LocalStoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    // Same frame as the delivery: both commit together at its end.
    if (!PurchaseJournal(Prefs()).MarkConsumed(transactionId))
        gf::Log::Warning("Store: " + transactionId + " was not pending");
}

void LocalStoreService::OnBeginFrame() {
    std::vector<std::function<void()>> due;
    // Tasks may queue further tasks, which would disturb a loop over m_tasks itself. After the
    // swap, new ones collect in the emptied list and wait for the next call; those already due run
    // in the order they were queued.
    due.swap(m_tasks);
    for (auto& task : due) task();
}

}  // namespace glintfall
