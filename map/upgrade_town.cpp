/*
 * Shows a town upgrade on the map as locked or unlocked and opens its popup. The lock state lives
 * in the preferences: UnlockButton and LockButton change the key, then CheckButton reads it and
 * brings colour, smoke, hand and tappability in line. CheckButton runs again when the popup
 * closes.
 */
#include "map/upgrade_town.h"

#include "core/animated_button.h"
#include "core/prefs.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "map/level_scene.h"
#include "map/map_keys.h"
#include "map/order_manager.h"
#include "map/start_order_button.h"
#include "map/town_upgrade_popup.h"

namespace glintfall {

// Both colours must be set before CheckButton, which applies one of them. The closed colour is the
// image's own at alpha 0.6.
void UpgradeTown::Start() {
    if (gf::GameObject* h = hand.Get()) h->SetActive(false);
    if (gf::Image* image = buttonImage.Get()) {
        image->SetSprite(activeButtonSprite);
        closedColor = image->color;
        closedColor.a = 0.6f;
    }
    openColor = gf::Color::White();
    CheckButton();
}

void UpgradeTown::CheckButton() {
    AnimatedButton* button = gameObject().GetComponent<AnimatedButton>();
    gf::Image* image = buttonImage.Get();
    if (Prefs().HasKey(map_keys::With(map_keys::kUpgradeTown, buttonNumber))) {
        isLocked = false;
        if (image) image->color = openColor;
        if (button) button->interactable = true;
        if (gf::GameObject* s = smoke.Get()) {
            s->SetActive(true);
            if (gf::ParticleSystem* particles = s->GetComponent<gf::ParticleSystem>()) particles->Play();
        }
        const std::string handKey = townupgrHandButton + std::to_string(buttonNumber);
        // Test before the write below: the first unlocked check finds no key and turns the hand
        // on. Later checks find the key, but m_handShown keeps the hand visible until this
        // component is gone; a new one starts with false and hides it.
        if (!Prefs().HasKey(handKey)) m_handShown = true;
        if (gf::GameObject* h = hand.Get()) h->SetActive(m_handShown);
        Prefs().SetInt(handKey, 1);
    } else {
        if (gf::GameObject* h = hand.Get()) h->SetActive(false);
        if (gf::GameObject* s = smoke.Get()) s->SetActive(false);
        if (image) image->color = closedColor;
        isLocked = true;
        if (button) button->interactable = false;
    }
}

void UpgradeTown::UnlockButton() {
    // CheckButton asks only whether the key exists, so the number stored in it carries no meaning
    // there.
    Prefs().SetInt(map_keys::With(map_keys::kUpgradeTown, buttonNumber), buttonNumber);
    CheckButton();
}

void UpgradeTown::LockButton() {
    Prefs().DeleteKey(map_keys::With(map_keys::kUpgradeTown, buttonNumber));
    CheckButton();
}

void UpgradeTown::OnUpgradeTown() {
    // Without a next order this is 0, which makes the popup start no wait.
    const int next = nextOrder ? nextOrder->orderNumber : 0;
    LevelScene* scene = OrderManager::Instance().LevelSceneScript();
    if (!scene) return;
    gf::WeakRef<UpgradeTown> self(this);
    const int number = buttonNumber, price = upgradePrice;
    // The numbers are copied and the town is held weakly, so the popup still gets its data if this
    // component has been destroyed; only the close listener is then left out.
    scene->OpenPopup<TownUpgradepopup>(kPopupPath, [self, number, price, next](TownUpgradepopup& popup) {
        popup.SetTownUpgradeData(number, price, next);
        UpgradeTown* town = self.Get();
        if (!town) return;
        popup.onClose.AddListener(town, [self] {
            UpgradeTown* t = self.Get();
            if (!t) return;
            t->CheckButton();
            if (LevelScene* s = OrderManager::Instance().LevelSceneScript()) s->ShowBaseButton();
        });
    });
}

}  // namespace glintfall
