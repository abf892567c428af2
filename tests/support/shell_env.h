#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/module.h"
#include "engine/core/engine.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/asset_locator.h"
#include "engine/storage/preferences.h"
#include "support/temp_dir.h"

namespace glintfall::testing {

// The real engine, headless, with the real preference store in a temp data folder, an assets
// folder of the test's own files and the game's sorting layers. Stop and start again to play a second run on the same data.
class ShellEnv {
public:
    ShellEnv() : m_previousAssets(gf::AssetLocator::Root()) {
        gf::SortingLayers::Set(SortingLayerNames());  // what the game gives the application
        gf::AssetLocator::SetRoot(assets.path());
        Start();
    }
    ~ShellEnv() {
        Stop();
        gf::AssetLocator::SetRoot(m_previousAssets);
    }
    ShellEnv(const ShellEnv&) = delete;
    ShellEnv& operator=(const ShellEnv&) = delete;

    void Start() {
        m_engine.emplace();
        auto store = std::make_unique<gf::Preferences>();
        store->Open(data.path().string());
        m_prefs = &m_engine->AddService(std::move(store));
    }
    void Stop() {
        m_prefs = nullptr;
        m_engine.reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    gf::Engine& engine() { return *m_engine; }
    gf::World& world() { return m_engine->world(); }
    gf::Preferences& prefs() { return *m_prefs; }

    void Frame(double seconds = 1.0 / 60.0) { m_engine->Frame(seconds); }
    void Frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Frames of `step` seconds until `seconds` of game time have passed.
    void Run(double seconds, double step = 1.0 / 60.0) {
        const int64_t until = m_engine->time().GameTicks() + gf::SecondsToTicks(seconds);
        while (m_engine->time().GameTicks() < until) Frame(step);
    }

    TempDir data;
    TempDir assets;

private:
    std::filesystem::path m_previousAssets;
    std::optional<gf::Engine> m_engine;
    gf::Preferences* m_prefs = nullptr;
};

}  // namespace glintfall::testing
