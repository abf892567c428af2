#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class RouletteItem;

// An information panel for one prize of the wheel: its picture, its amount and its chance.
class RouleteChance : public gf::Component {
public:
    std::string chance = "chance";
    gf::WeakRef<gf::Text> itemChance;
    gf::WeakRef<gf::Text> amountText;
    gf::WeakRef<gf::Image> itemImage;
    gf::WeakRef<RouletteItem> item;

protected:
    void OnEnable() override;
};

}  // namespace glintfall
