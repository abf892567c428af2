#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/util/log.h"

// Shared by the fuzz targets: they run in-process thousands of times a second, so the log stays
// quiet and every run cleans up after itself.
namespace glintfall::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with a crash the fuzzer reports, when the code broke a promise of its own.
inline void Require(bool condition) {
    if (!condition) std::abort();
}

inline void Quiet() {
    static const bool once = [] {
        gf::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
}

// A fresh folder removed at the end of the scope; in memory where the system offers it, since the
// stores sync to the disk on every save.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "glintfall-fuzz-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) m_path = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace glintfall::fuzz
