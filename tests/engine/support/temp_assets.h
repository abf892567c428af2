/*
 * Gives a test its own directory on disk as the asset root. Construction creates the directory and
 * points AssetLocator at it, the write methods then fill it, and destruction clears the root
 * before deleting the tree.
 */
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/asset_locator.h"

namespace gf::testing {

// A throwaway assets folder that the asset locator points at while it lives.
class TempAssets {
public:
    TempAssets() {
        // The process id separates test processes running side by side, and the counter separates
        // instances within one process.
        const auto base = std::filesystem::temp_directory_path() /
                          ("glintfall-assets-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(base);
        m_root = base;
        AssetLocator::SetRoot(m_root);
    }
    ~TempAssets() {
        AssetLocator::SetRoot({});
        // The error_code overload reports a failed delete instead of throwing, since an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return m_root; }

    std::filesystem::path Write(const std::string& relative, const std::string& contents) const {
        const auto file = m_root / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    // A mono 16-bit PCM sine tone.
    std::filesystem::path WriteWav(const std::string& relative, double seconds, int rate = 22050, double hz = 440) const {
        const auto samples = static_cast<uint32_t>(seconds * rate);
        std::string data;
        for (uint32_t i = 0; i < samples; ++i) {
            const auto v = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265358979 * hz * i / rate));
            data.push_back(static_cast<char>(v & 0xff));
            data.push_back(static_cast<char>((v >> 8) & 0xff));
        }
        std::string wav = "RIFF";
        // The RIFF size counts everything after this field: 36 header bytes plus the data. One
        // second at 22050 Hz is 44100 data bytes, so 44136.
        Put32(wav, 36 + static_cast<uint32_t>(data.size()));
        wav += "WAVEfmt ";
        Put32(wav, 16);
        Put16(wav, 1);  // PCM
        Put16(wav, 1);  // mono
        Put32(wav, static_cast<uint32_t>(rate));
        // Bytes per second: one channel of two bytes per sample.
        Put32(wav, static_cast<uint32_t>(rate * 2));
        Put16(wav, 2);
        Put16(wav, 16);
        wav += "data";
        Put32(wav, static_cast<uint32_t>(data.size()));
        wav += data;
        return Write(relative, wav);
    }

private:
    static void Put16(std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    }
    static void Put32(std::string& s, uint32_t v) {
        Put16(s, static_cast<uint16_t>(v & 0xffff));
        Put16(s, static_cast<uint16_t>(v >> 16));
    }
    static inline int s_counter = 0;
    std::filesystem::path m_root;
};

}  // namespace gf::testing
