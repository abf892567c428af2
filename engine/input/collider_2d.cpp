/*
 * Reads the tag from the owning object on each call.
 */
#include "engine/input/collider_2d.h"

#include "engine/core/game_object.h"

namespace gf {

const std::string& Collider2D::tag() const { return gameObject().Tag(); }

}  // namespace gf
