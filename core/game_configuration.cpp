/*
 * Ties the tuning record to its JSON names and answers score and price questions from it. The
 * Reflect methods pair each key with a member, and the two PolymorphicTypes functions at the end
 * translate between an override's class and its type name, so one list can mix block, blocker and
 * booster scores. The score lookups scan that list by class and type and fall back to
 * defaultTileScore. Prices come from two maps keyed by booster type.
 */
#include "core/game_configuration.h"

#include "core/game_configuration_json.h"

namespace glintfall {

namespace {

// Scans in list order and stops at the first match, so with Block1 listed at 20 and again at 50
// the answer is 20. The class is checked as well as the type because a block, a blocker and a
// booster can share the same underlying enum number.
template <typename Override, typename Type>
int FirstOverride(const std::vector<std::shared_ptr<TileScoreOverride>>& overrides, Type type, int fallback) {
    for (const auto& entry : overrides) {
        // A null entry makes the cast yield null, so it is passed over like an entry of another
        // class.
        if (const auto* typed = dynamic_cast<const Override*>(entry.get()); typed != nullptr && typed->type == type) {
            return typed->score;
        }
    }
    return fallback;
}

std::string Describe(std::string_view typeName, int score) {
    return std::string(typeName) + ": " + std::to_string(score);
}

}  // namespace

void TileScoreOverride::Reflect(gf::json::Fields& f) { f("score", score); }

void BlockScore::Reflect(gf::json::Fields& f) {
    // The base call adds the shared score field; without it the override would keep a score of 0
    // from the file.
    TileScoreOverride::Reflect(f);
    f("type", type);
}

void BlockerScore::Reflect(gf::json::Fields& f) {
    TileScoreOverride::Reflect(f);
    f("type", type);
}

void BoosterScore::Reflect(gf::json::Fields& f) {
    TileScoreOverride::Reflect(f);
    f("type", type);
}

void ResolutionOverride::Reflect(gf::json::Fields& f) {
    f("name", name);
    f("width", width);
    f("height", height);
    f("zoomLevel", zoomLevel);
    f("canvasScalingMatch", canvasScalingMatch);
}

void IapItem::Reflect(gf::json::Fields& f) {
    f("storeId", storeId);
    f("numCoins", numCoins);
    f("discount", discount);
    f("mostPopular", mostPopular);
    f("bestValue", bestValue);
    f("coinIcon", coinIcon);
}

// The strings are the keys of the configuration file, so changing one here leaves the value in an
// existing file unread.
void GameConfiguration::Reflect(gf::json::Fields& f) {
    f("maxLives", maxLives);
    f("timeToNextLife", timeToNextLife);
    f("livesRefillCost", livesRefillCost);
    f("initialCoins", initialCoins);
    f("initialLives", initialLives);
    f("numExtraMoves", numExtraMoves);
    f("extraMovesCost", extraMovesCost);
    f("numExtraTime", numExtraTime);
    f("extraTimeCost", extraTimeCost);
    f("defaultTileScore", defaultTileScore);
    f("tileScoreOverrides", tileScoreOverrides);
    f("boosterNeededMatches", boosterNeededMatches);
    f("ingameBoosterAmount", ingameBoosterAmount);
    f("ingameBoostersAvailable", ingameBoostersAvailable);
    f("ingameBoosterCost", ingameBoosterCost);
    f("defaultZoomLevel", defaultZoomLevel);
    f("defaultCanvasScalingMatch", defaultCanvasScalingMatch);
    f("resolutionOverrides", resolutionOverrides);
    f("adsGameIdIos", adsGameIdIos);
    f("adsGameIdAndroid", adsGameIdAndroid);
    f("adsTestMode", adsTestMode);
    f("rewardedAdCoins", rewardedAdCoins);
    f("winCoinsPerStar", winCoinsPerStar);
    f("iapItems", iapItems);
}

// The qualified call is needed because the member ToString hides the free functions that name the
// enum values.
std::string BlockScore::ToString() const { return Describe(glintfall::ToString(type), score); }
std::string BlockerScore::ToString() const { return Describe(glintfall::ToString(type), score); }
std::string BoosterScore::ToString() const { return Describe(glintfall::ToString(type), score); }

int GameConfiguration::GetScore(BlockType type, bool isCollect) const {
    if (isCollect) {
        return kCollectableScore;
    }
    return FirstOverride<BlockScore>(tileScoreOverrides, type, defaultTileScore);
}

int GameConfiguration::GetScore(BoosterType type) const {
    return FirstOverride<BoosterScore>(tileScoreOverrides, type, defaultTileScore);
}

int GameConfiguration::GetScore(const PieceInfo& piece) const {
    switch (piece.kind) {
        case PieceKind::Block: return GetScore(piece.blockType, piece.isCollect);
        case PieceKind::Booster: return GetScore(piece.boosterType);
        // A piece that is neither block nor booster leaves the switch and scores defaultTileScore.
        case PieceKind::None: break;
    }
    return defaultTileScore;
}

int GameConfiguration::BoosterPrice(BoosterType type) const {
    // Uses find because operator[] would insert a missing type and cannot be called on a const
    // map.
    const auto cost = ingameBoosterCost.find(type);
    const auto amount = ingameBoosterAmount.find(type);
    const int coins = cost == ingameBoosterCost.end() ? 100 : cost->second;
    const int count = amount == ingameBoosterAmount.end() ? 1 : amount->second;
    // Whole-number division rounds a positive price down: 100 coins for 3 boosters gives 33 each.
    // The test for counts below 1 also keeps a zero amount from dividing.
    return count < 1 ? coins : coins / count;
}

int GameConfiguration::GetBlockerScore(BlockerType type) const {
    return FirstOverride<BlockerScore>(tileScoreOverrides, type, defaultTileScore);
}

}  // namespace glintfall

// Makes an empty override of the named class, with its members still at their defaults. The names
// must match those NameOf returns, or a written entry could not be created again; a new override
// class needs a branch in both.
std::shared_ptr<glintfall::TileScoreOverride> gf::json::PolymorphicTypes<glintfall::TileScoreOverride>::Create(
    std::string_view typeName) {
    if (typeName == "BlockScore") {
        return std::make_shared<glintfall::BlockScore>();
    }
    if (typeName == "BlockerScore") {
        return std::make_shared<glintfall::BlockerScore>();
    }
    if (typeName == "BoosterScore") {
        return std::make_shared<glintfall::BoosterScore>();
    }
    // An unknown name gives null, which the score lookups tolerate.
    return nullptr;
}

// Finds the name from the object's runtime class. The three classes are siblings, so at most one
// cast succeeds for an entry and the order of the tests does not matter.
std::string_view gf::json::PolymorphicTypes<glintfall::TileScoreOverride>::NameOf(
    const glintfall::TileScoreOverride& entry) {
    if (dynamic_cast<const glintfall::BlockScore*>(&entry) != nullptr) {
        return "BlockScore";
    }
    if (dynamic_cast<const glintfall::BlockerScore*>(&entry) != nullptr) {
        return "BlockerScore";
    }
    if (dynamic_cast<const glintfall::BoosterScore*>(&entry) != nullptr) {
        return "BoosterScore";
    }
    // Reached only by a subclass without a branch above; Create has no match for this name, since
    // the base is abstract.
    return "TileScoreOverride";
}
