#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string_view>

#include "engine/audio/sound_presence.h"
#include "engine/util/log.h"

namespace gf {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

std::weak_ptr<AudioDevice>& OpenDevice() {
    static std::weak_ptr<AudioDevice> device;
    return device;
}

bool OpenMixer(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void ForceDummyDriver() {
    // A plain hint loses to the environment variable; only an override wins.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

// The driver is chosen when the subsystem starts, and SDL counts starts: while anyone else (the
// application's SDL_Init) still holds it, a quit and a start keep the old driver. Take it down fully.
void ShutAudioSubsystem() {
    for (int i = 0; i < 64 && SDL_WasInit(SDL_INIT_AUDIO); ++i) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool RunningOnDummy() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::string_view(driver) == "dummy";
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Open(bool forceDummy, std::string* error) {
    if (auto open = OpenDevice().lock()) return open;
    static bool toldNone = false;
    if (!forceDummy && NoSoundAnywhere()) {
        forceDummy = true;
        if (!toldNone) {
            toldNone = true;
            Log::Warning("Audio: no sound card or sound server here, playing silently on the dummy driver");
        }
    }
    if (forceDummy) {
        if (SDL_WasInit(SDL_INIT_AUDIO) && !RunningOnDummy()) ShutAudioSubsystem();
        ForceDummyDriver();
    }
    std::string firstError;
    if (!OpenMixer(&firstError)) {
        ShutAudioSubsystem();
        ForceDummyDriver();
        std::string secondError;
        if (!OpenMixer(&secondError)) {
            if (error) *error = "no audio device: " + firstError + "; dummy driver: " + secondError;
            return nullptr;
        }
        static bool told = false;
        if (!told) {
            told = true;
            Log::Warning("Audio: no sound device (" + firstError + "), playing silently on the dummy driver");
        }
    }
    // Ogg and other decoders for music; WAV needs none, so a failure here is not fatal.
    Mix_Init(MIX_INIT_OGG);

    auto device = std::shared_ptr<AudioDevice>(new AudioDevice());
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&device->m_frequency, &format, &device->m_channels);
    device->m_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (const char* driver = SDL_GetCurrentAudioDriver()) device->m_driver = driver;
    // The mixer keeps its device id to itself; it is the one device playing now.
    for (SDL_AudioDeviceID id = 1; id < 64 && !device->m_sdlDevice; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device->m_sdlDevice = id;
    OpenDevice() = device;
    return device;
}

void AudioDevice::SetPaused(bool paused) {
    if (!m_sdlDevice || paused == m_held) return;
    // A paused device's thread still wakes for every buffer to write silence. Holding the mixer's
    // lock keeps it asleep until the game comes back; the lock is recursive, so this thread may
    // still call the mixer meanwhile.
    if (paused) {
        SDL_PauseAudioDevice(m_sdlDevice, 1);
        SDL_LockAudioDevice(m_sdlDevice);
    } else {
        SDL_UnlockAudioDevice(m_sdlDevice);
        SDL_PauseAudioDevice(m_sdlDevice, 0);
    }
    m_held = paused;
}

AudioDevice::~AudioDevice() {
    // Closing waits for the device's thread, which must not be held asleep.
    if (m_held) SDL_UnlockAudioDevice(m_sdlDevice);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace gf
