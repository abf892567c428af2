/*
 * Turns float samples into a complete WAV image in memory, then puts it on disk. WriteWav calls
 * EncodeWav, which sends each sample through ToPcm16, so the whole file is built before anything
 * is opened. WriteWav writes mono; other channel counts need a direct call to EncodeWav.
 */
#pragma once

// 16-bit PCM WAV writing. Samples are clipped softly rather than wrapped, so an overshoot never turns into a crack.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sfx {

inline int16_t ToPcm16(float sample) {
    double s = sample;
    // Up to 0.95 samples pass unchanged; above that tanh squeezes the excess into the last 0.05.
    // An input of 1.0 becomes 0.95 + 0.05 * tanh(1), about 0.988, and is stored as 32376.
    if (std::abs(s) > 0.95) s = (s > 0 ? 1.0 : -1.0) * (0.95 + 0.05 * std::tanh((std::abs(s) - 0.95) / 0.05));
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
}

// samples must already be interleaved when channels is above 1, as the count only goes into the
// header.
inline std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate, int channels = 1) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The header fields below add up to exactly 44 bytes; adding a field means changing this size
    // and the RIFF size too.
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes), 0);
    size_t at = 0;
    auto put32 = [&](uint32_t v) {
        // Shifting out the low byte first gives WAV's little-endian order on any host.
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v & 0xFF);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 + dataBytes - 8.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (float s : samples) put16(static_cast<uint16_t>(ToPcm16(s)));
    return out;
}

// Writes next to the target and renames, so an interrupted run never leaves a half-written WAV behind.
inline bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, std::string& error) {
    const std::vector<uint8_t> bytes = EncodeWav(samples, rate);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary;
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings buffered write errors to light before the check. The enclosing
        // block then closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            error = "write failed for " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

}  // namespace sfx
