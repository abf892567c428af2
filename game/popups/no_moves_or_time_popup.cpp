/*
 * Builds the offer shown when a level stops short and carries out the player's choice: pay coins,
 * watch an advertisement or give up. SetGameScene hands over the board, the move count and the
 * level number, and the price and the way onward are then found through that weak board reference.
 * Paying and a watched advertisement both end in the board's Continue, while giving up or leaving
 * the advertisement early ends in its lose popup. With too few coins the offer closes for the coin
 * shop and is opened again with the same numbers once the shop closes.
 */
#include "game/popups/no_moves_or_time_popup.h"

#include "core/animated_button.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/ui_particles.h"
#include "game/scenes/game_scene.h"
#include "services/ads_manager.h"
#include "services/ga_manager.h"
#include "core/ui/popup_kit.h"
#include "core/popup_back_key.h"
#include "game/popups/level_popup_parts.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using namespace level_popup_parts;

// Boxes hold a position and a size; those inside a group or button are relative to it. The moves
// and time groups share one box because SetGameScene hides one of them. The three buttons stack
// tightly: with centred boxes the buy button ends at -136 - 55 = -191 and the advertisement button
// starts at -242 + 48 = -194, so a taller button means moving its neighbours.
constexpr struct {
    gf::Vec2 frame = kit::kFrameSize;
    gf::Vec2 coinCounter{0, 270};
    kit::Box movesGroup{{0, 120}, {400, 180}};
    kit::Box badge{{0, 0}, {176, 176}};
    kit::Box extraMoves{{0, 4}, {150, 100}};
    int extraMovesFont = 70;
    kit::Box timeGroup{{0, 120}, {400, 180}};
    kit::Box hourglass{{-80, 0}, {150, 150}};
    kit::Box seconds{{60, 14}, {150, 100}};
    int secondsFont = 76;
    kit::Box secondsLabel{{60, -52}, {160, 40}};
    kit::Box description{{0, -18}, {520, 100}};
    kit::Box buyButton{{0, -136}, {360, 110}};
    kit::Box buttonCoin{{-70, 4}, {62, 62}};
    kit::Box buttonCost{{40, 4}, {170, 70}};
    int coinBurst = 12;
    float coinBurstRadius = 170;
    kit::Box adsButton{{0, -242}, {360, 96}};
    kit::Box adsIcon{{-130, 4}, {66, 66}};
    kit::Box exitButton{{0, -336}, {260, 84}};
} kLayout;

// Creates the widgets and stores them in the popup's weak references, which the methods below look
// up when they run. Sample texts such as "+5" and "15" stand until SetGameScene writes the
// configured amounts.
void BuildNoMovesOrTimePopup(gf::GameObject& root) {
    const auto& L = kLayout;
    gf::Text& title = kit::Frame(root, "Outofmoves", L.frame);
    NoMovesOrTimePopup& popup = root.AddComponent<NoMovesOrTimePopup>();
    popup.title1Text = &title;
    // Capturing the local reference binds to the component itself, so the callback stays valid
    // after this function returns, for as long as the component lives. This button gives up the
    // level just as the red one does.
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnExitButtonPressed(); });
    popup.numCoinsText = &kit::AddCoinCounter(root, L.coinCounter);

    gf::GameObject& moves = root.CreateChild("MovesGroup");
    ui::Place(moves, L.movesGroup.at, L.movesGroup.size);
    gf::Image& badge = ui::AddImage(moves, "Badge", "UI/ButtonRound", L.badge.at, L.badge.size);
    badge.raycastTarget = false;
    popup.numExtraMovesText = &ui::AddText(badge.gameObject(), "Extra", "+5", L.extraMoves.at, L.extraMoves.size,
                                           {L.extraMovesFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.movesGroup = &moves;

    gf::GameObject& time = root.CreateChild("TimeGroup");
    ui::Place(time, L.timeGroup.at, L.timeGroup.size);
    ui::AddImage(time, "Hourglass", "UI/TimeBooster1", L.hourglass.at, L.hourglass.size);
    popup.title2Text = &ui::AddText(time, "Seconds", "15", L.seconds.at, L.seconds.size,
                                    {L.secondsFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    ui::AddLabel(time, "SecondsLabel", "TimeK", L.secondsLabel.at, L.secondsLabel.size, kit::kBody);
    popup.timeGroup = &time;

    // SetGameScene picks the wording by passing this text to SetLabelKey with the key for moves or
    // for time.
    gf::Text& description = ui::AddText(root, "Description", "", L.description.at, L.description.size, kit::kBody);
    description.gameObject().AddComponent<UIlocalizedText>();
    popup.title3Text = &description;

    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", L.buyButton.at, L.buyButton.size,
                                               {}, &popup, [&popup] { popup.OnPlayButtonPressed(); });
    ui::AddImage(buy.gameObject(), "Coin", "UI/Coin", L.buttonCoin.at, L.buttonCoin.size);
    // Kept so that SetGameScene can write the price and RefreshBuyButton can colour it.
    popup.costText = &ui::AddText(buy.gameObject(), "Cost", "0", L.buttonCost.at, L.buttonCost.size, kit::kButtonLabel);
    popup.buyButton = &buy;
    popup.coinParticles =
        &kit::AddParticles(root, "CoinParticles", L.buyButton.at, "Particles/Coin", L.coinBurst, L.coinBurstRadius);
    popup.coinParticles->tint = kCoinGold;

    // Goes through OpenWarn, so the very first press brings up a notice instead of an
    // advertisement.
    AnimatedButton& ad = kit::AddActionButton(root, "AdsButton", "UI/Button", L.adsButton.at, L.adsButton.size,
                                              "WatchAdK", &popup, [&popup] { popup.OpenWarn(); });
    ui::AddImage(ad.gameObject(), "Ads", "Shop/Ads", L.adsIcon.at, L.adsIcon.size);
    popup.doubleButton = &ad.gameObject();

    AnimatedButton& giveUp = kit::AddActionButton(root, "ExitButton", "UI/ButtonRed", L.exitButton.at,
                                                  L.exitButton.size, "GiveUpK", &popup,
                                                  [&popup] { popup.OnExitButtonPressed(); });
    root.AddComponent<PopupBackKey>().button = &giveUp;
}

}  // namespace

gf::Prefab NoMovesOrTimePopup::Template() { return gf::Prefab{"NoMovesOrTimePopup", BuildNoMovesOrTimePopup}; }

void NoMovesOrTimePopup::Start() {
    Popup::Start();
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(CoinsSystem::Coins()));
    // Existing() may give null, and then the button is hidden as if nothing were loaded. The
    // choice is made once here; Update refreshes the buy button alone.
    const AdsManager* ads = AdsManager::Existing();
    if (gf::GameObject* button = doubleButton.Get()) button->SetActive(ads && ads->isrebornLoaded);
}

// Fills the popup for one board. The level's limit type decides which group is hidden and which
// texts, amount and price are shown.
void NoMovesOrTimePopup::SetGameScene(GameScene& scene, int _moves, int lvl) {
    gameScene = &scene;
    moves = _moves;
    level = lvl;
    const GameConfiguration& config = scene.gameConfig();
    if (scene.level().limitType == LimitType::Time) {
        if (gf::GameObject* group = movesGroup.Get()) group->SetActive(false);
        popups::SetLabelKey(title1Text.Get(), "Outoftime");
        popups::SetLabelKey(title3Text.Get(), "OutoftimeDesc");
        if (gf::Text* text = title2Text.Get()) text->SetText(std::to_string(config.numExtraTime));
        if (gf::Text* text = costText.Get()) text->SetText(std::to_string(config.extraTimeCost));
    } else {
        if (gf::GameObject* group = timeGroup.Get()) group->SetActive(false);
        popups::SetLabelKey(title1Text.Get(), "Outofmoves");
        popups::SetLabelKey(title3Text.Get(), "OutofmovesDesc");
        if (gf::Text* text = title2Text.Get()) text->SetText(std::to_string(config.numExtraMoves));
        if (gf::Text* text = costText.Get()) text->SetText(std::to_string(config.extraMovesCost));
        if (gf::Text* text = numExtraMovesText.Get()) text->SetText("+" + std::to_string(config.numExtraMoves));
    }
    // Has to come after gameScene is set: without a board the refresh returns early and the button
    // keeps the look it was built with.
    RefreshBuyButton();
}

// Runs on every Update, so it works out the whole look afresh and keeps no state. With a price of
// 70 and 50 coins the button stays green if the coin shop template exists, since a press leads
// there; without the shop it is disabled and the price turns red.
void NoMovesOrTimePopup::RefreshBuyButton() {
    AnimatedButton* button = buyButton.Get();
    if (!button || !gameScene.Get()) return;
    const bool reachable = CoinsSystem::Coins() >= Cost() || popups::TemplateExists(popups::kCoinShopPath);
    button->interactable = reachable;
    if (gf::Image* image = button->gameObject().GetComponent<gf::Image>()) {
        image->SetSprite(reachable ? "UI/ButtonGreen" : "UI/ButtonDisabled");
    }
    if (gf::Text* text = costText.Get()) text->color = reachable ? ui::kCream : gf::Color::Hex(0xff5a4a);
}

// Gives 0 once the board is gone. Both callers in this class check the board first, so that 0 is
// not taken for a free offer.
int NoMovesOrTimePopup::Cost() const {
    const GameScene* scene = gameScene.Get();
    if (!scene) return 0;
    return scene->level().limitType == LimitType::Time ? scene->gameConfig().extraTimeCost
                                                     : scene->gameConfig().extraMovesCost;
}

void NoMovesOrTimePopup::OnPlayButtonPressed() {
    GameScene* scene = gameScene.Get();
    // A press while the popup is closing is ignored; otherwise a quick second tap could pay twice.
    if (!scene || IsClosing()) return;
    GAManager::Instance().CountStepsSecondChance(level, moves);
    const int cost = Cost();
    // An exact balance is enough: 70 coins buy an offer of 70, while 69 lead to the shop.
    if (CoinsSystem::Coins() < cost) {
        PlayEffect("Button");
        OpenCoinsPopup();
        return;
    }
    GlintfallManager* manager = GlintfallManager::instance.Get();
    // Without a coin system nothing can be charged, so the popup stays open and the level is not
    // continued for free.
    if (!manager || !manager->coinsSystem) {
        gf::Log::Error("NoMovesOrTimePopup: no CoinsSystem to pay " + std::to_string(cost) + " coins with");
        return;
    }
    // The payment comes before Continue, and every early return above leaves the balance as it
    // was.
    manager->coinsSystem->SpendCoins(cost);
    if (UiParticles* particles = coinParticles.Get()) particles->Play();
    PlayEffect("CoinsPopButton");
    Close();
    scene->Continue();
}

// Swaps the offer for the coin shop and arranges the way back: when the shop closes, the board
// opens a new offer.
void NoMovesOrTimePopup::OpenCoinsPopup() {
    GameScene* scene = gameScene.Get();
    if (!scene) return;
    if (!popups::TemplateExists(popups::kCoinShopPath)) {
        // Closing the offer with nowhere to go would leave the finished level with no way on.
        gf::Log::Warning("NoMovesOrTimePopup: the coin shop is not available; the offer stays open");
        return;
    }
    Close();
    // The callbacks run after this popup has been told to close, so they carry copies of the
    // numbers and a weak board reference rather than this popup itself.
    gf::WeakRef<GameScene> back(scene);
    const int usedMoves = moves;
    const int levelId = level;
    scene->OpenPopup<Popup>(popups::kCoinShopPath, [back, usedMoves, levelId](Popup& shop) {
        shop.onClose.AddListener([back, usedMoves, levelId] {
            GameScene* board = back.Get();
            // The board may have gone while the shop was open; then there is nothing to return to.
            if (!board) return;
            board->OpenPopup<NoMovesOrTimePopup>(kPath, [back, usedMoves, levelId](NoMovesOrTimePopup& offer) {
                if (GameScene* b = back.Get()) offer.SetGameScene(*b, usedMoves, levelId);
            });
        });
    });
}

// Shows the notice once for as long as the stored key lasts. The key is saved before the notice
// opens, so the next press goes straight to the advertisement.
void NoMovesOrTimePopup::OpenWarn() {
    gf::Preferences& prefs = Prefs();
    if (!prefs.HasKey(kWarnKey)) {
        prefs.SetString(kWarnKey, "ok");
        prefs.Save();
        if (GameScene* scene = gameScene.Get()) scene->OpenWarn(WarnType::Rebirth, nullptr, &gameObject());
        return;
    }
    OnAdsButtonPressed();
}

void NoMovesOrTimePopup::OnAdsButtonPressed() {
    GameScene* scene = gameScene.Get();
    if (!scene || IsClosing()) return;
    AdsManager& ads = AdsManager::Instance();
    if (ads.isrebornLoaded) {
        // The advertisement may outlast the popup or the board, so the callback holds both weakly
        // and checks them separately. If just the popup is gone, the board still moves on.
        gf::WeakRef<NoMovesOrTimePopup> self(this);
        gf::WeakRef<GameScene> board(scene);
        ads.ShowAdsToContinue(
            [self, board](bool watched) {
                if (NoMovesOrTimePopup* popup = self.Get()) popup->Close();
                // This local is the board and not the level number: the lambda does not capture
                // the popup, so its level field is out of reach here.
                GameScene* level = board.Get();
                if (!level) return;
                if (watched) {
                    level->Continue();
                } else {
                    level->OpenLosePopup();
                }
            },
            scene->gameObject().Name() + " " + gameObject().Name());
    } else {
        Close();
        scene->Continue();
    }
    GAManager::Instance().CountStepsSecondChance(level, moves);
    PlayEffect("Button");
}

// Reached from the close button and the give-up button alike. The closing check comes before the
// report, so a repeated press does not count the loss twice.
void NoMovesOrTimePopup::OnExitButtonPressed() {
    GameScene* scene = gameScene.Get();
    if (IsClosing()) return;
    // The last argument is false for a lost level; the win popup makes the same report with true.
    GAManager::Instance().CountStepsLevelPassed(level, moves, false);
    Close();
    if (scene) scene->OpenLosePopup();
}

}  // namespace glintfall
