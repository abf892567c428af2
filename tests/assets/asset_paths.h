#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glintfall::asset_test {

inline std::filesystem::path AssetsDir() { return std::filesystem::path(GLINTFALL_SOURCE_ASSETS); }

// Every file under assets/ with the extension, as resource paths without extension ("Game/Block3").
inline std::vector<std::string> ResourcesWithExtension(const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetsDir())) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        auto relative = std::filesystem::relative(entry.path(), AssetsDir());
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    return names;
}

}  // namespace glintfall::asset_test
