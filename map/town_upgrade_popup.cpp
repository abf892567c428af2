/*
 * Sells the next story stage for coins and, once it is bought, offers the way to the town.
 * SetTownUpgradeData has to run before Start, which compares the popup's stage number with the
 * saved one to choose between the two. OnTownUpgrade takes the coins, saves the new stage, starts
 * the next order's wait and opens the story dialog. The stage saved in Prefs is the shared state:
 * it decides both what is shown and whether a tap may buy.
 */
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
#include "core/localization_manager.h"
#include "core/ui/ui_base.h"
#include "core/ui_factory.h"
#include "core/ui/popup_kit.h"
#include "map/map_ui.h"

namespace glintfall {

namespace {

// Each box is relative to the parent it is placed in. The upgrade button therefore lies at -190 -
// 50 = -240, and the town button at -240 + 0 = -240: both are 320 by 110 and take the same place,
// so moving the offer means moving the way too.
constexpr struct {
    gf::Vec2 frame{640, 900};
    kit::Box building{{0, 180}, {300, 300}};
    kit::Box description{{0, -20}, {540, 90}};
    kit::Box offer{{0, -190}, {560, 200}};
    kit::Box pricePanel{{0, 50}, {260, 76}};
    kit::Box priceCoin{{-90, 0}, {60, 60}};
    kit::Box price{{24, 0}, {170, 60}};
    int priceFont = 36;
    kit::Box upgradeButton{{0, -50}, {320, 110}};
    kit::Box way{{0, -240}, {560, 120}};
    kit::Box toTownButton{{0, 0}, {320, 110}};
    kit::Box dialogue{{0, -350}, {560, 110}};
    kit::Box dialogueText{{0, 0}, {530, 100}};
} kLayout;

void BuildTownUpgradePopup(gf::GameObject& root) {
    const auto& L = kLayout;
    map_ui::Frame(root, "TownUpgradeTitleK", L.frame);
    TownUpgradepopup& popup = root.AddComponent<TownUpgradepopup>();
    ui::AddPopupSounds(popup);
    map_ui::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    // OnToTownButtonPressed looks this component up on its own object, so it must sit on the root
    // beside the popup.
    SceneTransition& transition = root.AddComponent<SceneTransition>();
    transition.scene = TownUpgradepopup::kTownScene;
    popup.buildingImage = &map_ui::AddPicture(root, "Building", "Story/Village", L.building.at, L.building.size);
    ui::AddLabel(root, "Description", "TownUpgradeDescK", L.description.at, L.description.size, map_ui::kBody);

    gf::GameObject& offer = root.CreateChild("UpgradeTown");
    ui::Place(offer, L.offer.at, L.offer.size);
    gf::Image& pricePanel = map_ui::AddPanel(offer, "Price", L.pricePanel.at, L.pricePanel.size, true);
    map_ui::AddPicture(pricePanel.gameObject(), "Coin", "UI/Coin", L.priceCoin.at, L.priceCoin.size);
    popup.upgradePriceText =
        &ui::AddText(pricePanel.gameObject(), "Amount", "0", L.price.at, L.price.size,
                     ui::TextStyle{L.priceFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    AnimatedButton& upgrade =
        map_ui::AddActionButton(offer, "UpgradeButton", "UI/ButtonGreen", L.upgradeButton.at, L.upgradeButton.size,
                                "UpgradeK", &popup, [&popup] { popup.OnTownUpgrade(); });
    popup.button = &upgrade.gameObject();
    popup.upgradeTown = &offer;

    gf::GameObject& way = root.CreateChild("ToTown");
    ui::Place(way, L.way.at, L.way.size);
    map_ui::AddActionButton(way, "ToTownButton", "UI/Button", L.toTownButton.at, L.toTownButton.size, "ToTownK",
                            &popup, [&popup] { popup.OnToTownButtonPressed(); });
    way.SetActive(false);
    popup.toTown = &way;

    gf::Image& bubble = map_ui::AddPanel(root, "Dialogue", L.dialogue.at, L.dialogue.size);
    ui::AddLabel(bubble.gameObject(), "Text", "TutorialDialoge6", L.dialogueText.at, L.dialogueText.size,
                 map_ui::kBody);
    popup.dialogue = &bubble.gameObject();
}

}  // namespace

gf::Prefab TownUpgradepopup::Template() { return gf::Prefab{"TownUpgradePopup", BuildTownUpgradePopup}; }

void TownUpgradepopup::Awake() {
    Popup::Awake();
    // The builder leaves the dialogue switched on; from here it stays hidden until OnTownUpgrade
    // finds too few coins.
    if (gf::GameObject* d = dialogue.Get()) d->SetActive(false);
}

// The number is the story stage this popup sells, not the stage the player has reached. A next
// order of 0 or less means that no order's wait starts with the purchase.
void TownUpgradepopup::SetTownUpgradeData(int number, int price, int nextOrder) {
    buttonNumber = number;
    upgradePrice = price;
    nextOrderNumber = nextOrder;
    // A price of 0 or less leaves the field empty instead of showing a number.
    if (gf::Text* text = upgradePriceText.Get()) text->SetText(price > 0 ? std::to_string(price) : std::string());
    static const char* const kStages[] = {"Story/FamilyHome", "Story/Village", "Story/Town", "Story/Capital"};
    // The range check guards the array, so kStages needs an entry for each stage up to
    // kLastStoryStage. A number outside the range keeps the picture set by the builder.
    if (gf::Image* image = buildingImage.Get(); image && number >= 0 && number <= kLastStoryStage)
        image->SetSprite(kStages[number]);
}

void TownUpgradepopup::Start() {
    Popup::Start();
    // With stage 0 saved, popup 1 shows the offer. Once stage 1 is saved, the same popup shows the
    // way to the town, as does a popup whose number lies further ahead than the next stage.
    const bool offer = buttonNumber == Prefs().GetInt(map_keys::kStoryStage, 0) + 1;
    if (gf::GameObject* u = upgradeTown.Get()) u->SetActive(offer);
    if (gf::GameObject* t = toTown.Get()) t->SetActive(!offer);
}

void TownUpgradepopup::OnTownUpgrade() {
    const int stage = Prefs().GetInt(map_keys::kStoryStage, 0);
    const int coins = CoinsSystem::Coins();
    // A town already bought has nothing to sell: no coin shop for it either.
    if (buttonNumber <= stage) return;
    // Stages are bought strictly in order: with stage 1 saved, only popup 2 can buy. A popup
    // further ahead does nothing here even when the coins suffice.
    if (stage + 1 <= kLastStoryStage && buttonNumber == stage + 1 && coins >= upgradePrice) {
        GlintfallManager* manager = GlintfallManager::instance.Get();
        // The coin system does the spending when there is one. Otherwise the balance is written
        // directly: 700 coins at a price of 500 leave 200.
        if (manager && manager->coinsSystem)
            manager->coinsSystem->SpendCoins(upgradePrice);
        else
            Prefs().SetInt(CoinsSystem::kCoinsKey, coins - upgradePrice);
        // Saving the stage also stops a second purchase, since a repeated tap then meets
        // buttonNumber <= stage and returns above.
        Prefs().SetInt(map_keys::kStoryStage, stage + 1);
        if (gf::GameObject* b = button.Get())
            if (AnimatedButton* animated = b->GetComponent<AnimatedButton>()) animated->interactable = false;
        if (nextOrderNumber > 0) OrderManager::Instance().StartNextOrderTimer(nextOrderNumber);
        // This flag ends the tutorial hint: from now on a tap without enough coins opens the coin
        // shop.
        Prefs().SetInt(map_keys::kTownUpgradeTutorial, 1);
        if (gf::GameObject* u = upgradeTown.Get()) u->SetActive(false);
        if (gf::GameObject* t = toTown.Get()) t->SetActive(true);
        TellStory(stage + 1);
    } else if (coins < upgradePrice) {
        // The test is whether the key exists, not what it holds. Until it has been written, a
        // player short of coins gets the dialogue instead of the shop.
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
    // The scene is needed to open the dialog, and the range check keeps the index inside kStages.
    if (!scene || stage < 0 || stage > kLastStoryStage) return;
    // One name serves as translation key and picture name: stage 1 gives the title key "Village",
    // the picture "Story/Village" and the text "storyTextKey1".
    const std::string name = kStages[stage];
    std::string title = name;
    // Without a localization manager the untranslated name becomes the title.
    if (LocalizationManager* words = LocalizationManager::Existing()) title = words->GetTranslation(name);
    // The values are captured by copy, so the callback does not depend on this function's locals
    // still existing when it runs.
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
    // A scene that is not registered ends in a warning, and the popup stays as it is.
    if (!gf::TheWorld().HasScene(transition->scene)) {
        gf::Log::Warning("The town scene \"" + transition->scene + "\" is not in this build");
        return;
    }
    transition->PerformTransition();
}

}  // namespace glintfall
