#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/scenes/level_popup_interfaces.h"

namespace glintfall {

class GameScene;
class NoMovesOrTimePopup;
class WinPopup;

// Said once before the first advertisement of each kind: what the player is about to watch and
// why. Its action button goes on to the advertisement the asking popup wanted.
class AdsWarningPopup : public Popup, public IAdsWarningPopup {
public:
    gf::WeakRef<WinPopup> winParent;
    gf::WeakRef<NoMovesOrTimePopup> rebirthParent;
    WarnType warnType = WarnType::Win;
    gf::WeakRef<gf::Text> warnText;
    gf::WeakRef<gf::Text> warnTitle;
    gf::WeakRef<GameScene> gameScene;

    void ListReferences(References& refs) const override {
        refs("warnText", warnText);
        refs("warnTitle", warnTitle);
    }

    void SetScene(GameScene& scene, WarnType warn);
    void SetParent(WinPopup* wp, NoMovesOrTimePopup* noMoves);
    void ClearAll();
    void InitAction();
    void OnCloseButtonPressed() { Close(); }

    void SetWarning(GameScene& scene, WarnType type, gf::GameObject* caller) override;
    // The popup as its resource "Popups/AdsWarningPOpup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/AdsWarningPOpup";
};

}  // namespace glintfall
