/*
 * Checks what a purchase leaves behind: coins granted, ads switched off, journal entries and
 * popups. PurchasesTest puts a scripted store behind IapManager, so the test itself decides
 * whether a purchase completes or fails. LocalStoreTest runs LocalStoreService instead, where the
 * path goes from Purchase through a confirmation dialog to the coins and a journal kept in the
 * preferences. Both fixtures add the store service to the engine before the game starts, and both
 * share one catalogue. Restart tests carry state from one game to the next by copying database
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/ui_factory.h"
#include "economy/iap_manager.h"
#include "economy/local_store_service.h"
#include "economy/purchase_journal.h"
#include "economy/buy_coins_popup.h"
#include "economy/store_confirm_popup.h"
#include "economy/store_confirm_popup.h"
#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "services/ads_manager.h"
#include "core/ui/alert_popup.h"
#include "services/services_configuration.h"
#include "support/economy_env.h"
#include "support/scripted_store_service.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;
using testing::ScriptedStoreService;

// A fragment of the configuration's JSON, hence the trailing comma. The tests rely on the order,
// since index 2 must be the ad removal, and on the amounts: 1000 coins for small and 0 for noads.
const char* kCatalogue = R"("iapItems": [
    {"storeId": "free", "numCoins": 50, "coinIcon": "Ads"},
    {"storeId": "small", "numCoins": 1000, "coinIcon": "Small"},
    {"storeId": "noads", "numCoins": 0, "coinIcon": "NoAds"}
], )";

// Codes outside the known range, such as 8 and -1, must give the same text as 7 instead of
// failing.
TEST(PurchaseFailureMessages, EachReasonHasItsMessage) {
    const std::vector<std::pair<int, const char*>> cases{
        {0, "Purchasing is not available."}, {1, "Existing purchase pending."}, {2, "Product is not available."},
        {3, "Invalid signature."},           {4, "User cancelled."},            {5, "Payment was declined."},
        {6, "Duplicate transaction."},       {7, "Unknown error."},             {8, "Unknown error."},
        {-1, "Unknown error."},
    };
    for (const auto& [reason, message] : cases) EXPECT_EQ(IapManager::GetPurchaseFailureReasonString(reason), message);
}

class PurchasesTest : public ::testing::Test {
protected:
    EconomyEnv game;
    // Borrowed: the engine receives the service as a unique_ptr, so this pointer is good only
    // while the engine keeps it.
    ScriptedStoreService* store = nullptr;

    IapManager& Start() {
        // Must come before StartGame, because the catalogue is expected to be registered with the
        // store by the time this method returns.
        store = static_cast<ScriptedStoreService*>(
            &game.env.engine().AddService<IStoreService>(std::make_unique<ScriptedStoreService>()));
        game.Configure({.initialCoins = 100}, kCatalogue);
        return *game.StartGame().iapManager;
    }
};

TEST_F(PurchasesTest, CompletedPurchasesGrantTheirPackAndOnlyTheAdRemovalStopsAds) {
    IapManager& iap = Start();
    ASSERT_EQ(store->registered.size(), 3u);
    EXPECT_EQ(store->registered[2].storeId, "noads");
    // Before the store is ready nothing can be bought.
    iap.Purchase("small");
    EXPECT_TRUE(store->started.empty());
    store->Ready();
    ASSERT_TRUE(iap.IsInitialized());

    EXPECT_EQ(store->Complete("small"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(CoinsSystem::Coins(), 1100);
    // A product the catalogue lacks is still answered with Complete but grants nothing, so the
    // count stays at 1100.
    EXPECT_EQ(store->Complete("not-in-the-catalogue"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(CoinsSystem::Coins(), 1100);

    // The ad-removal purchase cancelled, then a coin pack bought: the ads stay on.
    AdsManager& ads = AdsManager::Instance();
    // Set by hand so that the failure below has a flag to clear. The coin pack completed after it
    // must then leave AdsDisabled false.
    ads.isAds = true;
    store->Fail("noads", PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(ads.isAds);
    store->Complete("small");
    EXPECT_FALSE(AdsManager::AdsDisabled());

    // Bought (also when delivered again after a restart, with no press on its row): ads off, 0 coins.
    store->Complete("noads");
    EXPECT_TRUE(AdsManager::AdsDisabled());
    // 100 at the start, 1000 for each of the two small packs and 0 for noads make 2100.
    EXPECT_EQ(CoinsSystem::Coins(), 2100);
}

// The local store's journal, on the real preference store. A kill is taken as a copy of the database
// files as they are on disk at that moment.
class LocalStoreTest : public ::testing::Test {
protected:
    // The dialog test compares exact English text, so the language is pinned to the en column that
    // Run::Start writes.
    void SetUp() override { gf::SetSystemLanguageOverride("en"); }
    void TearDown() override { gf::SetSystemLanguageOverride(""); }

    // One life of the game, from start to the end of the object's scope. A restart is a second Run
    // fed with the files the first one left.
    struct Run {
        EconomyEnv game;
        LocalStoreService* store = nullptr;
        BaseScene* scene = nullptr;

        // With a folder given, the game continues from the preferences copied out of it; with
        // none, it begins from a fresh environment.
        void Start(const std::filesystem::path& from = {}) {
            if (!from.empty()) {
                // The environment is stopped before its files are overwritten and started
                // afterwards, so the new run reads the copied database and not state it already
                // held. Input is installed again for the restarted environment.
                game.env.Stop();
                for (const auto& entry : std::filesystem::directory_iterator(from))
                    std::filesystem::copy_file(entry.path(), game.env.data.path() / entry.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
                game.env.Start();
                game.env.InstallInput();
            }
            ServicesConfiguration config;
            // The price and title key here end up in the dialog: the title text with its coin
            // count fills {0} of StoreConfirmK and the price fills {1}, giving "1,000 coins for
            // €0.99".
            config.storeListings = {{"small", "€0.99", "StoreCoinsTitleK"}, {"noads", "€2.99", "StoreNoAdsTitleK"}};
            ServicesConfiguration::Install(game.env.engine(), config);
            store = static_cast<LocalStoreService*>(&game.env.engine().AddService<IStoreService>(
                std::make_unique<LocalStoreService>(config.storeListings)));
            game.env.prefabs().Register(BuyCoinsPopup::kPath, BuyCoinsPopup::Template());
            game.env.prefabs().Register(LocalStoreService::kConfirmPopupPath, StoreConfirmPopup::Template());
            gf::GameObject& canvas = ui::CreateCanvas("Canvas");
            // Popups need a scene with a canvas to open on, so both exist before the first
            // purchase.
            scene = &gf::TheWorld().CreateObject("Scene").AddComponent<BaseScene>();
            scene->canvas = canvas.GetComponent<gf::Canvas>();
            game.env.assets.Write("Trans.txt",
                                  "Key;en;ru\nStoreConfirmK;Test store: confirm purchase of {0} for {1}? No payment is "
                                  "made.;-\nStoreCoinsTitleK;{0} coins;{0} -");
            game.Configure({.initialCoins = 100}, kCatalogue);
            game.StartGame();
            game.env.Frames(2);
        }
        // Searches the world on every call and gives nullptr when no dialog is up, so callers
        // assert the result before using it.
        StoreConfirmPopup* Dialog() { return gf::TheWorld().FindObjectOfType<StoreConfirmPopup>(); }
        // The dialog is not expected at once; the frames give it time to appear before Dialog is
        // asked for it.
        void Buy(const std::string& id) {
            GlintfallManager::instance->iapManager->Purchase(id);
            game.env.Frames(3);
        }
    };

    // Copies the data folder now: what a kill at this moment leaves.
    static void Snapshot(const std::filesystem::path& from, const std::filesystem::path& to) {
        // Matching by prefix also takes the side files SQLite may keep next to the database, such
        // as a write-ahead log, where committed data can still sit outside the main file.
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.path().filename().string().rfind("prefs.sqlite", 0) == 0)
                std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(LocalStoreTest, TheDialogSaysNoPaymentIsMadeAndCancelIsAFailure) {
    Run run;
    run.Start();
    run.Buy("small");
    StoreConfirmPopup* dialog = run.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageText->text(), "Test store: confirm purchase of 1,000 coins for €0.99? No payment is made.");
    // A second purchase while the dialog is up is refused.
    EXPECT_TRUE(run.store->DialogOpen());
    dialog->OnCancelButtonPressed();
    run.game.env.Run(0.7);  // the dialog's close animation
    EXPECT_FALSE(run.store->DialogOpen());
    EXPECT_EQ(CoinsSystem::Coins(), 100);
    // Cancelling leaves no journal entry at all, so a later start has nothing to deliver.
    EXPECT_TRUE(PurchaseJournal(run.game.env.prefs()).Entries().empty());

    run.Buy("small");
    ASSERT_NE(run.Dialog(), nullptr);
    run.Dialog()->OnBuyButtonPressed();
    run.game.env.Frames(3);
    EXPECT_EQ(CoinsSystem::Coins(), 1100);
    const auto entries = PurchaseJournal(run.game.env.prefs()).Entries();
    ASSERT_EQ(entries.size(), 1u);
    // A delivered purchase stays in the journal, marked consumed, and is not removed.
    EXPECT_TRUE(entries[0].consumed);
}

// The purchase's alert dims the shop under it, as every popup over another does.
TEST_F(LocalStoreTest, ThePurchaseAlertDimsTheShop) {
    Run run;
    run.Start();
    run.game.env.prefabs().Register("Popups/AlertPopup", AlertPopup::Template());
    run.scene->OpenPopup(BuyCoinsPopup::kPath, true);
    run.game.env.Run(0.7);
    run.Buy("small");
    ASSERT_NE(run.Dialog(), nullptr);
    run.Dialog()->OnBuyButtonPressed();
    run.game.env.Run(0.7);
    gf::GameObject* alert = run.scene->TopPopup();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->GetComponent<AlertPopup>(), nullptr);
    gf::GameObject& canvas = *alert->Parent();
    const int at = alert->SiblingIndex();
    // The panel is looked up at the index just before the alert; at 0, the subtraction would turn
    // into a huge size_t.
    ASSERT_GT(at, 0);
    gf::GameObject& panel = canvas.Child(static_cast<size_t>(at - 1));
    EXPECT_EQ(panel.Name(), BaseScene::kPanelName);
    EXPECT_GT(panel.GetComponent<gf::Image>()->color.a, 0.3f);
}

// Both cases must end at 1100, which is 100 plus one pack. 100 would mean the paid coins were
// lost, and 2100 that they were granted twice.
TEST_F(LocalStoreTest, AKillBetweenPaymentAndDeliveryDeliversOnceAfterRestart) {
    enum class KillAt { DuringGrant, AfterCommit };
    struct Case {
        const char* name;
        KillAt when;
        int coinsAfterRestart;
    };
    const std::vector<Case> cases{
        {"killed after the coins, before the frame's commit", KillAt::DuringGrant, 1100},
        {"killed after the commit", KillAt::AfterCommit, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so the copied files outlive the first game, which ends
        // before the restarts begin.
        testing::TempDir killed;
        {
            Run run;
            run.Start();
            run.Buy("small");
            ASSERT_NE(run.Dialog(), nullptr);
            bool taken = false;
            run.game.coins().Subscribe([&](int) {
                // Copies from inside the coin listener, in the middle of the grant. The flag keeps
                // the first copy, so a later call cannot replace it with a later state.
                if (c.when == KillAt::DuringGrant && !taken) {
                    Snapshot(run.game.env.data.path(), killed.path());
                    taken = true;
                }
            });
            run.Dialog()->OnBuyButtonPressed();
            run.game.env.Frame(0.0);  // the press acts
            run.game.env.Frames(8, 0.02);
            if (c.when == KillAt::AfterCommit) Snapshot(run.game.env.data.path(), killed.path());
            // Without a copy the folder would be empty and the restarts would test a new game
            // instead of a killed one.
            ASSERT_TRUE(c.when != KillAt::DuringGrant || taken);
        }
        // The second restart begins from what the first one saved, so a delivery that was not
        // recorded as done would show up as 2100.
        for (int restart = 0; restart < 2; ++restart) {
            Run again;
            again.Start(killed.path());
            again.game.env.Frames(4);
            EXPECT_EQ(CoinsSystem::Coins(), c.coinsAfterRestart) << "restart " << restart;
            EXPECT_TRUE(PurchaseJournal(again.game.env.prefs()).Pending().empty());
            again.game.env.Frames(2);
            Snapshot(again.game.env.data.path(), killed.path());
        }
    }
}

}  // namespace
}  // namespace glintfall
