/*
 * Gives pieces their shared behaviour: spawn and explode events, triggers passed on to the
 * animator, and one reset that runs on enabling and on disabling alike.
 */
#include "game/common/tile_entity.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/common/piece_animation.h"

namespace glintfall {

void TileEntity::Spawn() { onSpawn.Invoke(); }

void TileEntity::Explode() { onExplode.Invoke(); }

gf::SpriteRenderer* TileEntity::Sprite() const { return gameObject().GetComponent<gf::SpriteRenderer>(); }

void TileEntity::SetTrigger(std::string_view trigger) { FireTrigger(gameObject(), trigger); }

bool TileEntity::HasAnimator() const { return glintfall::HasAnimator(gameObject()); }

void TileEntity::OnEnable() { ResetLook(); }

void TileEntity::OnDisable() { ResetLook(); }

void TileEntity::ResetLook() {
    // A fall or a pulse still running on a copy that went back to its pool would move it later.
    if (gf::TweenManager* tweens = gf::TweenManager::Current()) {
        tweens->KillByTarget(&gameObject());
    }
    // Tweens and animator are stopped before the values below are written, so that neither can
    // overwrite them afterwards.
    ResetAnimator(gameObject());
    if (gf::SpriteRenderer* sprite = Sprite()) {
        sprite->color.a = 1.0f;
    }
    // Null for pieces that cannot be tapped, which are built without a glow.
    if (gf::SpriteRenderer* halo = glow.Get()) {
        halo->color.a = 0.0f;
    }
    gameObject().transform().SetLocalScale(1.0f);
    gameObject().transform().SetLocalRotation(0.0f);
}

}  // namespace glintfall
