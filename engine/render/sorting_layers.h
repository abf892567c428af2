#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The ordered list of sprite sorting layers; later layers draw over earlier ones. The game registers
// its layers once at start-up (Application::Config::sortingLayers), e.g. Set({"Default", "Board", "UI"});
// until then there is only "Default". An unknown layer name sorts as the first layer.
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    static void Set(std::initializer_list<std::string_view> names);
    static const std::vector<std::string>& Names();
    // Index of a layer; 0 (and one log line per name) for a name that was never registered.
    static int IndexOf(std::string_view name);
    // Bumped by Set so that renderers can keep the index they resolved.
    static uint32_t Version();
};

}  // namespace gf
