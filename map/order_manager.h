#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace glintfall {

class LevelScene;
class StartOrderButton;
class UpgradeTown;

// Finds the map's order and town buttons and lets others reach a button by its number.
class OrderManager : public Singleton<OrderManager> {
public:
    std::vector<gf::Sprite> orderButtonSprites;  // by OrderType
    gf::WeakRef<LevelScene> m_LevelScene;
    gf::WeakRef<gf::GameObject> buttons;
    std::vector<gf::WeakRef<StartOrderButton>> orderButtons;
    std::vector<gf::WeakRef<UpgradeTown>> upgradeTownButtons;
    float sum = 0.0f;
    int counter = 0;
    // An order popup was asked for and is not on the stack yet: popups open over the coming frames.
    bool orderPopupPending = false;

    LevelScene* LevelSceneScript() const { return m_LevelScene.Get(); }

    void StartNextOrderTimer(int number);
    void CheckAllButtons();
    void OrderResetStars(int number);
    void ChekTownUpgradeButtons(int number);
    StartOrderButton* FindOrder(int number) const;

    void AddValue(int value);
    float Calculate(bool clear = false);
    void ClearAllValues();
    template <class T>
    static bool IsArrayNullOrEmpty(const std::vector<T>& list, const std::string& name) {
        if (!list.empty()) return false;
        LogEmpty(name);
        return true;
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    static void LogEmpty(const std::string& name);
};

}  // namespace glintfall
