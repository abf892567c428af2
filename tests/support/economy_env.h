#pragma once

#include <memory>
#include <string>

#include "core/glintfall_manager.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/ui_env.h"

namespace glintfall::testing {

// The real engine headless with the real preference store, a manual device clock and the game
// manager with its coin and lives components, started from a configuration of the test's own.
class EconomyEnv {
public:
    struct Config {
        int maxLives = 5;
        int timeToNextLife = 1800;
        int livesRefillCost = 12;
        int initialCoins = 100;
        int initialLives = 5;
    };

    EconomyEnv() : m_scopedClock(clock) {}

    // `extra`: more members of the file, each followed by a comma.
    void Configure(const Config& c, const std::string& extra = {}) {
        env.assets.Write("game_configuration.json",
                         "{" + extra + "\"maxLives\": " + std::to_string(c.maxLives) +
                             ", \"timeToNextLife\": " + std::to_string(c.timeToNextLife) +
                             ", \"livesRefillCost\": " + std::to_string(c.livesRefillCost) +
                             ", \"initialCoins\": " + std::to_string(c.initialCoins) +
                             ", \"initialLives\": " + std::to_string(c.initialLives) + "}");
    }

    // Creates the manager (its components start on the next frame) and runs that frame.
    GlintfallManager& StartGame() {
        gf::Instantiate(GlintfallManager::Template());
        env.Frame(0.0);
        return *GlintfallManager::instance;
    }
    LivesSystem& lives() { return *GlintfallManager::instance->livesSystem; }
    CoinsSystem& coins() { return *GlintfallManager::instance->coinsSystem; }

    // Wall clock and game time move together, in frames of `step` seconds.
    void Pass(double seconds, double step = 0.1) {
        const int64_t frames = static_cast<int64_t>(seconds / step + 0.5);
        for (int64_t i = 0; i < frames; ++i) {
            clock->Advance(step);
            env.Frame(step);
        }
    }

    int64_t UtcNow() const { return clock->UtcNowTicks(); }
    // The due moment as the game stores it, `seconds` from now.
    std::string DueIn(double seconds) const {
        return LivesSystem::EncodeDueMoment(UtcNow() + static_cast<int64_t>(seconds * gf::date_ticks::kPerSecond));
    }
    // Seconds from now to the stored due moment.
    double StoredDueInSeconds() {
        const auto due = LivesSystem::DecodeDueMoment(env.prefs().GetString(LivesSystem::kNextLifeTimeKey));
        return due ? static_cast<double>(*due - UtcNow()) / gf::date_ticks::kPerSecond : -1e18;
    }

    // Declared first: outlives the engine, whose components read it until the end.
    std::shared_ptr<gf::ManualClock> clock = gf::ManualClock::FromText("2024-05-01T10:00:00", 3 * 3600);

private:
    gf::ScopedClock m_scopedClock;

public:
    UiEnv env;
};

}  // namespace glintfall::testing
