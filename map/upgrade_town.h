#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace glintfall {

class StartOrderButton;

// A town upgrade on the map: unlocked once the order before it meets its star wall, it opens the
// upgrade popup that buys the next story stage and starts the next order's wait.
class UpgradeTown : public gf::Component {
public:
    gf::Sprite activeButtonSprite;
    gf::WeakRef<gf::Image> buttonImage;
    gf::WeakRef<gf::GameObject> hand;
    int buttonNumber = 0;
    int upgradePrice = 0;
    gf::WeakRef<StartOrderButton> nextOrder;
    bool isLocked = true;
    std::string townupgrHandButton = "townupgrHandButton";
    gf::Color openColor = gf::Color::White();
    gf::Color closedColor = gf::Color::White();
    gf::WeakRef<gf::GameObject> smoke;

    void OnUpgradeTown();
    void UnlockButton();
    void LockButton();
    void CheckButton();
    int GetUpgradeTownButtonNumber() const { return buttonNumber; }

    static constexpr const char* kPopupPath = "Popups/TownUpgradePopup";

protected:
    void Start() override;

private:
    bool m_handShown = false;  // the hint stays for the whole visit on which it first showed
};

}  // namespace glintfall
