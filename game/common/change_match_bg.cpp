/*
 * Swaps the board's background for the picture whose position in spritesBG equals the machine
 * type's number; without a renderer or such a picture it logs an error and leaves the background
 * alone.
 */
#include "game/common/change_match_bg.h"

#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"

namespace glintfall {

void ChangeMatchBG::ChangeSprite(MachineTypes type) {
    const auto index = static_cast<std::size_t>(type);
    if (mainImage == nullptr || index >= spritesBG.size()) {
        gf::Log::Error("ChangeMatchBG: no background picture for " + std::string(ToString(type)));
        return;
    }
    mainImage->SetSprite(spritesBG[index]);
}

}  // namespace glintfall
