#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

// The one music player, on an object named "BackgroundMusic" that survives scene changes. It plays
// its clip when it starts, muted while "music_enabled" is not 1.
class BackgroundMusic : public gf::Component {
public:
    inline static gf::WeakRef<BackgroundMusic> instance;
    gf::WeakRef<gf::AudioSource> audioSource;

    static constexpr const char* kObjectName = "BackgroundMusic";

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace glintfall
