/*
 * Routes a scene object's sounds either to mixer channels or to the shared music stream, depending
 * on m_music. Calls carry InstanceId(), so a channel or track that has passed to another source is
 * left alone. The main clip has one remembered channel, while one-shots are listed with their
 * scales so that later volume changes can reach them. Disabling and destroying both end in Stop().
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace gf {

void AudioSource::Play() {
    if (!m_clip || !IsActiveAndEnabled()) return;
    Audio* audio = Audio::Current();
    if (!audio) return;
    if (m_music) {
        if (audio->PlayMusic(m_clip, m_loop, InstanceId())) audio->SetMusicMuted(m_mute);
        return;
    }
    audio->StopChannel(m_channel, InstanceId());
    m_channel = audio->PlayEffect(m_clip, m_loop, EffectiveVolume(), InstanceId());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    Audio* audio = Audio::Current();
    if (!audio) return;
    // Finished one-shots are dropped before each new one, so the list does not grow with every
    // sound ever played.
    std::erase_if(m_oneShots, [&](const auto& shot) { return !audio->IsChannelPlaying(shot.first, InstanceId()); });
    const int channel = audio->PlayEffect(clip, false, EffectiveVolume() * volumeScale, InstanceId());
    if (channel >= 0) m_oneShots.emplace_back(channel, volumeScale);
}

void AudioSource::Stop() {
    Audio* audio = Engine::Instance() ? Engine::Instance()->Service<Audio>() : nullptr;
    if (audio) {
        // Another source may have replaced the track since, and its music must keep playing.
        if (m_music && audio->MusicOwner() == InstanceId()) audio->StopMusic();
        audio->StopChannel(m_channel, InstanceId());
        for (const auto& shot : m_oneShots) audio->StopChannel(shot.first, InstanceId());
    }
    // Mixer channels are reused, so the stored numbers mean nothing once the sounds are stopped.
    Forget();
}

void AudioSource::Forget() {
    m_channel = -1;
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    Audio* audio = Engine::Instance() ? Engine::Instance()->Service<Audio>() : nullptr;
    if (!audio) return false;
    if (m_music) return audio->MusicOwner() == InstanceId() && audio->IsMusicPlaying();
    if (audio->IsChannelPlaying(m_channel, InstanceId())) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const auto& shot) { return audio->IsChannelPlaying(shot.first, InstanceId()); });
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    // Setting the same volume again pushes the new mute state to whatever is playing.
    SetVolume(m_volume);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    Audio* audio = Engine::Instance() ? Engine::Instance()->Service<Audio>() : nullptr;
    if (!audio) return;
    if (m_music) {
        if (audio->MusicOwner() == InstanceId()) {
            audio->SetMusicMuted(m_mute);
            audio->SetMusicVolume(m_volume);
        }
        return;
    }
    audio->SetChannelVolume(m_channel, InstanceId(), EffectiveVolume());
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.5 plays at 0.25, and muting gives
    // 0.
    for (const auto& [channel, scale] : m_oneShots) audio->SetChannelVolume(channel, InstanceId(), EffectiveVolume() * scale);
}

void AudioSource::Start() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace gf
