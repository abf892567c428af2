/*
 * Turns game progress into design-event names and hands them to the analytics service the engine
 * holds at that moment. The reporting methods put a name together from fixed text, an optional
 * category and a padded number, then pass it to Send. The service is looked up again for each
 * event, so nothing here has to be told when one is installed.
 */
#include "services/ga_manager.h"

#include "engine/core/engine.h"
#include "services/analytics_service.h"

namespace glintfall {

namespace {
// Null when there is no engine; both callers test the result before using it.
IAnalyticsService* Analytics() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<IAnalyticsService>() : nullptr;
}
}  // namespace

void GAManager::Init() {
    if (IAnalyticsService* service = Analytics(); service && !service->IsInitialized()) service->Initialize();
}

void GAManager::Send(const std::string& eventName) {
    if (IAnalyticsService* service = Analytics()) service->SendDesignEvent(eventName);
}

// Pads to two digits only: 9 becomes "09" and 10 stays "10", but as text "105" still sorts before
// "12".
std::string GAManager::FormatNumber(int number) {
    std::string text = std::to_string(number);
    if (number < 10) text.insert(text.begin(), '0');
    return text;
}

// With column Passed, 15 steps give "FirstCategory_PassedLevel:Level_", 16 move to SecondCategory
// and 31 to ThirdCategory. The prefix ends in "Level_" because the callers append the level
// number.
std::string GAManager::StepsPrefix(int countSteps, StepsColumn column) {
    const char* category = countSteps <= 15 ? "FirstCategory" : countSteps <= 30 ? "SecondCategory" : "ThirdCategory";
    const char* kind = column == StepsColumn::Passed   ? "_PassedLevel:Level_"
                       : column == StepsColumn::Failed ? "_FailedLevel:Level_"
                                                       : "_SecondChance:Level_";
    return std::string(category) + kind;
}

void GAManager::OpenOrder(int count) { Send("Orders:OrderOpen_" + FormatNumber(count)); }

void GAManager::OrderMaxStars(int count) { Send("OrdersStars:MaxStars_" + FormatNumber(count)); }

// Level 7 with 3 stars gives "3_Stars:Level_07"; the star count is not padded.
void GAManager::CountStarsLevel(int count, int countStars) {
    Send(std::to_string(countStars) + "_Stars:Level_" + FormatNumber(count));
}

void GAManager::CountStepsLevelPassed(int count, int countSteps, bool isPassed) {
    Send(StepsPrefix(countSteps, isPassed ? StepsColumn::Passed : StepsColumn::Failed) + FormatNumber(count));
}

void GAManager::CountStepsSecondChance(int count, int countSteps) {
    Send(StepsPrefix(countSteps, StepsColumn::SecondChance) + FormatNumber(count));
}

void GAManager::TimerTap() { Send("Ironhaven:Transition"); }

void GAManager::NoBoostersLevel(int count) { Send("NoBoosters:Level_" + FormatNumber(count)); }

void GAManager::BoostersLevel(int count) { Send("Boosters:Level_" + FormatNumber(count)); }

void GAManager::Journeyman() { Send("Journeyman:Level12"); }

// Sends 2 events per order, 14 per level and 2 at the end: 2 orders and 3 levels make 4 + 42 + 2 =
// 48.
void GAManager::TestCheck() {
    for (int order = 1; order <= ordersTest; ++order) {
        OpenOrder(order);
        OrderMaxStars(order);
    }
    for (int level = 1; level <= levelsTest; ++level) {
        NoBoostersLevel(level);
        BoostersLevel(level);
        for (int stars = 1; stars <= 3; ++stars) CountStarsLevel(level, stars);
        // 5, 18 and 34 fall into the first, second and third step category.
        for (int steps : {5, 18, 34}) CountStepsLevelPassed(level, steps, true);
        for (int steps : {5, 18, 34}) CountStepsLevelPassed(level, steps, false);
        for (int steps : {5, 18, 34}) CountStepsSecondChance(level, steps);
    }
    TimerTap();
    Journeyman();
}

}  // namespace glintfall
