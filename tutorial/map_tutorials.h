#pragma once

namespace glintfall {

class ILevelMap;
class TutorialBase;

// The level map's tutorial overlays: the first order on a first visit, the order's star wall once
// the first level's steps are done, and the perfect-reward hint beside every order button.
void AttachMapTutorials(ILevelMap& map);

}  // namespace glintfall
