#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace gf {

// Sound effects on mixer channels and one music stream. Each effect gets a channel of its own; when
// every channel is busy more are made. Channels are tagged with the source that started them, so
// a source only ever stops or changes its own sounds.
class Audio final : public EngineService {
public:
    static constexpr FrameOrder kFrameOrder = FrameOrder::Audio;

    // The current engine's audio, installed and opened on first use; nullptr when no engine runs.
    static Audio* Current();

    ~Audio() override;

    // Opens the device; without a sound card the dummy driver plays in silence (said once in the
    // log). `headless` goes to the dummy driver directly. Safe to call again.
    bool Init(bool headless = false);
    bool IsOpen() const { return m_device != nullptr; }
    const std::string& DriverName() const;

    // Null and a log line naming the path when it is missing or cannot be decoded.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);

    // Effects. `owner` tags the channel; the returned channel is -1 when nothing could play.
    int PlayEffect(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, uint64_t owner);
    void StopChannel(int channel, uint64_t owner);
    bool IsChannelPlaying(int channel, uint64_t owner) const;
    void SetChannelVolume(int channel, uint64_t owner, float volume);
    void StopAllEffects();
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    int PlayingEffectCount() const;
    // Muted effects still play (and take their time), at volume 0.
    void SetEffectsMuted(bool muted);
    bool EffectsMuted() const { return m_effectsMuted; }

    // Music: one track at a time, replacing what plays. `owner` lets a source tell it is the one
    // that started the track.
    bool PlayMusic(std::shared_ptr<AudioClip> clip, bool loop = true, uint64_t owner = 0);
    bool PlayMusic(std::string_view path, bool loop = true);
    void StopMusic();
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return m_musicMuted; }
    void SetMusicVolume(float volume);
    const std::shared_ptr<AudioClip>& CurrentMusic() const { return m_music; }
    uint64_t MusicOwner() const { return m_musicOwner; }
    bool IsMusicPlaying() const;
    // A track plays and can be heard: neither muted nor at volume 0.
    bool IsMusicAudible() const { return IsMusicPlaying() && !m_musicMuted && m_musicVolume > 0.0f; }

    void OnPause(bool paused) override;
    // With no effect playing and no music to hear, the device's thread is held asleep (it would wake
    // for every buffer to write silence) until something is played again.
    void OnEndFrame() override;
    void OnQuit() override;
    bool Resting() const { return m_resting; }

private:
    struct Channel {
        uint64_t owner = 0;
        float volume = 1.0f;
        std::shared_ptr<AudioClip> clip;  // keeps the samples alive while they play
    };
    bool Owns(int channel, uint64_t owner) const;
    void ApplyVolume(int channel);
    void ApplyMusicVolume();
    bool Grow();
    void Wake();

    std::shared_ptr<AudioDevice> m_device;
    bool m_background = false;  // the game is paused: the device is held for that
    bool m_resting = false;     // held because nothing sounds
    std::vector<Channel> m_channels;
    std::shared_ptr<AudioClip> m_music;
    uint64_t m_musicOwner = 0;
    float m_musicVolume = 1.0f;
    bool m_effectsMuted = false;
    bool m_musicMuted = false;
    bool m_initFailed = false;
};

}  // namespace gf
