#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forge/rules/forge_configuration.h"
#include "forge/rules/journeyman_rules.h"

namespace glintfall {

// The journeyman's configuration (levels, reward pool, search durations, pictures) read from the
// forge's configuration asset, with his saved progress: "journeymanLvl", "startTimerTime" and the
// uncollected reward in "J_RewardData.json". One is shared by the forge scene, its popups and the
// indicators. The file operations complete on later frames, on the main thread.
class JourneymanDataController {
public:
    explicit JourneymanDataController(std::shared_ptr<const ForgeConfiguration> configuration);

    // Reads the asset through the game's JSON loader; an unreadable or faulty asset is logged and
    // leaves a configuration without levels (the journeyman stays away).
    static std::shared_ptr<const ForgeConfiguration> LoadConfiguration();

    const ForgeConfiguration& Configuration() const { return *m_configuration; }
    const JourneymanData& Data() const { return m_configuration->journeyman; }

    int Level() const;
    void SetLevel(int level);
    // Searches started so far.
    static int SearchesStarted();
    static void SetSearchesStarted(int n);

    const std::vector<RewardPoolItem>& RewardsPool() const { return Data().rewardsPool; }
    const std::vector<int>& TimePeriods() const { return Data().timePeriods; }
    std::optional<JourneymanLevelData> GetLevelData() const;
    std::optional<JourneymanLevelData> GetNextLevelData() const;
    bool IdleMechanicsAvailable() const { return GetLevelData().has_value(); }
    // The current search's duration in ms; 0 without a level.
    int GetTimerTime() const;
    // The duration of the search numbered n.
    int DurationOf(int n) const { return Data().SearchDuration(n); }
    std::optional<RewardPoolItem> DetermineReward(const JourneymanLevelData& levelData) const;
    std::optional<std::string> GetIcon(JourneymanReward rewardType) const { return Data().Icon(rewardType); }

    // `done(ok)`; ok is false when the store failed (the error is logged).
    void SaveRewardAsync(const SavedJourneymanReward& reward, std::function<void(bool)> done) const;
    // `done(reward, ok)`: no reward when there is no file.
    void LoadSavedRewardAsync(std::function<void(std::optional<SavedJourneymanReward>, bool)> done) const;
    void DeleteSavedRewardAsync(std::function<void(bool)> done) const;

    static constexpr const char* kRewardFile = "J_RewardData.json";
    static constexpr const char* kLevelKey = "journeymanLvl";
    static constexpr const char* kSearchesKey = "startTimerTime";

private:
    std::shared_ptr<const ForgeConfiguration> m_configuration;
};

// Puts a reward into the player's inventory: its count is added to the key of its type.
class JourneymanRewardIssuer {
public:
    // False (and an error logged) for a type outside the enumeration.
    bool Give(const RewardPoolItem& item) const;
    bool GiveOutReward(const RewardPoolItem& item) const { return Give(item); }
};

}  // namespace glintfall
