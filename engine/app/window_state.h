#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace gf {

// Where the window was and how large, and whether it was maximised or full screen; kept in
// "window.json" in the data folder so the next run opens the window the same way.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool hasPosition = false;
    bool maximized = false;
    bool fullscreen = false;

    static constexpr int kMinWidth = 90;
    static constexpr int kMinHeight = 160;
    static constexpr const char* kFileName = "window.json";

    // Missing, unreadable or nonsensical files give nothing: the window opens as it would the first time.
    static std::optional<WindowGeometry> Load(const std::filesystem::path& dataDir);
    bool Save(const std::filesystem::path& dataDir) const;

    // Made to fit the displays there are now: a size no larger than the display it lands on, and a
    // position that leaves enough of the window on some display to grab it; otherwise no position
    // (centred). `displays` are the usable bounds of each display.
    WindowGeometry FittedTo(const std::vector<Rect>& displays) const;
};

// Opens the renderer's window where and how the geometry says.
void ApplyWindowGeometry(const WindowGeometry& geometry, Renderer::Options& options);

// Watches the window while the game runs, remembering its last windowed place and size (a
// maximised or full-screen window keeps the size it returns to), and saves it when the game quits.
class WindowStateKeeper final : public EngineService {
public:
    explicit WindowStateKeeper(std::filesystem::path dataDir);

    // What the last run left, fitted to the current displays; nothing on a first run.
    const std::optional<WindowGeometry>& Restored() const { return m_restored; }

    void OnEndFrame() override;
    void OnQuit() override;

    const WindowGeometry& Current() const { return m_current; }

private:
    void Capture();

    std::filesystem::path m_dataDir;
    std::optional<WindowGeometry> m_restored;
    WindowGeometry m_current;
    bool m_seen = false;
};

}  // namespace gf
