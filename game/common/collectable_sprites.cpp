/*
 * Gives a collectable piece the picture at a given index, which GamePools passes as the number of
 * the level's collectable type. An unusable list or index is logged and the piece keeps its
 * current picture.
 */
#include "game/common/collectable_sprites.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"

namespace glintfall {

void CollectableSprites::SetSprite(int index) {
    if (sprites.empty() || sprites.front().Empty()) {
        gf::Log::Error("Collectable sprites error,check sprites array");
        return;
    }
    // A type number beyond the pictures would read past the array.
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        gf::Log::Error("Collectable sprites: no picture for collectable type " + std::to_string(index));
        return;
    }
    // An object without a renderer is passed over silently.
    if (auto* renderer = gameObject().GetComponent<gf::SpriteRenderer>()) {
        renderer->SetSprite(sprites[static_cast<std::size_t>(index)]);
    }
}

}  // namespace glintfall
