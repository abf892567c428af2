#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace gf {

class AudioDevice;

// A sound loaded from a resource path such as "Sounds/CubePress" (a .wav or .ogg file). Effects
// play its decoded samples; as music it streams from its file.
class AudioClip {
public:
    // Null with `error` set when the path is unsafe, names no sound, or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath, std::shared_ptr<AudioDevice> device,
                                           std::string* error);
    // A copy of an effect played `ratio` times as fast (higher and shorter above 1), named `name`;
    // null when the source has no length or the device's sample format is not 16-bit or float. Its
    // samples are made from the source's file when it is first played.
    static std::shared_ptr<AudioClip> Pitched(AudioClip& source, double ratio, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The last part of the path: "CubePress".
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    const std::filesystem::path& File() const { return m_file; }
    float Length() const { return m_length; }

    // Decoded on first use, so a track that only ever streams as music never holds its samples.
    Mix_Chunk* Chunk();
    // Opened on first use; null (logged) if the file cannot be streamed.
    Mix_Music* Music();

private:
    AudioClip() = default;
    std::shared_ptr<AudioDevice> m_device;
    std::string m_name;
    std::string m_path;
    std::filesystem::path m_file;
    float m_length = 0.0f;
    Mix_Chunk* m_chunk = nullptr;
    Mix_Music* m_music = nullptr;
    bool m_musicFailed = false;
    bool m_chunkFailed = false;
    double m_pitch = 0.0;  // a pitched copy: how much faster than the file it plays
};

}  // namespace gf
