#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/board_enums.h"
#include "core/rules/piece_info.h"

namespace gf::json {
class Fields;
}

namespace glintfall {

enum class CoinIcon : std::int32_t { NoAds, Ads, VerySmall, Small, MediumSmall, MediumLarge, Large, VeryLarge };

enum class SceneType : std::int32_t { isForge, isLevel, isRoulette };

inline constexpr std::array<std::string_view, 8> kCoinIconNames{
    "NoAds", "Ads", "VerySmall", "Small", "MediumSmall", "MediumLarge", "Large", "VeryLarge"};
inline constexpr std::array<std::string_view, 3> kSceneTypeNames{"isForge", "isLevel", "isRoulette"};

constexpr std::string_view ToString(CoinIcon v) { return detail::NameIn(kCoinIconNames, v); }
constexpr std::string_view ToString(SceneType v) { return detail::NameIn(kSceneTypeNames, v); }

// A per-kind score that replaces defaultTileScore.
class TileScoreOverride {
public:
    TileScoreOverride() = default;
    explicit TileScoreOverride(int value) : score(value) {}
    virtual ~TileScoreOverride() = default;
    // "{type}: {score}"
    virtual std::string ToString() const = 0;
    virtual void Reflect(gf::json::Fields& f);

    int score = 0;
};

class BlockScore : public TileScoreOverride {
public:
    BlockScore() = default;
    BlockScore(BlockType block, int value) : TileScoreOverride(value), type(block) {}
    std::string ToString() const override;
    void Reflect(gf::json::Fields& f) override;

    BlockType type = BlockType::Block1;
};

class BlockerScore : public TileScoreOverride {
public:
    BlockerScore() = default;
    BlockerScore(BlockerType blocker, int value) : TileScoreOverride(value), type(blocker) {}
    std::string ToString() const override;
    void Reflect(gf::json::Fields& f) override;

    BlockerType type = BlockerType::None;
};

class BoosterScore : public TileScoreOverride {
public:
    BoosterScore() = default;
    BoosterScore(BoosterType booster, int value) : TileScoreOverride(value), type(booster) {}
    std::string ToString() const override;
    void Reflect(gf::json::Fields& f) override;

    BoosterType type = BoosterType::HorizontalBomb;
};

// Applies when the screen is exactly width x height pixels.
struct ResolutionOverride {
    std::string name;
    int width = 0;
    int height = 0;
    float zoomLevel = 0.0f;
    float canvasScalingMatch = 0.0f;

    void Reflect(gf::json::Fields& f);
};

// One coin pack of the coin shop.
struct IapItem {
    std::string storeId;
    int numCoins = 0;
    int discount = 0;
    bool mostPopular = false;
    bool bestValue = false;
    CoinIcon coinIcon = CoinIcon::NoAds;

    void Reflect(gf::json::Fields& f);
};

// The game-wide tuning record read from "game_configuration". Members keep the file's order.
class GameConfiguration {
public:
    // The configuration's file in the assets folder; only the game's assets folder has it.
    static constexpr const char* kFileName = "game_configuration.json";

    int maxLives = 0;
    int timeToNextLife = 0;
    int livesRefillCost = 0;
    int initialCoins = 0;
    int initialLives = 0;
    int numExtraMoves = 0;
    int extraMovesCost = 0;
    int numExtraTime = 0;
    int extraTimeCost = 0;
    int defaultTileScore = 0;
    std::vector<std::shared_ptr<TileScoreOverride>> tileScoreOverrides;
    std::map<BoosterType, int> boosterNeededMatches{
        {BoosterType::HorizontalBomb, 5}, {BoosterType::VerticalBomb, 5},
        {BoosterType::Dynamite, 6}, {BoosterType::ColorBomb, 7}};
    std::map<BoosterType, int> ingameBoosterAmount{
        {BoosterType::HorizontalBomb, 1}, {BoosterType::VerticalBomb, 1},
        {BoosterType::Dynamite, 1}, {BoosterType::ColorBomb, 1}};
    std::map<BoosterType, int> ingameBoostersAvailable{
        {BoosterType::HorizontalBomb, 1}, {BoosterType::VerticalBomb, 1},
        {BoosterType::Dynamite, 1}, {BoosterType::ColorBomb, 1}};
    std::map<BoosterType, int> ingameBoosterCost{
        {BoosterType::HorizontalBomb, 100}, {BoosterType::VerticalBomb, 100},
        {BoosterType::Dynamite, 100}, {BoosterType::ColorBomb, 100}};
    float defaultZoomLevel = 0.0f;
    float defaultCanvasScalingMatch = 0.0f;
    std::vector<ResolutionOverride> resolutionOverrides;
    std::string adsGameIdIos;
    std::string adsGameIdAndroid;
    bool adsTestMode = false;
    int rewardedAdCoins = 0;
    // Coins a won level pays for each star earned in the run.
    int winCoinsPerStar = 0;
    std::vector<IapItem> iapItems;

    // A member the file leaves out keeps its default; a booster map entry the file gives
    // replaces only that entry.
    void Reflect(gf::json::Fields& f);

    // Score of one destroyed board piece. A collectable block scores 100 whatever the overrides
    // say; otherwise the first override of the piece's kind and type wins, then defaultTileScore.
    int GetScore(const PieceInfo& piece) const;
    int GetScore(BlockType type, bool isCollect) const;
    int GetScore(BoosterType type) const;
    // Score of one broken blocker.
    int GetBlockerScore(BlockerType type) const;
    // Coins for one board booster: ingameBoosterCost over ingameBoosterAmount (100 and 1 when the file
    // leaves them out); an amount below 1 prices one booster at the whole cost.
    int BoosterPrice(BoosterType type) const;

    static constexpr int kCollectableScore = 100;
};

}  // namespace glintfall
