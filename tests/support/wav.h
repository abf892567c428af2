/*
 * Builds a playable sound file in memory, so that tests need no recorded audio: a 44-byte header,
 * then the samples.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace glintfall::testing {

// A mono 16-bit 22050 Hz WAV of a soft tone lasting `seconds`, as file bytes.
inline std::string ToneWav(double seconds, double hz = 440.0) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::string out;
    auto u32 = [&out](uint32_t v) {
        // Lowest byte first, as WAV requires on any host: 22050 is 0x5622 and goes out as 22 56 00
        // 00.
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&out](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // Counts the bytes after this field; one second gives 44100 + 36 = 44136.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(2 * 3.14159265 * hz * i / rate))));
    return out;
}

}  // namespace glintfall::testing
