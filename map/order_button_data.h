/*
 * Holds plain values behind paired accessors that share one name: a call without an argument
 * reads, a call with one writes. Setters store what they get without range checks or updates to
 * related fields, so whoever fills the object must keep counts, maxima and flags consistent.
 */
#pragma once

#include <vector>

#include "map/rules/order_rules.h"

namespace glintfall {

// The snapshot of one order that its button hands to the order popup.
class OrderButtonData {
public:
    int upgradeTownButtonNumber = 0;
    int reward = 0;
    int bestReward = 0;  // what three stars pay, shown before any level has stars
    int currentStarsNumber = 0;
    // Not recomputed when levelsNumbers or levelMaxStarsAmount changes.
    int maxStarsNumber = 3;
    int starWallNumber = 0;
    int orderNumber = 0;
    int levelMaxStarsAmount = 3;
    std::vector<int> levelsNumbers;
    bool allLevelsCompleted = false;
    OrderType type = OrderType::diademma;
    // The type needs its namespace here because the getter of the same name hides it inside the
    // class.
    glintfall::CoinsRewardType coinsRewardType = glintfall::CoinsRewardType::low;

    int UpgradeTownButtonNumber() const { return upgradeTownButtonNumber; }
    void UpgradeTownButtonNumber(int v) { upgradeTownButtonNumber = v; }
    int Reward() const { return reward; }
    void Reward(int v) { reward = v; }
    int CurrentStarsNumber() const { return currentStarsNumber; }
    void CurrentStarsNumber(int v) { currentStarsNumber = v; }
    int MaxStarsNumber() const { return maxStarsNumber; }
    void MaxStarsNumber(int v) { maxStarsNumber = v; }
    int StarWallNumber() const { return starWallNumber; }
    void StarWallNumber(int v) { starWallNumber = v; }
    int OrderNumber() const { return orderNumber; }
    void OrderNumber(int v) { orderNumber = v; }
    int LevelMaxStarsAmount() const { return levelMaxStarsAmount; }
    void LevelMaxStarsAmount(int v) { levelMaxStarsAmount = v; }
    // Refers to the member itself, so copy the list if it must outlive this object or a later set.
    const std::vector<int>& LevelsNumbers() const { return levelsNumbers; }
    // Replaces the whole list: setting {4, 5} and then {6} leaves {6}.
    void LevelsNumbers(std::vector<int> v) { levelsNumbers = std::move(v); }
    bool AllLevelsCompleted() const { return allLevelsCompleted; }
    void AllLevelsCompleted(bool v) { allLevelsCompleted = v; }
    OrderType Type() const { return type; }
    void Type(OrderType v) { type = v; }
    glintfall::CoinsRewardType CoinsRewardType() const { return coinsRewardType; }
};

}  // namespace glintfall
