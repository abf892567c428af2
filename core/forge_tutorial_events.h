#pragma once

#include "engine/core/event.h"

namespace glintfall {

// Moments of the forge that its one-time tutorial dialogs follow, raised by the forge.
struct ForgeTutorialEvents {
    // A scene control started the machine part of the tutorial.
    inline static gf::Event<> machineStarted;
    // The journeyman popup is open and filled in.
    inline static gf::Event<> journeymanPopupReady;
    // The journeyman information popup is open and filled in.
    inline static gf::Event<> journeymanInfoPopupReady;
};

}  // namespace glintfall
