#include "engine/render/backend_memory.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/preferences.h"

namespace gf {
namespace {

constexpr const char* kKey = "engine_renderer";
constexpr int kStartsBetweenChecks = 10;

// The display the choice was made on: another one may well have a real graphics card.
std::string DisplayName() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    return std::string(wayland ? wayland : "") + "|" + (x11 ? x11 : "");
}

// Without a render node no graphics card can draw for us: any GL there is would be emulated.
bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

Renderer::Backend RememberedBackend(Preferences& prefs) {
    if (!HasRenderNode()) return Renderer::Backend::Software;
    // "software <starts left> <display>"
    const std::string value = prefs.GetString(kKey);
    const std::string prefix = "software ";
    if (value.rfind(prefix, 0) != 0) return Renderer::Backend::Auto;
    const size_t space = value.find(' ', prefix.size());
    if (space == std::string::npos || value.substr(space + 1) != DisplayName()) return Renderer::Backend::Auto;
    const int left = std::atoi(value.substr(prefix.size(), space - prefix.size()).c_str());
    if (left <= 0 || left > kStartsBetweenChecks) return Renderer::Backend::Auto;
    prefs.SetString(kKey, prefix + std::to_string(left - 1) + " " + DisplayName());
    return Renderer::Backend::Software;
}

void RememberBackend(Preferences& prefs, Renderer::Backend chosen, Renderer::Backend asked) {
    if (asked != Renderer::Backend::Auto) return;  // the remembered choice was used; its count runs on
    if (chosen == Renderer::Backend::Software)
        prefs.SetString(kKey, "software " + std::to_string(kStartsBetweenChecks) + " " + DisplayName());
    else
        prefs.DeleteKey(kKey);
}

}  // namespace gf
