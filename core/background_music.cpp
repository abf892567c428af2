/*
 * Keeps one player across scenes: the first to wake claims the shared instance, and a later copy
 * destroys its own object.
 */
#include "core/background_music.h"

#include "core/prefs.h"
#include "engine/core/engine.h"

namespace glintfall {

void BackgroundMusic::Awake() {
    if (BackgroundMusic* live = instance.Get(); live && live != this) {
        gf::Destroy(gameObject());
        return;
    }
    instance = this;
    gf::DontDestroyOnLoad(gameObject());
    audioSource = gameObject().GetComponent<gf::AudioSource>();
}

void BackgroundMusic::Start() {
    if (instance.Get() != this) return;
    gf::AudioSource* source = audioSource.Get();
    if (!source) return;
    // Muted but still played, so lifting the mute is enough to hear it.
    if (Prefs().GetInt("music_enabled", 0) == 0) source->SetMute(true);
    source->Play();
}

}  // namespace glintfall
