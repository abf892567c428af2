#pragma once

#include <memory>
#include <string>

#include "core/game_configuration.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace glintfall {

class CoinsSystem;
class IapManager;
class LivesSystem;

// The persistent game manager: the one configuration, the first-run defaults of the saved state,
// the coin and lives components, the purchase manager, and the level chosen for the board.
class GlintfallManager : public gf::Component {
public:
    // The live manager; empty until the first one is created.
    inline static gf::WeakRef<GlintfallManager> instance;

    GlintfallManager();
    ~GlintfallManager() override;

    GameConfiguration gameConfig;
    LivesSystem* livesSystem = nullptr;
    CoinsSystem* coinsSystem = nullptr;
    std::unique_ptr<IapManager> iapManager;
    int lastSelectedLevel = 0;
    bool unlockedNextLevel = false;
    // Set by the board while a level is being played (not yet won or lost); quitting then costs a life.
    bool levelInPlay = false;

    // Why start-up stopped (the configuration could not be read); empty when it completed.
    const std::string& StartupError() const { return m_startupError; }
    bool StartedUp() const { return m_startedUp; }

    // The manager template a Loader copies: one object with the manager and its coin and lives
    // components (the manager first, so theirs start with the configuration loaded).
    static gf::Prefab Template();

    static constexpr const char* kConfigurationPath = "game_configuration";
    // "num_boosters_{0}" for booster type n.
    static std::string BoosterKey(int boosterType);

protected:
    void Awake() override;

private:
    void WriteFirstRunDefaults();

    std::string m_startupError;
    bool m_startedUp = false;
};

}  // namespace glintfall
