/*
 * On each LateUpdate, resizes and recentres the sprite on the main camera's view, so it follows
 * changes of zoom and position.
 */
#include "game/scenes/board_backdrop.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace glintfall {

void BoardBackdrop::LateUpdate() {
    gf::Camera* camera = gf::Camera::Main();
    auto* sprite = gameObject().GetComponent<gf::SpriteRenderer>();
    if (camera == nullptr || sprite == nullptr) {
        return;
    }
    const gf::Rect view = camera->WorldViewRect();
    // Cover: the picture grows until both sides reach the view's edges.
    const float width = std::max(view.w, view.h * pictureAspect);
    // A view of 10 by 10 with an aspect of 0.5 gives width 10 and height 20.
    const float height = width / pictureAspect;
    sprite->drawSize = {width, height};
    transform().SetPosition(view.Center());
}

}  // namespace glintfall
