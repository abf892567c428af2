#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gf::json {
class Fields;
}

namespace glintfall {

// What a journeyman's reward gives, and so where it goes.
enum class JourneymanReward : std::int32_t {
    TimeBooster1,
    TimeBooster5,
    TimeBooster10,
    HorizontalBomb,
    VerticalBomb,
    Dynamite,
    ColorBomb,
    Coins,
};
inline constexpr int kJourneymanRewardCount = 8;

// The preference key that receives a reward's count; empty for a value outside the enumeration.
std::string InventoryKey(JourneymanReward type);
const char* ToString(JourneymanReward type);

struct RewardPoolItem {
    JourneymanReward rewardType = JourneymanReward::Coins;
    int count = 0;

    JourneymanReward RewardType() const { return rewardType; }
    int Count() const { return count; }
    bool operator==(const RewardPoolItem&) const = default;
    void Reflect(gf::json::Fields& f);
};

struct JourneymanLevelData {
    int lvl = 1;
    int levelPrice = 0;
    int poolLevel = 1;

    int Lvl() const { return lvl; }
    int LevelPrice() const { return levelPrice; }
    int PoolLevel() const { return poolLevel; }
    void Reflect(gf::json::Fields& f);
};

// The journeyman's levels, reward pool and search durations, as the configuration asset holds them.
// `rewardIcons` maps a reward's integer value to the picture that shows it.
struct JourneymanData {
    std::vector<RewardPoolItem> rewardsPool;
    std::vector<int> timePeriods;
    std::map<int, std::string> rewardIcons;
    std::vector<JourneymanLevelData> levels;

    void Reflect(gf::json::Fields& f);

    // levels[level] while the index points into the list.
    std::optional<JourneymanLevelData> LevelData(int level) const;
    std::optional<JourneymanLevelData> NextLevelData(int level) const;
    // The duration of the search numbered `searchesStarted` (0 for the first); the last entry
    // repeats. 0 without levels data or durations.
    int SearchDuration(int searchesStarted) const;
    // What a search at `level` can find: the first poolLevel entries of the pool, clamped to it.
    // `range(min, max)` is a uniform draw in [min, max).
    std::optional<RewardPoolItem> DetermineReward(const JourneymanLevelData& level,
                                                  const std::function<int(int, int)>& range) const;
    // The picture of the newest reward the next level unlocks (entry poolLevel - 1), if any.
    std::optional<std::string> UnlockIcon(const JourneymanLevelData& nextLevel) const;
    std::optional<std::string> Icon(JourneymanReward type) const;

    // Every fault of the asset, one message each; empty when it can be used.
    std::vector<std::string> Validate() const;
};

// The uncollected reward as "J_RewardData.json" holds it. `search` is the number of searches
// started when it was drawn: once that search is collected the counter has moved on, so a file a
// crash left behind is known as given and never pays twice.
struct SavedJourneymanReward {
    RewardPoolItem item;
    std::optional<int> search;

    std::string ToJson() const;
    // Nullopt for text this code did not write (not an object, a bad type or count).
    static std::optional<SavedJourneymanReward> FromJson(const std::string& text);
    // True when it belongs to the search numbered `searchesStarted`; a file without the number
    // (written before it was kept) is taken as the current one.
    bool BelongsTo(int searchesStarted) const { return !search || *search == searchesStarted; }
};

}  // namespace glintfall
