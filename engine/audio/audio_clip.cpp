#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <optional>

#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "engine/util/log.h"
#include "engine/resources/asset_locator.h"

namespace gf {

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Seconds of a RIFF/WAVE file of integer PCM, read from its chunks; nothing for any other file.
std::optional<float> WaveSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t rate = 0, blockAlign = 0, dataBytes = 0;
    bool pcm = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            pcm = Le16(fmt) == 1 && Le16(fmt + 2) > 0;
            rate = Le32(fmt + 4);
            blockAlign = Le16(fmt + 12);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataBytes = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    if (!pcm || rate == 0 || blockAlign == 0 || dataBytes == 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(dataBytes / blockAlign) / rate);
}

}  // namespace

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
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_device = std::move(device);
    clip->m_path = std::string(resourcePath);
    const size_t slash = clip->m_path.rfind('/');
    clip->m_name = slash == std::string::npos ? clip->m_path : clip->m_path.substr(slash + 1);
    clip->m_file = *file;
    // A plain PCM wave tells its length in its header; anything else is decoded now to learn it.
    if (const std::optional<float> seconds = WaveSeconds(*file)) {
        clip->m_length = *seconds;
        return clip;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
    if (!chunk) return fail(std::string("cannot decode: ") + Mix_GetError());
    clip->m_chunk = chunk;
    const double bytesPerSecond = static_cast<double>(clip->m_device->Frequency()) * clip->m_device->Channels() *
                                  clip->m_device->BytesPerSample();
    clip->m_length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return clip;
}

Mix_Chunk* AudioClip::Chunk() {
    if (!m_chunk && !m_chunkFailed) {
        m_chunk = Mix_LoadWAV(m_file.string().c_str());
        if (!m_chunk) {
            m_chunkFailed = true;
            Log::Error("Audio: cannot decode \"" + m_path + "\": " + Mix_GetError());
        }
    }
    return m_chunk;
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
