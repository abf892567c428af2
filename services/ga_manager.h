#pragma once

#include <string>

#include "core/singleton.h"

namespace glintfall {

class IAnalyticsService;

// Builds the design-event names and sends them through the installed analytics service. Callers
// decide when; without a service the events are dropped.
class GAManager : public Singleton<GAManager> {
public:
    // Used only by TestCheck.
    int levelsTest = 0;
    int ordersTest = 0;

    // Starts the analytics service (once; later calls do nothing).
    void Init();

    void OpenOrder(int count);
    void OrderMaxStars(int count);
    void CountStarsLevel(int count, int countStars);
    void CountStepsLevelPassed(int count, int countSteps, bool isPassed);
    void CountStepsSecondChance(int count, int countSteps);
    void TimerTap();
    void NoBoostersLevel(int count);
    void BoostersLevel(int count);
    void Journeyman();
    // Sends every kind of event once over the configured ranges; for a debug control only.
    void TestCheck();

    // Event-name pieces, public for the callers' tests.
    // Below 10: "0" + the number ("07"); otherwise plain decimal ("12", "105").
    static std::string FormatNumber(int number);
    enum class StepsColumn { Passed, Failed, SecondChance };
    // Prefix of the move category of countSteps: at most 15, 16 to 30, more than 30.
    static std::string StepsPrefix(int countSteps, StepsColumn column);

private:
    void Send(const std::string& eventName);
};

}  // namespace glintfall
