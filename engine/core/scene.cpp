/*
 * Defines the scene's destructor where GameObject is complete, so the owned roots can be deleted.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace gf {

Scene::~Scene() = default;

}  // namespace gf
