/*
 * Plays effects on SDL_mixer channels and one music track, opening the device when it is first
 * needed. The channel list mirrors the mixer's channels by index, holding the owner, volume and
 * clip of the sound last started on each. Two separate flags hold the device paused: one for a
 * game in the background, set by OnPause, and one for silence, set by OnEndFrame. Wake lifts only
 * the second, so a sound started in the background stays held until the game resumes.
 */
#include "engine/audio/audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace gf {
namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 512;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside are clamped first.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

Audio* Audio::Current() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    if (auto* audio = engine->Service<Audio>()) return audio;
    Audio& audio = engine->GetOrAdd<Audio>();
    audio.Init();
    return &audio;
}

Audio::~Audio() { OnQuit(); }

bool Audio::Init(bool headless) {
    // Loading and playing call this each time, so an open device must return at once; headless
    // matters only to the call that opens it.
    if (m_device) return true;
    std::string error;
    m_device = AudioDevice::Open(headless, &error);
    if (!m_device) {
        if (!m_initFailed) Log::Error("Audio: cannot open any device: " + error);
        // Silences repeats of the log line only; a later call still tries to open the device.
        m_initFailed = true;
        return false;
    }
    m_channels.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), Channel{});
    ApplyMusicVolume();
    return true;
}

const std::string& Audio::DriverName() const {
    static const std::string none;
    return m_device ? m_device->Driver() : none;
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
    if (!Init()) {
        Log::Error("Audio: cannot load \"" + std::string(path) + "\": no audio device");
        return nullptr;
    }
    std::string error;
    auto clip = AudioClip::Load(path, m_device, &error);
    if (!clip) Log::Error("Audio: cannot load \"" + std::string(path) + "\": " + error);
    return clip;
}

bool Audio::Grow() {
    const int now = static_cast<int>(m_channels.size());
    if (now >= kMaxChannels) return false;
    // Doubles from 16 up to 512. At the limit the check above gives false, which ends the retry
    // loop in PlayEffect.
    const int wanted = std::min(kMaxChannels, std::max(now * 2, kInitialChannels));
    const int got = Mix_AllocateChannels(wanted);
    m_channels.resize(static_cast<size_t>(got));
    return got > now;
}

void Audio::Wake() {
    if (!m_resting || !m_device) return;
    m_resting = false;
    if (!m_background) m_device->SetPaused(false);
}

void Audio::OnEndFrame() {
    if (!m_device || m_background) return;
    // Music that is muted or at volume 0 counts as silence even though the mixer still has it
    // playing.
    const bool silent = Mix_Playing(-1) == 0 && !IsMusicAudible();
    // Touches the device only when the state changes, not every frame.
    if (silent == m_resting) return;
    m_resting = silent;
    m_device->SetPaused(silent);
}

int Audio::PlayEffect(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, uint64_t owner) {
    if (!clip || !clip->Chunk() || !Init()) return -1;
    Wake();
    int channel = Mix_PlayChannel(-1, clip->Chunk(), loop ? -1 : 0);
    while (channel < 0 && Grow()) channel = Mix_PlayChannel(-1, clip->Chunk(), loop ? -1 : 0);
    if (channel < 0) {
        Log::Warning("Audio: no free channel for \"" + clip->Path() + "\"");
        return -1;
    }
    if (static_cast<size_t>(channel) >= m_channels.size()) m_channels.resize(static_cast<size_t>(channel) + 1);
    // Overwriting the entry releases the clip of the finished sound that last used this channel;
    // until then it stays referenced.
    m_channels[static_cast<size_t>(channel)] = Channel{owner, volume, clip};
    ApplyVolume(channel);
    return channel;
}

// Mixer channels are reused, so a source may still hold the number of a channel that now plays
// another's sound. The owner test makes its late calls do nothing.
bool Audio::Owns(int channel, uint64_t owner) const {
    return channel >= 0 && static_cast<size_t>(channel) < m_channels.size() &&
           m_channels[static_cast<size_t>(channel)].owner == owner;
}

void Audio::StopChannel(int channel, uint64_t owner) {
    if (!m_device || !Owns(channel, owner)) return;
    // Halted before the entry is cleared, because clearing may free the samples being played.
    Mix_HaltChannel(channel);
    m_channels[static_cast<size_t>(channel)] = Channel{};
}

bool Audio::IsChannelPlaying(int channel, uint64_t owner) const {
    return m_device && Owns(channel, owner) && Mix_Playing(channel) != 0;
}

void Audio::SetChannelVolume(int channel, uint64_t owner, float volume) {
    if (!m_device || !Owns(channel, owner)) return;
    m_channels[static_cast<size_t>(channel)].volume = volume;
    ApplyVolume(channel);
}

void Audio::ApplyVolume(int channel) {
    // The stored volume is left alone while muted, so unmuting brings back each channel's own
    // level.
    const float volume = m_effectsMuted ? 0.0f : m_channels[static_cast<size_t>(channel)].volume;
    Mix_Volume(channel, MixVolume(volume));
}

void Audio::StopAllEffects() {
    if (!m_device) return;
    Mix_HaltChannel(-1);
    std::fill(m_channels.begin(), m_channels.end(), Channel{});
}

int Audio::PlayingEffectCount() const { return m_device ? Mix_Playing(-1) : 0; }

void Audio::SetEffectsMuted(bool muted) {
    m_effectsMuted = muted;
    if (!m_device) return;
    for (int i = 0; i < ChannelCount(); ++i) ApplyVolume(i);
}

bool Audio::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop, uint64_t owner) {
    if (!clip || !Init()) return false;
    Mix_Music* music = clip->Music();
    if (!music) return false;
    Wake();
    Mix_HaltMusic();
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::Error("Audio: cannot play music \"" + clip->Path() + "\": " + Mix_GetError());
        // The old track is already halted by now, so its clip and owner are dropped as well.
        m_music.reset();
        m_musicOwner = 0;
        return false;
    }
    // The old track's stream is freed only after the new one has taken over.
    m_music = std::move(clip);
    m_musicOwner = owner;
    ApplyMusicVolume();
    return true;
}

bool Audio::PlayMusic(std::string_view path, bool loop) {
    auto clip = LoadClip(path);
    return clip && PlayMusic(std::move(clip), loop);
}

void Audio::StopMusic() {
    if (m_device) Mix_HaltMusic();
    m_music.reset();
    m_musicOwner = 0;
}

void Audio::SetMusicMuted(bool muted) {
    m_musicMuted = muted;
    ApplyMusicVolume();
}

void Audio::SetMusicVolume(float volume) {
    m_musicVolume = volume;
    ApplyMusicVolume();
}

void Audio::ApplyMusicVolume() {
    // Unmuting or raising the volume can make a resting track audible with no new play call, so
    // the device is woken here.
    if (IsMusicAudible()) Wake();
    if (m_device) Mix_VolumeMusic(MixVolume(m_musicMuted ? 0.0f : m_musicVolume));
}

bool Audio::IsMusicPlaying() const { return m_device && m_music && Mix_PlayingMusic() != 0; }

void Audio::OnPause(bool paused) {
    if (!m_device) return;
    // Music keeps its place: paused, not stopped, so it resumes where it was.
    m_background = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
        m_device->SetPaused(true);
    } else {
        // Cleared whether or not anything sounds; OnEndFrame puts the device back to rest if it is
        // silent.
        m_resting = false;
        m_device->SetPaused(false);
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void Audio::OnQuit() {
    if (!m_device) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Playback is halted first, then the clips go, then the device they were playing on.
    m_channels.clear();
    m_music.reset();
    m_device.reset();
}

}  // namespace gf
