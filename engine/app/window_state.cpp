/*
 * Carries the window's size, place and mode from one run to the next. The keeper's constructor
 * loads the saved geometry and fits it to the displays, and ApplyWindowGeometry copies such a
 * geometry into the renderer's options. While the game runs, Capture samples the window at the end
 * of each frame, and OnQuit samples once more before saving. The current geometry can combine live
 * mode flags with an older windowed size, because the size is not read while the window is
 * maximised or full screen.
 */
#include "engine/app/window_state.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/util/log.h"

namespace gf {
namespace fs = std::filesystem;

namespace {
constexpr int kMaxSide = 16384;
// How much of the window must stay on a display for the player to reach its title bar.
constexpr int kGrabWidth = 80;
constexpr int kGrabHeight = 40;

std::vector<Rect> UsableDisplays() {
    std::vector<Rect> out;
    // A failed query gives a negative count, so the list stays empty and FittedTo leaves the
    // geometry as it was.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // Usable bounds leave out task bars and docks; the full bounds are the fallback, and a
        // display that reports neither is skipped.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
    }
    return out;
}
}  // namespace

std::optional<WindowGeometry> WindowGeometry::Load(const fs::path& dataDir) {
    std::ifstream in(dataDir / kFileName);
    if (!in) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below turns away too.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto whole = [&](const char* key) -> std::optional<int> {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        const long long v = it->get<long long>();
        // Checked before narrowing to int. Negative values must pass, since a display left of the
        // main one has negative coordinates.
        if (v < -kMaxSide * 4 || v > kMaxSide * 4) return std::nullopt;
        return static_cast<int>(v);
    };
    auto flag = [&](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_boolean() && it->get<bool>();
    };
    WindowGeometry g;
    const std::optional<int> w = whole("width"), h = whole("height");
    // The size is required and a bad one rejects the whole file, while a missing or bad position
    // only leaves the window unplaced.
    if (!w || !h || *w < kMinWidth || *h < kMinHeight || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    g.width = *w;
    g.height = *h;
    const std::optional<int> x = whole("x"), y = whole("y");
    if (x && y) {
        g.x = *x;
        g.y = *y;
        g.hasPosition = true;
    }
    g.maximized = flag("maximized");
    g.fullscreen = flag("fullscreen");
    return g;
}

bool WindowGeometry::Save(const fs::path& dataDir) const {
    nlohmann::json j = {{"width", width}, {"height", height}, {"maximized", maximized}, {"fullscreen", fullscreen}};
    if (hasPosition) {
        j["x"] = x;
        j["y"] = y;
    }
    // Written beside and renamed over, so a kill mid-write leaves the old file whole.
    const fs::path file = dataDir / kFileName;
    const fs::path temp = dataDir / (std::string(kFileName) + ".tmp");
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

WindowGeometry WindowGeometry::FittedTo(const std::vector<Rect>& displays) const {
    WindowGeometry g = *this;
    if (displays.empty()) return g;
    // The display the window's centre is on, else the one it overlaps most, else the first.
    const Rect* home = &displays.front();
    if (g.hasPosition) {
        float best = 0.0f;
        for (const Rect& d : displays) {
            // The sides of the shared rectangle, negative when the two are apart. A window at x
            // 1800, 400 wide, on a display spanning 0 to 1920 gives 1920 - 1800 = 120. Testing
            // both signs keeps two negatives from multiplying into a positive area.
            const float ox = std::min(static_cast<float>(g.x + g.width), d.x + d.w) - std::max(static_cast<float>(g.x), d.x);
            const float oy = std::min(static_cast<float>(g.y + g.height), d.y + d.h) - std::max(static_cast<float>(g.y), d.y);
            const float overlap = ox > 0 && oy > 0 ? ox * oy : 0.0f;
            if (overlap > best) {
                best = overlap;
                home = &d;
            }
        }
    }
    // The inner max keeps clamp's upper bound from falling below its lower one on a display
    // smaller than the minimum size.
    g.width = std::clamp(g.width, kMinWidth, std::max(kMinWidth, static_cast<int>(home->w)));
    g.height = std::clamp(g.height, kMinHeight, std::max(kMinHeight, static_cast<int>(home->h)));
    if (g.hasPosition) {
        // The top edge (where the title bar is) must be on a display, with some width of it.
        const bool reachable = std::any_of(displays.begin(), displays.end(), [&](const Rect& d) {
            const float ox = std::min(static_cast<float>(g.x + g.width), d.x + d.w) - std::max(static_cast<float>(g.x), d.x);
            // With a display spanning 0 to 1920, a 400 wide window at x 1800 shows 120 and keeps
            // its place; at x 1860 it shows 60, less than 80, and loses it.
            return ox >= kGrabWidth && static_cast<float>(g.y) >= d.y && static_cast<float>(g.y + kGrabHeight) <= d.y + d.h;
        });
        if (!reachable) g.hasPosition = false;
    }
    return g;
}

void ApplyWindowGeometry(const WindowGeometry& g, Renderer::Options& options) {
    options.windowWidth = g.width;
    options.windowHeight = g.height;
    if (g.hasPosition) {
        options.windowX = g.x;
        options.windowY = g.y;
    }
    options.maximized = g.maximized;
    options.fullscreen = g.fullscreen;
}

WindowStateKeeper::WindowStateKeeper(fs::path dataDir) : m_dataDir(std::move(dataDir)) {
    if (std::optional<WindowGeometry> saved = WindowGeometry::Load(m_dataDir)) {
        m_restored = saved->FittedTo(UsableDisplays());
        m_current = *m_restored;
        // The restored geometry counts as seen, so it is saved again even if this run never has a
        // plain window to measure.
        m_seen = true;
    }
}

void WindowStateKeeper::Capture() {
    Renderer* renderer = Engine::Instance() ? Engine::Instance()->Service<Renderer>() : nullptr;
    SDL_Window* window = renderer ? renderer->Window() : nullptr;
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    m_current.fullscreen = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    if (flags & SDL_WINDOW_MINIMIZED) return;  // neither the size nor the place of an icon
    m_current.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (m_current.fullscreen || m_current.maximized) return;  // keep the size it goes back to
    SDL_GetWindowSize(window, &m_current.width, &m_current.height);
    SDL_GetWindowPosition(window, &m_current.x, &m_current.y);
    m_current.hasPosition = true;
    // Set only once a real windowed size is known, so OnQuit does not write the initial zero size,
    // which Load would reject.
    m_seen = true;
}

void WindowStateKeeper::OnEndFrame() { Capture(); }

void WindowStateKeeper::OnQuit() {
    Capture();
    if (!m_seen) return;
    if (!m_current.Save(m_dataDir)) Log::Warning("The window's size and place could not be saved in " + m_dataDir.string());
}

}  // namespace gf
