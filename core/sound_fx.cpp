/*
 * Plays one clip on the audio source beside it, then hands its object back to the pool, or
 * deactivates it when there is no pool, once the clip's length and a margin have passed.
 */
#include "core/sound_fx.h"

#include "core/object_pool.h"
#include "core/pooled_object.h"
#include "engine/core/game_object.h"

namespace glintfall {

void SoundFx::Awake() { audioSource = gameObject().GetComponent<gf::AudioSource>(); }

void SoundFx::Play(const std::shared_ptr<gf::AudioClip>& clip, bool loop) {
    gf::AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
    // Drop the return still pending from an earlier Play, or it would cut this clip short.
    StopRoutine(m_return);
    m_return = Invoke([this] { ReturnToPool(); }, clip->Length() + kReturnMargin);
}

void SoundFx::ReturnToPool() {
    PooledObject* pooled = gameObject().GetComponent<PooledObject>();
    if (ObjectPool* pool = pooled ? pooled->pool.Get() : nullptr) {
        pool->ReturnObject(gameObject());
    } else {
        gameObject().SetActive(false);  // deactivating stops the sound all the same
    }
}

}  // namespace glintfall
