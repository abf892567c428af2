#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

class BackgroundMusic;
class ObjectPool;

using SoundClip = std::shared_ptr<gf::AudioClip>;

// Named sound effects, each on a pooled player of its own, played only while "sound_enabled" is
// exactly 1; and the switches for effects and music. Lives on a persistent object that also carries
// the pool of players.
class SoundManager : public gf::Component {
public:
    inline static gf::WeakRef<SoundManager> instance;

    std::vector<SoundClip> sounds;  // registered under their clip names when the manager starts
    // Clips registered by resource path and decoded on first use ("Music/Board" under "Board"):
    // decoding a music track takes about a tenth of a second, too long to do for all at start-up.
    std::vector<std::string> deferredSounds;
    gf::WeakRef<ObjectPool> soundPool;
    std::map<std::string, SoundClip> nameToSound;
    gf::WeakRef<BackgroundMusic> bgMusic;

    void PlaySound(const std::string& soundName, bool loop = false);
    void PlaySound(const SoundClip& clip, bool loop = false);
    void AddSounds(const std::vector<SoundClip>& clips);
    void RemoveSounds(const std::vector<SoundClip>& clips);

    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void ToggleSound();
    void ToggleMusic();
    void SetAndPlayBgMusic(const std::string& soundName);

    static constexpr const char* kSoundKey = "sound_enabled";
    static constexpr const char* kMusicKey = "music_enabled";

protected:
    void Awake() override;
    void Start() override;

private:
    void MuteMusic(bool muted);
    // The game-wide effects are registered once, when the manager starts or on first use if a
    // scene asks for a sound before that.
    void RegisterGameSounds();
    // The registered clip of that name, decoding a deferred one now; null when there is none.
    SoundClip Find(const std::string& soundName);
    bool m_registered = false;
    std::map<std::string, std::string> m_deferred;  // name -> resource path
};

// Plays a named effect through the sound manager; bound to scene events.
class PlaySound : public gf::Component {
public:
    void Play(const std::string& soundName);
};

// Switches the background music to its track when the scene starts.
class SetBgSoundOnStart : public gf::Component {
public:
    std::string bgMusicName;

protected:
    void Start() override;
};

}  // namespace glintfall
