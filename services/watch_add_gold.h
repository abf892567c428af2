#pragma once

#include "engine/core/component.h"

namespace glintfall {

// A button's action: plays the coin shop's paying ad, which adds the bonus when watched.
class WatchAddGold : public gf::Component {
public:
    void WatchAndGet();
};

}  // namespace glintfall
