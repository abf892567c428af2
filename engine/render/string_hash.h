#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gf {

// Lets unordered maps keyed by std::string be searched with a string_view without a copy.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    size_t operator()(const std::string& s) const { return std::hash<std::string_view>{}(s); }
    size_t operator()(const char* s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace gf
