#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"

namespace glintfall {

// The short notice before leftover moves turn into boosters; it closes itself.
class BoosterAwardPopup : public Popup {
public:
    // The popup as its resource "Popups/BoosterAwardPopup" builds it.
    static gf::Prefab Template();
    static constexpr const char* kPath = "Popups/BoosterAwardPopup";
    static constexpr float kShowTime = 1.5f;

protected:
    void Start() override;
};

}  // namespace glintfall
