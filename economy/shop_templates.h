#pragma once

#include "engine/core/prefab.h"

namespace gf {
class GameObject;
class PrefabRegistry;
}  // namespace gf

namespace glintfall {

class RewardedAdButton;

// "Popups/BuyCoinsPopup" with its row template, and the local store's "Popups/StoreConfirmPopup".
gf::Prefab BuyCoinsPopupTemplate();
gf::Prefab IapRowTemplate();
gf::Prefab StoreConfirmPopupTemplate();
void RegisterShopPopupTemplates(gf::PrefabRegistry& registry);

// The map's video button, on the left edge of `canvas`.
RewardedAdButton& BuildRewardedAdButton(gf::GameObject& canvas);
// The button inside `holder` (a slot a screen keeps for it); `caption` adds "Free coins" below.
RewardedAdButton& BuildRewardedAdButtonInto(gf::GameObject& holder, bool caption);

}  // namespace glintfall
