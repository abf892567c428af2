#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"

namespace glintfall {

// A turning gear over a small panel while something slow runs; no behaviour of its own.
class LoadingPopup : public Popup {
public:
    // The popup as its resource "Popups/LoadingPopup" builds it.
    static gf::Prefab Template();
};

}  // namespace glintfall
