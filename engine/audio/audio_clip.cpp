#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "engine/util/log.h"
#include "engine/resources/asset_locator.h"

namespace gf {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath, std::shared_ptr<AudioDevice> device,
                                           std::string* error) {
    auto fail = [&](std::string message) -> std::shared_ptr<AudioClip> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (!device) return fail("no audio device");
    if (!AssetLocator::IsSafeResourcePath(resourcePath)) return fail("unsafe resource path");
    const auto file = AssetLocator::Resolve(resourcePath, AssetLocator::kSoundExtensions);
    if (!file) return fail("no such sound");
    Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
    if (!chunk) return fail(std::string("cannot decode: ") + Mix_GetError());

    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_device = std::move(device);
    clip->m_path = std::string(resourcePath);
    const size_t slash = clip->m_path.rfind('/');
    clip->m_name = slash == std::string::npos ? clip->m_path : clip->m_path.substr(slash + 1);
    clip->m_file = *file;
    clip->m_chunk = chunk;
    const double bytesPerSecond = static_cast<double>(clip->m_device->Frequency()) * clip->m_device->Channels() *
                                  clip->m_device->BytesPerSample();
    clip->m_length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return clip;
}

AudioClip::~AudioClip() {
    if (m_music) Mix_FreeMusic(m_music);
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

Mix_Music* AudioClip::Music() {
    if (!m_music && !m_musicFailed) {
        m_music = Mix_LoadMUS(m_file.string().c_str());
        if (!m_music) {
            m_musicFailed = true;
            Log::Error("Audio: cannot stream \"" + m_path + "\" as music: " + Mix_GetError());
        }
    }
    return m_music;
}

}  // namespace gf
