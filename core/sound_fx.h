#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

// One pooled effect player: plays a clip, then goes back to its pool after the clip's length and a
// tenth of a second (which also cuts a looping clip off).
class SoundFx : public gf::Component {
public:
    gf::WeakRef<gf::AudioSource> audioSource;

    void Play(const std::shared_ptr<gf::AudioClip>& clip, bool loop = false);

    static constexpr float kReturnMargin = 0.1f;

protected:
    void Awake() override;

private:
    void ReturnToPool();
    gf::RoutineHandle m_return;
};

}  // namespace glintfall
