/*
 * Gathers the strings and the one number that different parts of the game must agree on, plus
 * helpers that build and test preference keys. The constants are fixed at compile time, so they
 * need no object and no start-up order. The helpers do depend on run-time state: the preference
 * store for key checks and the current services configuration for the store link. Constant names
 * and their texts often differ, so refer to the constant instead of retyping the text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace glintfall {

// Key names and fixed values shared across the game; each key's meaning belongs to the part of the
// game that owns it.
struct CodeData {
    static constexpr const char* storyButtonKey = "StoryButtonKey";
    // Repeats the whole of storyButtonKey's value and differs only by the final 1, so a search by
    // prefix would catch both.
    static constexpr const char* portalToBaseButtonKey = "StoryButtonKey1";
    static constexpr const char* crowCounterKey = "CrowCounterKeyx";
    static constexpr const char* indicatorKey = "xIndicatorKey";
    // 60 x 60 x 1000. The 64-bit type matters in products: 597 hours are 2,149,200,000 ms, already
    // too large for a signed 32-bit integer. It is also unsigned, so a difference that would fall
    // below zero wraps to a huge number.
    static constexpr uint64_t oneHms = 3600000;  // one hour in milliseconds
    static constexpr const char* ppkCurrentStoryStage = "CurrentStoryStage";
    static constexpr const char* trueLevelStars = "trueLevelStarskey";
    // The ending is part of the value, here and in the next two, so nothing should append it
    // again.
    static constexpr const char* orderDataIdentifier = "OrderData.json";
    static constexpr const char* journeymanRewardDataIdentifier = "J_RewardData.json";
    static constexpr const char* dailyRewardDataIdentifier = "DailyRewardData.json";
    static constexpr const char* numCoinsPpk = "num_coins";
    static constexpr const char* rewardDayPpk = "dayKey";
    static constexpr const char* dayOfYearPpk = "DayOfYear";
    static constexpr const char* recdInDayPpk = "rewardRecd";
    static constexpr const char* doNotShowRatePopupPpk = "doNotShowRatePopup";
    static constexpr const char* numberOfTransitionsPpk = "numberOfTransitions";
    static constexpr const char* playerFreeSpins = "playerFreeSpinskey";
    static constexpr const char* playerFreeSpinsAmount = "PlayerFreeSpinsAmountKey";
    static constexpr const char* startTimerTimePpk = "startTimerTime";
    static constexpr const char* journeymanLvlPpk = "journeymanLvl";
    // Differs from the value of timeBooster1 only by the "PPK" ending; the two are separate
    // strings and cannot stand in for each other. The same holds for 5 and 10.
    static constexpr const char* timeBooster1PPK = "timeBooster1PPK";
    static constexpr const char* timeBooster5PPK = "timeBooster5PPK";
    static constexpr const char* timeBooster10PPK = "timeBooster10PPK";
    static constexpr const char* languagesStorage = "LanguagesStorageKey";
    static constexpr const char* enLang = "en";
    static constexpr const char* ruLang = "ru";
    static constexpr const char* levelDntExist = "levelDntExist";
    static constexpr const char* outOfMoves = "Outofmoves";
    static constexpr const char* outOfTime = "Outoftime";
    static constexpr const char* outofmovesDesc = "OutofmovesDesc";
    static constexpr const char* outoftimeDesc = "OutoftimeDesc";
    static constexpr const char* orderDescKey = "orderDescKeyTrans";
    static constexpr const char* matchTutorialKey = "matchTutorialKey";
    static constexpr const char* minusTimeTutorialKey = "minusTimerTimeTutorial";
    // From here to timeBooster10Des the values come in pairs, the second being the first with
    // "Desc" added, as in "Dynamite" and "DynamiteDesc".
    static constexpr const char* horizBomb = "HorizontalBomb";
    static constexpr const char* horizBombDes = "HorizontalBombDesc";
    static constexpr const char* vertBomb = "VerticalBomb";
    static constexpr const char* vertBombDes = "VerticalBombDesc";
    static constexpr const char* dynamite = "Dynamite";
    static constexpr const char* dynamiteDes = "DynamiteDesc";
    static constexpr const char* colorBomb = "ColorBomb";
    static constexpr const char* colorBombDes = "ColorBombDesc";
    static constexpr const char* timeBooster1 = "timeBooster1";
    static constexpr const char* timeBooster1Des = "timeBooster1Desc";
    static constexpr const char* timeBooster5 = "timeBooster5";
    static constexpr const char* timeBooster5Des = "timeBooster5Desc";
    static constexpr const char* timeBooster10 = "timeBooster10";
    static constexpr const char* timeBooster10Des = "timeBooster10Desc";
    // A prefix for IsTutorialCompleted. The step name follows with no separator, so a step "Swap"
    // is looked up as "tutorialKeySwap".
    static constexpr const char* tutorialKey = "tutorialKey";
    // Does not begin with tutorialKey's value, so no step name given to IsTutorialCompleted can
    // reach it; the same goes for tutorialBlockTimerkey.
    static constexpr const char* tutorialBlockBlockskey = "tutorialBlockBlockskeyxx";
    static constexpr const char* tutorialBlockTimerkey = "tutorialBlockTimerkeyx";
    static constexpr const char* upgradeTownKey = "UpgradeTownKey";
    static constexpr const char* orderpopuprewardgiven = "orderpopuprewardgivenkey";
    static constexpr const char* customizToolsKey = "xcustomizToolsKeyx";
    static constexpr const char* orderButtonKey = "OrderButtonKeyxx";
    static constexpr const char* nextOrderButton = "nextOrderButtonppkeyxx";
    static constexpr const char* activeOrderNumber = "activeOrderNumberkey";

    // The store page link, from the services configuration.
    static const std::string& playMarketUrl();

    // Whether the preference store has the key.
    static bool PPKeyExist(const std::string& key);
    // "num_boosters_{0}" with the booster type's value.
    static std::string GetNumBoostersPPKey(int boosterType);
    // Whether the tutorial step's key ("tutorialKey" + step name) exists.
    static bool IsTutorialCompleted(const std::string& tutorialType);
};

}  // namespace glintfall
