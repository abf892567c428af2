/*
 * Joins the read-only forge configuration with the progress kept in two places: level and search
 * count in the preferences, the uncollected reward in a save file. Level and duration are looked
 * up from the current preferences on each call, so a changed level counts at once. The reward file
 * goes through callbacks that report success, and the issuer turns a reward into an inventory
 * count.
 */
#include "forge/journeyman_data_controller.h"

#include "core/file_utils.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace glintfall {

namespace {

gf::SaveFileStore* Store() {
    gf::Engine* engine = gf::Engine::Instance();
    // A missing engine and a missing service end the same way: an error is logged and null is
    // returned, which callers must check.
    gf::SaveFileStore* store = engine ? engine->Service<gf::SaveFileStore>() : nullptr;
    if (!store) gf::Log::Error("JourneymanDataController: no save-file store; the reward is not kept");
    return store;
}

}  // namespace

JourneymanDataController::JourneymanDataController(std::shared_ptr<const ForgeConfiguration> configuration)
    : m_configuration(configuration ? std::move(configuration) : std::make_shared<ForgeConfiguration>()) {}

std::shared_ptr<const ForgeConfiguration> JourneymanDataController::LoadConfiguration() {
    gf::JsonReader reader;
    JsonLoad<ForgeConfiguration> load = FileUtils::LoadJsonFile<ForgeConfiguration>(reader, ForgeConfiguration::kResource);
    // Falls back to a default configuration, so the caller gets an object even when loading fails.
    if (!load) {
        gf::Log::Error("Forge configuration not loaded: " + load.error);
        return std::make_shared<ForgeConfiguration>();
    }
    const std::vector<std::string> faults = load->Validate();
    if (!faults.empty()) {
        std::string text;
        // Puts the faults into one log entry, one per line.
        for (const std::string& f : faults) text += "\n" + f;
        gf::Log::Error(std::string(ForgeConfiguration::kResource) + ": the forge configuration is faulty:" + text);
        auto empty = std::make_shared<ForgeConfiguration>(*load);
        // Clearing the levels is what switches the journeyman off; the rest of the configuration
        // stays as loaded.
        empty->journeyman.levels.clear();
        return empty;
    }
    return std::make_shared<ForgeConfiguration>(std::move(*load));
}

int JourneymanDataController::Level() const { return Prefs().GetInt(kLevelKey, 0); }
void JourneymanDataController::SetLevel(int level) { Prefs().SetInt(kLevelKey, level); }
// This key holds a count of searches, not an instant, whatever its text suggests.
int JourneymanDataController::SearchesStarted() { return Prefs().GetInt(kSearchesKey, 0); }
void JourneymanDataController::SetSearchesStarted(int n) { Prefs().SetInt(kSearchesKey, n); }

std::optional<JourneymanLevelData> JourneymanDataController::GetLevelData() const { return Data().LevelData(Level()); }
std::optional<JourneymanLevelData> JourneymanDataController::GetNextLevelData() const {
    return Data().NextLevelData(Level());
}

int JourneymanDataController::GetTimerTime() const {
    // Without a level there is no search to time, so the periods are not consulted.
    if (!GetLevelData()) return 0;
    return Data().SearchDuration(SearchesStarted());
}

std::optional<RewardPoolItem> JourneymanDataController::DetermineReward(const JourneymanLevelData& levelData) const {
    // The rules get their random numbers through this function and need not know the engine's
    // generator.
    return Data().DetermineReward(levelData, [](int min, int max) { return gf::Random::Default().Range(min, max); });
}

void JourneymanDataController::SaveRewardAsync(const SavedJourneymanReward& reward, std::function<void(bool)> done) const {
    gf::SaveFileStore* store = Store();
    if (!store) {
        // Without a store the answer comes before this method returns, so callers must be ready
        // for done to run at once.
        if (done) done(false);
        return;
    }
    store->Save(kRewardFile, reward.ToJson(), [done = std::move(done)](gf::SaveFileOperation& op) {
        if (op.Failed()) gf::Log::Error("JourneymanDataController: " + op.Error());
        if (done) done(!op.Failed());
    });
}

// The flag tells "nothing saved" from "could not find out": a missing or unreadable file gives no
// reward with true, a store failure gives no reward with false. A caller that drew a new reward on
// false could write over one that still exists.
void JourneymanDataController::LoadSavedRewardAsync(
    std::function<void(std::optional<SavedJourneymanReward>, bool)> done) const {
    gf::SaveFileStore* store = Store();
    if (!store) {
        if (done) done(std::nullopt, false);
        return;
    }
    // The lambda is mutable so that done can be moved on into the load callback; otherwise the
    // move would only copy it.
    store->Exists(kRewardFile, [store, done = std::move(done)](gf::SaveFileOperation& exists) mutable {
        if (exists.Failed()) {
            gf::Log::Error("JourneymanDataController: " + exists.Error());
            if (done) done(std::nullopt, false);
            return;
        }
        if (!exists.exists) {
            if (done) done(std::nullopt, true);
            return;
        }
        // Load is asked for only once the file is known to exist, which keeps a first run from
        // being reported as a failure.
        store->Load(kRewardFile, [done = std::move(done)](gf::SaveFileOperation& load) {
            if (load.Failed()) {
                gf::Log::Error("JourneymanDataController: " + load.Error());
                if (done) done(std::nullopt, false);
                return;
            }
            std::optional<SavedJourneymanReward> reward = SavedJourneymanReward::FromJson(load.text);
            // Unreadable content is no reward: a new one is drawn and written over it.
            if (!reward) gf::Log::Warning(std::string(kRewardFile) + " holds no reward this game can read; it is replaced");
            if (done) done(reward, true);
        });
    });
}

void JourneymanDataController::DeleteSavedRewardAsync(std::function<void(bool)> done) const {
    gf::SaveFileStore* store = Store();
    if (!store) {
        if (done) done(false);
        return;
    }
    // Like saving, it passes the store's result on through done and logs an error.
    store->Delete(kRewardFile, [done = std::move(done)](gf::SaveFileOperation& op) {
        if (op.Failed()) gf::Log::Error("JourneymanDataController: " + op.Error());
        if (done) done(!op.Failed());
    });
}

bool JourneymanRewardIssuer::Give(const RewardPoolItem& item) const {
    const std::string key = InventoryKey(item.rewardType);
    // An empty key marks a type with no inventory entry; nothing is written then.
    if (key.empty()) {
        gf::Log::Error("JourneymanRewardIssuer: rewardType " + std::to_string(static_cast<int>(item.rewardType)) +
                       " is out of range");
        return false;
    }
    gf::Preferences& prefs = Prefs();
    // Adds to what is held: 3 in stock and a count of 2 give 5, and a missing key counts as 0.
    // Nothing here marks the reward as given, so a second call adds it again.
    prefs.SetInt(key, prefs.GetInt(key, 0) + item.count);
    return true;
}

}  // namespace glintfall
