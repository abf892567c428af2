#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace glintfall {

// A burst of small pictures that fly out from the object's centre and fade: the popups' coin and
// heart sparkles, drawn on the interface canvas above the popup.
class UiParticles : public gf::Component {
public:
    std::string picture = "UI/Star";
    int count = 10;
    float radius = 150.0f;     // how far the pieces fly, canvas units
    float size = 34.0f;        // of a piece
    float duration = 0.7f;
    gf::Color tint = gf::Color::White();

    void Play();
    // Pieces of bursts still flying.
    size_t LivePieces() const;

    std::string TypeName() const override { return "UiParticles"; }

};

}  // namespace glintfall
