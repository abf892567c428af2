#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "core/rules/piece_info.h"

namespace gf {
class SpriteRenderer;
}

namespace glintfall {

// Base of every piece on the board. Pieces are pooled: each time one is enabled or disabled it
// loses whatever earlier animations left on it (fade, scale, rotation, running tweens), so a copy
// taken from a pool looks new.
class TileEntity : public gf::Component {
public:
    gf::Event<> onSpawn;
    gf::Event<> onExplode;
    // Set on the collectable template; such a block scores 100.
    bool isCollect = false;
    // The glow behind the piece while it is hinted (tappable pieces only). Weak: a child goes first
    // when the piece is torn down.
    gf::WeakRef<gf::SpriteRenderer> glow;
    // The fall or refill move under way, so a piece that falls again starts from where it is.
    gf::TweenHandle moveTween;

    virtual void Spawn();
    virtual void Explode();

    // What the rules see in the cell this piece stands in.
    virtual PieceInfo Info() const = 0;

    gf::SpriteRenderer* Sprite() const;
    // Fires an animator trigger on this piece when it has an animator that knows it.
    void SetTrigger(std::string_view trigger);
    bool HasAnimator() const;

    std::string TypeName() const override { return "TileEntity"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetLook();
};

}  // namespace glintfall
