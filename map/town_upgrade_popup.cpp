#include "map/town_upgrade_popup.h"

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/scene_transition.h"
#include "economy/coins_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/util/log.h"
#include "map/map_keys.h"
#include "map/order_manager.h"
#include "map/rules/order_rules.h"
#include "core/story_dialog.h"
#include "services/localization_manager.h"
#include "services/ui_base.h"

namespace glintfall {

void TownUpgradepopup::Awake() {
    Popup::Awake();
    if (gf::GameObject* d = dialogue.Get()) d->SetActive(false);
}

void TownUpgradepopup::SetTownUpgradeData(int number, int price, int nextOrder) {
    buttonNumber = number;
    upgradePrice = price;
    nextOrderNumber = nextOrder;
    if (gf::Text* text = upgradePriceText.Get()) text->SetText(price > 0 ? std::to_string(price) : std::string());
    static const char* const kStages[] = {"Story/FamilyHome", "Story/Village", "Story/Town", "Story/Capital"};
    if (gf::Image* image = buildingImage.Get(); image && number >= 0 && number <= kLastStoryStage)
        image->SetSprite(kStages[number]);
}

void TownUpgradepopup::Start() {
    Popup::Start();
    const bool offer = buttonNumber == Prefs().GetInt(map_keys::kStoryStage, 0) + 1;
    if (gf::GameObject* u = upgradeTown.Get()) u->SetActive(offer);
    if (gf::GameObject* t = toTown.Get()) t->SetActive(!offer);
}

void TownUpgradepopup::OnTownUpgrade() {
    const int stage = Prefs().GetInt(map_keys::kStoryStage, 0);
    const int coins = CoinsSystem::Coins();
    // A town already bought has nothing to sell: no coin shop for it either.
    if (buttonNumber <= stage) return;
    if (stage + 1 <= kLastStoryStage && buttonNumber == stage + 1 && coins >= upgradePrice) {
        GlintfallManager* manager = GlintfallManager::instance.Get();
        if (manager && manager->coinsSystem)
            manager->coinsSystem->SpendCoins(upgradePrice);
        else
            Prefs().SetInt(CoinsSystem::kCoinsKey, coins - upgradePrice);
        Prefs().SetInt(map_keys::kStoryStage, stage + 1);
        if (gf::GameObject* b = button.Get())
            if (AnimatedButton* animated = b->GetComponent<AnimatedButton>()) animated->interactable = false;
        if (nextOrderNumber > 0) OrderManager::Instance().StartNextOrderTimer(nextOrderNumber);
        Prefs().SetInt(map_keys::kTownUpgradeTutorial, 1);
        if (gf::GameObject* u = upgradeTown.Get()) u->SetActive(false);
        if (gf::GameObject* t = toTown.Get()) t->SetActive(true);
        TellStory(stage + 1);
    } else if (coins < upgradePrice) {
        if (Prefs().HasKey(map_keys::kTownUpgradeTutorial)) {
            OnShowBuyCoins();
        } else if (gf::GameObject* d = dialogue.Get()) {
            d->SetActive(true);
            if (UIlocalizedText* label = d->GetComponentInChildren<UIlocalizedText>(true)) label->SetKey(kDialogueKey);
        }
    }
}

void TownUpgradepopup::TellStory(int stage) {
    static const char* const kStages[] = {"FamilyHome", "Village", "Town", "Capital"};
    BaseScene* scene = parentScene.Get();
    if (!scene || stage < 0 || stage > kLastStoryStage) return;
    const std::string name = kStages[stage];
    std::string title = name;
    if (LocalizationManager* words = LocalizationManager::Existing()) title = words->GetTranslation(name);
    scene->OpenPopup<IStoryDialog>(IStoryDialog::kPath, [title, name, stage](IStoryDialog& story) {
        story.SetTitle(title);
        story.ChangeImage("Story/" + name);
        story.SetText("storyTextKey" + std::to_string(stage));
    });
}

void TownUpgradepopup::OnShowBuyCoins() {
    if (BaseScene* scene = parentScene.Get()) scene->OpenPopup("Popups/BuyCoinsPopup", true);
}

void TownUpgradepopup::OnToTownButtonPressed() {
    SceneTransition* transition = gameObject().GetComponent<SceneTransition>();
    if (!transition) return;
    if (!gf::TheWorld().HasScene(transition->scene)) {
        gf::Log::Warning("The town scene \"" + transition->scene + "\" is not in this build");
        return;
    }
    transition->PerformTransition();
}

}  // namespace glintfall
