#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"

namespace glintfall {

// Invites the player to rate the game on its store page. Either answer ends the invitations;
// closing the popup does not.
class RatingRequestPopup : public Popup {
public:
    void Yes();
    void No();
    // The popup as its resource "Popups/RatingRequestPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/RatingRequestPopup";
};

}  // namespace glintfall
