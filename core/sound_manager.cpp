/*
 * Looks sounds up by name and plays them on pooled players, and switches effects and music through
 * stored preferences. A lookup first makes sure the game-wide sounds are registered, then tries
 * the loaded clips, then the deferred paths. The effects preference is read at each play, while
 * the music switch acts at once by muting the music's source. The other components here reach the
 * manager through its shared reference.
 */
#include "core/sound_manager.h"

#include "core/background_music.h"
#include "core/object_pool.h"
#include "core/prefs.h"
#include "core/sound_fx.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace glintfall {

// A further manager, such as one in a scene loaded again, destroys its own object and leaves the
// first in charge.
void SoundManager::Awake() {
    if (SoundManager* live = instance.Get(); live && live != this) {
        gf::Destroy(gameObject());
        return;
    }
    instance = this;
    gf::DontDestroyOnLoad(gameObject());
    soundPool = gameObject().GetComponent<ObjectPool>();
}

void SoundManager::Start() {
    if (instance.Get() != this) return;
    RegisterGameSounds();
    if (gf::GameObject* music = gf::Find(BackgroundMusic::kObjectName))
        bgMusic = music->GetComponent<BackgroundMusic>();
}

void SoundManager::RegisterGameSounds() {
    if (m_registered) return;
    m_registered = true;
    AddSounds(sounds);
    for (const std::string& path : deferredSounds) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "Board" stays whole just
        // as "Music/Board" gives "Board".
        const std::string name = path.substr(path.rfind('/') + 1);
        // A loaded clip wins over a deferred path of the same name; of two such paths the first
        // stays.
        if (!nameToSound.count(name)) m_deferred.emplace(name, path);
    }
}

SoundClip SoundManager::Find(const std::string& soundName) {
    RegisterGameSounds();
    if (auto it = nameToSound.find(soundName); it != nameToSound.end()) return it->second;
    auto deferred = m_deferred.find(soundName);
    if (deferred == m_deferred.end()) return nullptr;
    // Copy the path before the erase destroys it. Each deferred entry gets one load attempt; if
    // that fails, later lookups of the name return null.
    const std::string path = deferred->second;
    m_deferred.erase(deferred);
    gf::Audio* audio = gf::Audio::Current();
    SoundClip clip = audio ? audio->LoadClip(path) : nullptr;
    if (clip) nameToSound.emplace(soundName, clip);
    return clip;
}

void SoundManager::AddSounds(const std::vector<SoundClip>& clips) {
    for (const SoundClip& clip : clips) {
        if (!clip) continue;
        // A name registered twice is a caller's mistake; the first registration stays.
        if (!nameToSound.emplace(clip->Name(), clip).second)
            gf::Log::Error("SoundManager: a sound named \"" + clip->Name() + "\" is already registered");
    }
}

void SoundManager::RemoveSounds(const std::vector<SoundClip>& clips) {
    for (const SoundClip& clip : clips)
        if (clip) nameToSound.erase(clip->Name());
}

void SoundManager::PlaySound(const std::string& soundName, bool loop) {
    if (SoundClip clip = Find(soundName)) PlaySound(clip, loop);
}

void SoundManager::PlaySound(const SoundClip& clip, bool loop) {
    // A missing preference reads as 0, so effects stay silent until something stores 1.
    if (Prefs().GetInt(kSoundKey, 0) != 1 || !clip) return;
    ObjectPool* pool = soundPool.Get();
    if (!pool) return;
    gf::GameObject& player = pool->GetObject();
    if (SoundFx* fx = player.GetComponent<SoundFx>()) fx->Play(clip, loop);
}

void SoundManager::SetSoundEnabled(bool enabled) { Prefs().SetInt(kSoundKey, enabled ? 1 : 0); }

void SoundManager::SetMusicEnabled(bool enabled) {
    Prefs().SetInt(kMusicKey, enabled ? 1 : 0);
    MuteMusic(!enabled);
}

void SoundManager::ToggleSound() { Prefs().SetInt(kSoundKey, 1 - Prefs().GetInt(kSoundKey, 0)); }

void SoundManager::ToggleMusic() {
    const int value = 1 - Prefs().GetInt(kMusicKey, 0);
    Prefs().SetInt(kMusicKey, value);
    MuteMusic(value == 0);
}

void SoundManager::MuteMusic(bool muted) {
    BackgroundMusic* music = bgMusic.Get();
    // Start looks for the music object once; fall back on the shared instance if it was not found
    // then or has since gone.
    if (!music) music = BackgroundMusic::instance.Get();
    if (gf::AudioSource* source = music ? music->audioSource.Get() : nullptr) source->SetMute(muted);
}

void SoundManager::SetAndPlayBgMusic(const std::string& soundName) {
    SoundClip clip = Find(soundName);
    if (!clip) return;
    BackgroundMusic* music = bgMusic.Get();
    if (!music) music = BackgroundMusic::instance.Get();
    gf::AudioSource* source = music ? music->audioSource.Get() : nullptr;
    if (!source) return;
    // Take the old name before SetClip replaces the clip: Play is skipped when the requested track
    // is the one already set.
    const std::string current = source->Clip() ? source->Clip()->Name() : std::string();
    source->SetClip(clip);
    if (current != soundName) source->Play();
}

void PlaySound::Play(const std::string& soundName) {
    if (SoundManager* manager = SoundManager::instance.Get()) manager->PlaySound(soundName);
}

void SetBgSoundOnStart::Start() {
    if (SoundManager* manager = SoundManager::instance.Get()) manager->SetAndPlayBgMusic(bgMusicName);
}

}  // namespace glintfall
