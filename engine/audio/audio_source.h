#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace gf {

// Plays a clip from a scene object. Sources overlap freely: each sound has its own mixer channel.
// A source marked as music plays its clip on the single music stream instead. Deactivating or
// destroying the object stops what it plays.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool IsMusic() const { return m_music; }
    void SetMusic(bool music) { m_music = music; }

    // Starts the clip from its beginning, cutting what this source was playing (one-shots aside).
    // With no clip nothing happens.
    void Play();
    // An extra overlapping sound that does not replace the clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

    std::string TypeName() const override { return "AudioSource"; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return m_mute ? 0.0f : m_volume; }
    void Forget();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    bool m_mute = false;
    float m_volume = 1.0f;
    bool m_playOnAwake = false;
    bool m_music = false;
    int m_channel = -1;
    std::vector<std::pair<int, float>> m_oneShots;  // channel, volume scale
};

}  // namespace gf
