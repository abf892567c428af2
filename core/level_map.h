#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace glintfall {

class IOrderButton;

// The level map ("LevelScene") as the parts that dress it from outside see it: the tutorials put
// their overlays on it without building from the map's own folder.
class ILevelMap {
public:
    virtual ~ILevelMap() = default;
    // The map's scroll view; the overlays switch its vertical scrolling.
    virtual gf::ScrollRect* MapScroll() const = 0;
    // Shows or hides the map's decoration animations.
    virtual void ShowObjs(bool show) = 0;
    // The object of the order button `orderNumber`, or nothing.
    virtual gf::GameObject* OrderButtonObject(int orderNumber) const = 0;
    // Every order button, in map order.
    virtual std::vector<IOrderButton*> OrderButtons() const = 0;

    static constexpr const char* kSceneName = "LevelScene";
};

// An order button of the map, as its tutorial hint asks it.
class IOrderButton {
public:
    virtual ~IOrderButton() = default;
    virtual int GetOrderNumber() const = 0;
    // Every level of the order has three order stars.
    virtual bool IsThreeStarsReward() const = 0;
};

}  // namespace glintfall
