/*
 * Loads sounds, works out their length and prepares them for the mixer as late as possible. Load
 * finds the file and reads its length from the wave header, decoding at once only when the header
 * cannot tell. Chunk gives samples in memory for effects and Music gives a stream. Each does its
 * work on first use, keeps the result and remembers a failure, so a bad file is tried and logged
 * once. Pitched stores just a ratio, which Chunk later applies through Resampled. The clip owns
 * both mixer objects and frees them when destroyed.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <optional>

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/util/log.h"
#include "engine/resources/asset_locator.h"

namespace gf {

namespace {

// Built byte by byte, so the host's byte order does not matter: 44 AC 00 00 in hex gives 68 + 172
// * 256 = 44100. The top byte is widened first because shifting it as an int could overflow.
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
            // Format tag 1 is integer PCM. Other encodings leave this false, and Load falls back
            // to decoding.
            pcm = Le16(fmt) == 1 && Le16(fmt + 2) > 0;
            rate = Le32(fmt + 4);
            blockAlign = Le16(fmt + 12);
            // Skips the rest of a longer format chunk, plus the pad byte that follows an odd size.
            // A size of 18 leaves 2 bytes to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The search ends at the data, so a format chunk placed after it is not seen and the
            // result is nothing.
            dataBytes = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    if (!pcm || rate == 0 || blockAlign == 0 || dataBytes == 0) return std::nullopt;
    // The block size is the bytes of one frame across all channels: 176400 bytes in blocks of 4
    // are 44100 frames, one second at 44100 Hz.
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
    // The name is what follows the last slash, so "sfx/pop" is named "pop"; without a slash it is
    // the whole path.
    clip->m_name = slash == std::string::npos ? clip->m_path : clip->m_path.substr(slash + 1);
    clip->m_file = *file;
    // A plain PCM wave tells its length in its header; anything else is decoded now to learn it.
    if (const std::optional<float> seconds = WaveSeconds(*file)) {
        // No samples are decoded on this path, so damaged sample data would first show up in Chunk
        // or Music.
        clip->m_length = *seconds;
        return clip;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
    if (!chunk) return fail(std::string("cannot decode: ") + Mix_GetError());
    clip->m_chunk = chunk;
    // The mixer converts samples to the device's format as it loads them, so the byte count is
    // divided by the device's rate, not the file's. At 44100 Hz, 2 channels and 2 bytes, 352800
    // bytes last 2 seconds.
    const double bytesPerSecond = static_cast<double>(clip->m_device->Frequency()) * clip->m_device->Channels() *
                                  clip->m_device->BytesPerSample();
    clip->m_length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Pitched(AudioClip& source, double ratio, std::string name) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec gives 0 while no device is open.
    if (ratio <= 0.0 || source.m_length <= 0.0f || Mix_QuerySpec(&frequency, &format, &channels) == 0 || channels <= 0) {
        return nullptr;
    }
    // Tests for the same formats as Resampled, so the caller gets null now instead of a clip that
    // fails when first played.
    if (format != AUDIO_F32SYS && format != AUDIO_S16SYS) return nullptr;
    // Only the pitch is kept here: most chain steps are never reached, and each decoded copy is
    // hundreds of kilobytes.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->m_device = source.m_device;
    clip->m_name = std::move(name);
    clip->m_path = source.m_path;
    clip->m_file = source.m_file;
    clip->m_pitch = ratio;
    // Played twice as fast, a one second sound lasts half a second.
    clip->m_length = static_cast<float>(source.m_length / ratio);
    return clip;
}

namespace {

// The samples of `samples` played `ratio` times as fast, in the device's format; null when that
// format is not 16-bit or float or there are too few samples.
Mix_Chunk* Resampled(const Mix_Chunk& samples, double ratio) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || channels <= 0) return nullptr;
    const bool f32 = format == AUDIO_F32SYS;
    if (!f32 && format != AUDIO_S16SYS) return nullptr;
    const size_t sampleBytes = f32 ? sizeof(float) : sizeof(Sint16);
    const size_t frames = samples.alen / (sampleBytes * static_cast<size_t>(channels));
    if (frames < 2) return nullptr;
    // Counts the output positions that still fall within the input. With 5 frames and a ratio of 2
    // this is 4 / 2 + 1 = 3, reading frames 0, 2 and 4.
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames - 1) / ratio) + 1;
    const size_t bytes = outFrames * sampleBytes * static_cast<size_t>(channels);
    // Both blocks come from SDL's allocator because Mix_FreeChunk releases them with SDL_free.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buffer || !chunk) {
        // One of the two may have succeeded; SDL_free ignores a null pointer.
        SDL_free(buffer);
        SDL_free(chunk);
        return nullptr;
    }
    // Linear interpolation between neighbouring frames is plenty for short effects.
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        // Position 1.5 mixes frames 1 and 2 half and half. The clamps keep both indices on the
        // last frame at the end of the input.
        const size_t a = std::min(static_cast<size_t>(at), frames - 1);
        const size_t b = std::min(a + 1, frames - 1);
        const double t = at - static_cast<double>(a);
        const size_t n = static_cast<size_t>(channels);
        for (size_t c = 0; c < n; ++c) {
            if (f32) {
                const auto* in = reinterpret_cast<const float*>(samples.abuf);
                reinterpret_cast<float*>(buffer)[i * n + c] =
                    static_cast<float>(in[a * n + c] * (1.0 - t) + in[b * n + c] * t);
            } else {
                const auto* in = reinterpret_cast<const Sint16*>(samples.abuf);
                reinterpret_cast<Sint16*>(buffer)[i * n + c] =
                    static_cast<Sint16>(in[a * n + c] * (1.0 - t) + in[b * n + c] * t);
            }
        }
    }
    // Marks the sample buffer as owned by the chunk, so Mix_FreeChunk frees it too.
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = samples.volume;
    return chunk;
}

}  // namespace

Mix_Chunk* AudioClip::Chunk() {
    if (!m_chunk && !m_chunkFailed) {
        m_chunk = Mix_LoadWAV(m_file.string().c_str());
        if (m_chunk && m_pitch > 0.0) {
            Mix_Chunk* decoded = m_chunk;
            m_chunk = Resampled(*decoded, m_pitch);
            // The copy at normal pitch is freed whether or not resampling worked, as Resampled
            // allocates its own buffer.
            Mix_FreeChunk(decoded);
            if (!m_chunk) {
                m_chunkFailed = true;
                Log::Error("Audio: cannot play \"" + m_path + "\" at another pitch");
            }
        } else if (!m_chunk) {
            m_chunkFailed = true;
            Log::Error("Audio: cannot decode \"" + m_path + "\": " + Mix_GetError());
        }
    }
    return m_chunk;
}

// Members are destroyed after this body, so the clip still holds its reference to the device while
// the mixer frees these.
AudioClip::~AudioClip() {
    if (m_music) Mix_FreeMusic(m_music);
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

// Opens the file for streaming apart from any decoded chunk, so a clip used both ways holds both.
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
