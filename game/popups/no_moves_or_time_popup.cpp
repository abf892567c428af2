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

namespace glintfall {

void NoMovesOrTimePopup::Start() {
    Popup::Start();
    if (gf::Text* text = numCoinsText.Get()) text->SetText(FormatCoins(CoinsSystem::Coins()));
    const AdsManager* ads = AdsManager::Existing();
    if (gf::GameObject* button = doubleButton.Get()) button->SetActive(ads && ads->isrebornLoaded);
}

void NoMovesOrTimePopup::SetGameScene(GameScene& scene, int _moves, int lvl) {
    gameScene = &scene;
    moves = _moves;
    level = lvl;
    const GameConfiguration& config = scene.gameConfig;
    if (scene.level.limitType == LimitType::Time) {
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
    RefreshBuyButton();
}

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

int NoMovesOrTimePopup::Cost() const {
    const GameScene* scene = gameScene.Get();
    if (!scene) return 0;
    return scene->level.limitType == LimitType::Time ? scene->gameConfig.extraTimeCost
                                                     : scene->gameConfig.extraMovesCost;
}

void NoMovesOrTimePopup::OnPlayButtonPressed() {
    GameScene* scene = gameScene.Get();
    if (!scene || IsClosing()) return;
    GAManager::Instance().CountStepsSecondChance(level, moves);
    const int cost = Cost();
    if (CoinsSystem::Coins() < cost) {
        PlayEffect("Button");
        OpenCoinsPopup();
        return;
    }
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (!manager || !manager->coinsSystem) {
        gf::Log::Error("NoMovesOrTimePopup: no CoinsSystem to pay " + std::to_string(cost) + " coins with");
        return;
    }
    manager->coinsSystem->SpendCoins(cost);
    if (UiParticles* particles = coinParticles.Get()) particles->Play();
    PlayEffect("CoinsPopButton");
    Close();
    scene->Continue();
}

void NoMovesOrTimePopup::OpenCoinsPopup() {
    GameScene* scene = gameScene.Get();
    if (!scene) return;
    if (!popups::TemplateExists(popups::kCoinShopPath)) {
        // Closing the offer with nowhere to go would leave the finished level with no way on.
        gf::Log::Warning("NoMovesOrTimePopup: the coin shop is not available; the offer stays open");
        return;
    }
    Close();
    gf::WeakRef<GameScene> back(scene);
    const int usedMoves = moves;
    const int levelId = level;
    scene->OpenPopup<Popup>(popups::kCoinShopPath, [back, usedMoves, levelId](Popup& shop) {
        shop.onClose.AddListener([back, usedMoves, levelId] {
            GameScene* board = back.Get();
            if (!board) return;
            board->OpenPopup<NoMovesOrTimePopup>(kPath, [back, usedMoves, levelId](NoMovesOrTimePopup& offer) {
                if (GameScene* b = back.Get()) offer.SetGameScene(*b, usedMoves, levelId);
            });
        });
    });
}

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
        gf::WeakRef<NoMovesOrTimePopup> self(this);
        gf::WeakRef<GameScene> board(scene);
        ads.ShowAdsToContinue(
            [self, board](bool watched) {
                if (NoMovesOrTimePopup* popup = self.Get()) popup->Close();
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

void NoMovesOrTimePopup::OnExitButtonPressed() {
    GameScene* scene = gameScene.Get();
    if (IsClosing()) return;
    GAManager::Instance().CountStepsLevelPassed(level, moves, false);
    Close();
    if (scene) scene->OpenLosePopup();
}

}  // namespace glintfall
