#pragma once

#include <string>

#include "core/singleton.h"

namespace glintfall {

// Counts scene changes to the forge and to the map; every third one of each shows an interstitial.
// Lives across scene changes, so the count does too (it is not saved).
class TransitionsCounter : public Singleton<TransitionsCounter> {
public:
    TransitionsCounter() { dontDestroy = true; }

    int village = 0;
    int map = 0;

    void Village();
    void Map();
    // Called with the destination of every change a SceneTransition starts.
    void OnTransition(const std::string& scene);

    static constexpr int kEvery = 3;

protected:
    void Awake() override;
};

}  // namespace glintfall
