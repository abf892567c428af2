#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>

namespace gf {

// The open mixer device. Shared by the audio service and every loaded clip, so the device closes
// only after the last sound that needs it is freed, whatever order the owners go away in.
class AudioDevice {
public:
    // Opens the device (or returns the one that is open). With no sound card it falls back to the
    // dummy driver; `forceDummy` (headless runs) goes there directly. Null with `error` set if even
    // the dummy driver fails.
    static std::shared_ptr<AudioDevice> Open(bool forceDummy, std::string* error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }
    int BytesPerSample() const { return m_bytesPerSample; }
    const std::string& Driver() const { return m_driver; }
    bool IsDummy() const { return m_driver == "dummy"; }
    // Stops (or restarts) the device's output, so its thread mixes nothing while the game is away.
    void SetPaused(bool paused);

private:
    AudioDevice() = default;
    int m_frequency = 0;
    int m_channels = 0;
    int m_bytesPerSample = 2;
    std::string m_driver;
    SDL_AudioDeviceID m_sdlDevice = 0;
    bool m_held = false;
};

}  // namespace gf
