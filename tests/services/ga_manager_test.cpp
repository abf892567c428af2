/*
 * Checks the event names GAManager builds from order, level, star and step numbers, and how it
 * behaves with and without an analytics service. Events go through the manager to a local service
 * that appends JSON lines to a file in a temporary directory, and the tests read that file back. A
 * manual clock set two hours ahead of UTC makes the written times predictable. The last two tests
 * do without the fixture: one begins with no service registered, the other formats times directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "services/ga_manager.h"
#include "services/local_analytics_service.h"
#include "support/temp_dir.h"

namespace glintfall {
namespace {

// Member order matters here. The engine is declared after the directory and the clock, so it is
// destroyed before them, together with the service it owns that writes into that directory.
class GAManagerTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    // Noon local time with an offset of 2 * 3600 seconds, which is 10:00 in UTC.
    std::shared_ptr<gf::ManualClock> manual = gf::ManualClock::FromText("2024-05-01T12:00:00", 2 * 3600);
    gf::ScopedClock clock{manual};
    gf::Engine engine;
    LocalAnalyticsService* service = nullptr;

    void SetUp() override {
        auto local = std::make_unique<LocalAnalyticsService>(dir.path());
        // The raw pointer is taken before the move. Ownership passes to the engine, but the object
        // stays at the same address, so the pointer is good for as long as the engine keeps the
        // service.
        service = local.get();
        engine.AddService<IAnalyticsService>(std::move(local));
    }

    // Reads the whole file again on each call, so it includes everything written up to then. A
    // line that is not valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(dir.Read(LocalAnalyticsService::kFileName));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        // Using at() makes a line without an "event" field throw instead of passing as an empty
        // name.
        for (const auto& line : Lines()) names.push_back(line.at("event").get<std::string>());
        return names;
    }
};

TEST_F(GAManagerTest, EventNames) {
    struct Case {
        const char* what;
        std::function<void(GAManager&)> send;
        const char* expected;
    };
    // Order and level numbers are padded to two digits, so 7 becomes 07, while 10 and 100 stay as
    // they are. Steps fall into three groups: up to 15, 16 to 30, and 31 or more, with the cases
    // at 15, 16, 30 and 31 sitting on both edges. For stars the count leads the name, so level 11
    // with 2 stars gives 2_Stars:Level_11.
    const std::vector<Case> cases{
        {"order 7 opened", [](GAManager& g) { g.OpenOrder(7); }, "Orders:OrderOpen_07"},
        {"order 10 opened", [](GAManager& g) { g.OpenOrder(10); }, "Orders:OrderOpen_10"},
        {"order 100 opened", [](GAManager& g) { g.OpenOrder(100); }, "Orders:OrderOpen_100"},
        {"max stars", [](GAManager& g) { g.OrderMaxStars(4); }, "OrdersStars:MaxStars_04"},
        {"stars of order 11", [](GAManager& g) { g.CountStarsLevel(11, 2); }, "2_Stars:Level_11"},
        {"stars of order 3", [](GAManager& g) { g.CountStarsLevel(3, 3); }, "3_Stars:Level_03"},
        {"passed in 15", [](GAManager& g) { g.CountStepsLevelPassed(9, 15, true); },
         "FirstCategory_PassedLevel:Level_09"},
        {"passed in 16", [](GAManager& g) { g.CountStepsLevelPassed(9, 16, true); },
         "SecondCategory_PassedLevel:Level_09"},
        {"passed in 30", [](GAManager& g) { g.CountStepsLevelPassed(9, 30, true); },
         "SecondCategory_PassedLevel:Level_09"},
        {"passed in 31", [](GAManager& g) { g.CountStepsLevelPassed(9, 31, true); },
         "ThirdCategory_PassedLevel:Level_09"},
        {"level 3 in 22", [](GAManager& g) { g.CountStepsLevelPassed(3, 22, true); },
         "SecondCategory_PassedLevel:Level_03"},
        {"failed in 5", [](GAManager& g) { g.CountStepsLevelPassed(12, 5, false); },
         "FirstCategory_FailedLevel:Level_12"},
        {"failed in 40", [](GAManager& g) { g.CountStepsLevelPassed(12, 40, false); },
         "ThirdCategory_FailedLevel:Level_12"},
        {"second chance", [](GAManager& g) { g.CountStepsSecondChance(1, 18); },
         "SecondCategory_SecondChance:Level_01"},
        {"forge visit", [](GAManager& g) { g.TimerTap(); }, "Ironhaven:Transition"},
        {"no boosters", [](GAManager& g) { g.NoBoostersLevel(2); }, "NoBoosters:Level_02"},
        {"boosters", [](GAManager& g) { g.BoostersLevel(20); }, "Boosters:Level_20"},
        {"journeyman", [](GAManager& g) { g.Journeyman(); }, "Journeyman:Level12"},
    };
    std::vector<std::string> expected;
    // All cases write into the same file, so event i belongs to case i and is compared by
    // position.
    for (const auto& c : cases) {
        c.send(GAManager::Instance());
        expected.push_back(c.expected);
    }
    const auto got = Events();
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(got[i], expected[i]) << cases[i].what;
}

TEST_F(GAManagerTest, EachLineCarriesItsUtcTime) {
    // The extra 0.123 s has to come out as the millisecond part, and the two-hour offset has to be
    // taken off: 12:00 local is written as 10:00 with a Z.
    manual->Advance(0.123);
    GAManager::Instance().OpenOrder(1);
    GAManager::Instance().OpenOrder(2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("time"), "2024-05-01T10:00:00.123Z");
    EXPECT_EQ(lines[1].at("event"), "Orders:OrderOpen_02");
}

TEST_F(GAManagerTest, InitStartsTheServiceOnce) {
    // Registering a service does not start it; that is left to Init, which may be called again
    // afterwards.
    EXPECT_FALSE(service->IsInitialized());
    GAManager::Instance().Init();
    EXPECT_TRUE(service->IsInitialized());
    GAManager::Instance().Init();
    EXPECT_TRUE(service->IsInitialized());
}

TEST_F(GAManagerTest, TestCheckWalksOrdersThenLevelsThenTheSingleEvents) {
    GAManager& ga = GAManager::Instance();
    // One order and one level keep the list short: 2 order events, 14 level events and 2 single
    // ones make 18.
    ga.ordersTest = 1;
    ga.levelsTest = 1;
    ga.TestCheck();
    const std::vector<std::string> expected{"Orders:OrderOpen_01",
                                            "OrdersStars:MaxStars_01",
                                            "NoBoosters:Level_01",
                                            "Boosters:Level_01",
                                            "1_Stars:Level_01",
                                            "2_Stars:Level_01",
                                            "3_Stars:Level_01",
                                            "FirstCategory_PassedLevel:Level_01",
                                            "SecondCategory_PassedLevel:Level_01",
                                            "ThirdCategory_PassedLevel:Level_01",
                                            "FirstCategory_FailedLevel:Level_01",
                                            "SecondCategory_FailedLevel:Level_01",
                                            "ThirdCategory_FailedLevel:Level_01",
                                            "FirstCategory_SecondChance:Level_01",
                                            "SecondCategory_SecondChance:Level_01",
                                            "ThirdCategory_SecondChance:Level_01",
                                            "Ironhaven:Transition",
                                            "Journeyman:Level12"};
    // Comparing whole lists also catches a wrong order and any extra event.
    EXPECT_EQ(Events(), expected);
}

TEST(GAManagerWithoutService, DropsEventsQuietlyAndKeepsNoneForALaterService) {
    testing::TempDir dir;
    gf::LogCapture log;
    // The engine starts without an analytics service, so Init and the first event have nowhere to
    // go and must not log a warning or an error.
    gf::Engine engine;
    GAManager::Instance().Init();
    GAManager::Instance().OpenOrder(1);
    EXPECT_TRUE(log.Messages(gf::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Messages(gf::LogLevel::Error).empty());

    // The service arrives only after Init and the first event. The manager has to find it for
    // order 2, and order 1 must not turn up late in the file.
    engine.AddService<IAnalyticsService>(std::make_unique<LocalAnalyticsService>(dir.path()));
    GAManager::Instance().OpenOrder(2);
    std::istringstream lines(dir.Read(LocalAnalyticsService::kFileName));
    std::vector<std::string> events;
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line).at("event"));
    EXPECT_EQ(events, (std::vector<std::string>{"Orders:OrderOpen_02"}));
}

TEST(LocalAnalyticsServiceTime, FormatsUtcWithMilliseconds) {
    const int64_t epoch = gf::date_ticks::kUnixEpoch;
    EXPECT_EQ(LocalAnalyticsService::FormatTime(epoch), "1970-01-01T00:00:00.000Z");
    // A time before the epoch has to be rounded down when it is split: 1 ms earlier is second 59
    // with 999 ms, not second 0 with minus 1 ms.
    EXPECT_EQ(LocalAnalyticsService::FormatTime(epoch - gf::date_ticks::kPerMillisecond), "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace glintfall
