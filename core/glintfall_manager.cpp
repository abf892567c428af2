/*
 * Brings up the one game manager that survives scene changes. Template lists the components of its
 * object, and Awake claims the shared instance, reads the configuration, and only then seeds the
 * saved state and builds the purchase manager from it. A configuration that fails to load ends
 * start-up early: the instance stays claimed, but StartedUp is false and the purchase manager is
 * null.
 */
#include "core/glintfall_manager.h"

#include "core/file_utils.h"
#include "core/prefs.h"
#include "core/storage_notice.h"
#include "economy/coins_system.h"
#include "economy/iap_manager.h"
#include "economy/lives_system.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace glintfall {

gf::Prefab GlintfallManager::Template() {
    return gf::Prefab{"GlintfallManager", [](gf::GameObject& root) {
                          root.AddComponent<GlintfallManager>();
                          root.AddComponent<LivesSystem>();
                          root.AddComponent<CoinsSystem>();
                          root.AddComponent<StorageNotice>();
                      }};
}

// Here, where the purchase manager is a whole type.
GlintfallManager::GlintfallManager() = default;
GlintfallManager::~GlintfallManager() = default;

std::string GlintfallManager::BoosterKey(int boosterType) { return "num_boosters_" + std::to_string(boosterType); }

void GlintfallManager::Awake() {
    if (GlintfallManager* live = instance.Get(); live && live != this) {
        // Another manager already runs the game; this one leaves without touching anything.
        gf::Destroy(gameObject());
        return;
    }
    instance = this;
    gf::DontDestroyOnLoad(gameObject());
    livesSystem = gameObject().GetComponent<LivesSystem>();
    coinsSystem = gameObject().GetComponent<CoinsSystem>();

    gf::JsonReader reader;
    JsonLoad<GameConfiguration> loaded = FileUtils::LoadJsonFile<GameConfiguration>(reader, kConfigurationPath);
    if (!loaded) {
        // Shipped data is broken: no defaults are written over the player's state from it.
        m_startupError = loaded.error;
        gf::Log::Error(loaded.error);
        return;
    }
    // Must come before the two steps below, since both read gameConfig and `loaded` is moved from
    // afterwards.
    gameConfig = std::move(*loaded);
    WriteFirstRunDefaults();
    iapManager = std::make_unique<IapManager>(gameConfig.iapItems);
    m_startedUp = true;
}

void GlintfallManager::WriteFirstRunDefaults() {
    gf::Preferences& prefs = Prefs();
    // Writes only when the key is absent, so a player who has spent everything keeps the stored 0
    // instead of getting the initial amount again at the next start.
    auto seed = [&prefs](const std::string& key, int value) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, value);
    };
    seed("num_lives", gameConfig.initialLives);
    for (int n = 0; n < 4; ++n) {
        const auto it = gameConfig.ingameBoostersAvailable.find(static_cast<BoosterType>(n));
        if (it == gameConfig.ingameBoostersAvailable.end()) {
            // A booster type without an entry leaves its key unwritten and the loop goes on, so a
            // later start with a complete configuration can still seed it.
            gf::Log::Error(std::string(kConfigurationPath) + ": ingameBoostersAvailable has no entry for " +
                           std::string(ToString(static_cast<BoosterType>(n))));
            continue;
        }
        seed(BoosterKey(n), it->second);
    }
    seed("num_coins", gameConfig.initialCoins);
    seed("sound_enabled", 1);
    seed("music_enabled", 1);
    seed("notifications_enabled", 1);
}

}  // namespace glintfall
