#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "support/economy_env.h"
#include "support/scoped_timer_clock.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;

// Ticks and countdown ends are recorded apart, so a test can check the order within each kind but
// not between the two.
struct Heard {
    std::vector<std::pair<long, int>> updates;  // (seconds left, lives)
    std::vector<int> finishes;
};

// Subscribes a display-like listener pair and records what it hears.
LivesSystem::Subscription Listen(LivesSystem& lives, Heard& heard) {
    // Both listeners write into the caller's record by reference, so it must outlive the
    // subscription. Subscribing also calls one of them straight away with the present state; tests
    // that want only later calls reset the record afterwards.
    return lives.Subscribe([&heard](TimeSpan left, int n) { heard.updates.emplace_back(left.count(), n); },
                           [&heard](int n) { heard.finishes.push_back(n); });
}

class LivesSystemTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    EconomyEnv game;
    gf::Preferences& prefs() { return game.env.prefs(); }
};

TEST_F(LivesSystemTest, StartCatchesUpWithTheStoredDueMoment) {
    struct Case {
        const char* name;
        int lives;
        std::optional<double> dueIn;  // seconds from now; nullopt: the key is absent
        const char* storedText;       // stored instead of a due moment when set
        int expectedLives;
        bool running;
        long secondsLeft;     // when running
        int finishedWith;     // the count onCountdownFinished announced, -1 for none
    };
    const double life = 1800;
    const std::vector<Case> cases{
        {"two and a half lives in the past", 1, -2.5 * life, nullptr, 4, true, 900, 4},
        {"caught up past the maximum", 3, -2.5 * life, nullptr, 5, false, 0, 5},
        {"due exactly now", 2, 0.0, nullptr, 3, true, 1800, 3},
        {"still in the future", 2, 600.4, nullptr, 2, true, 600, -1},
        {"less than a second ahead", 2, 0.4, nullptr, 2, true, 0, -1},
        {"clock set back by ten lives", 2, 10 * life, nullptr, 2, true, 1800, -1},
        {"clock set back by years", 0, 5.0 * 365 * 24 * 3600, nullptr, 0, true, 1800, -1},
        {"lives already full", 5, -3 * life, nullptr, 5, false, 0, -1},
        {"never counted down, first start", 2, std::nullopt, nullptr, 2, true, 1800, -1},
        {"text that is not a date-time", 2, std::nullopt, "soon", 2, true, 1800, -1},
        {"a number without the local marker", 2, std::nullopt, "638500000000000000", 2, true, 1800, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Configure({.maxLives = 5, .timeToNextLife = 1800});
        prefs().DeleteAll();
        prefs().SetInt("num_lives", c.lives);
        if (c.dueIn) prefs().SetString("next_life_time", game.DueIn(*c.dueIn));
        if (c.storedText) prefs().SetString("next_life_time", c.storedText);
        // The component starts on the first frame; listeners subscribed by then hear the catch-up.
        gf::Instantiate(GlintfallManager::Template());
        Heard heard;
        GlintfallManager::instance->livesSystem->onCountdownFinished.AddListener(
            [&heard](int n) { heard.finishes.push_back(n); });
        game.env.Frame(0.0);

        LivesSystem& lives = game.lives();
        EXPECT_EQ(prefs().GetInt("num_lives"), c.expectedLives);
        EXPECT_EQ(lives.runningCountdown, c.running);
        if (c.running) {
            EXPECT_EQ(lives.timeSpan.count(), c.secondsLeft);
            // A moment still ahead stays as stored, however far; a new wait ends where it is shown.
            const double stored = c.dueIn && *c.dueIn > 0 ? *c.dueIn : static_cast<double>(c.secondsLeft);
            EXPECT_NEAR(game.StoredDueInSeconds(), stored, 1e-6);
        }
        if (c.finishedWith >= 0) {
            EXPECT_EQ(heard.finishes, std::vector<int>{c.finishedWith});
        } else {
            EXPECT_TRUE(heard.finishes.empty());
        }
        game.env.Restart();
    }
    EXPECT_TRUE(log.Contains(
        "LivesSystem: next_life_time holds \"soon\", not a date-time; the next life is due in 1800 s"));
}

TEST_F(LivesSystemTest, ReturningFromTheBackgroundCatchesUpAndPausingDoesNothing) {
    game.Configure({.maxLives = 5, .timeToNextLife = 1800, .initialLives = 1});
    game.StartGame();
    LivesSystem& lives = game.lives();
    ASSERT_TRUE(lives.runningCountdown);
    EXPECT_EQ(lives.timeSpan.count(), 1800);

    game.env.engine().SetPaused(true);
    EXPECT_TRUE(lives.runningCountdown);
    EXPECT_EQ(prefs().GetInt("num_lives"), 1);
    // 1800 s for the life that was due, then 2700 s more: one more life and half of the next.
    game.clock->Advance(1800 + 2700);
    // Only the clock has moved and no frame has run, so the lives gained here come from the resume
    // and not from ticks.
    game.env.engine().SetPaused(false);
    EXPECT_EQ(prefs().GetInt("num_lives"), 3);
    EXPECT_TRUE(lives.runningCountdown);
    EXPECT_EQ(lives.timeSpan.count(), 900);
}

// The clock set back, the game opened, the clock put right: no life comes early, none is lost.
TEST_F(LivesSystemTest, AClockSetBackAndForwardGainsNothing) {
    struct Step {
        double clockMove;  // seconds the clock moves before the game opens again
        double played;     // seconds played after opening, clock moving with them
        int lives;
        long shown;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const double day = 24 * 3600.0;
    const std::vector<Case> cases{
        {"back a day, then the real time", {{-day, 0, 2, 1800}, {day + 1000, 0, 2, 800}, {800, 0, 3, 1800}}},
        {"back a day and played there", {{-day, 60, 2, 1800}, {day - 60 + 1799, 0, 2, 1}, {1, 0, 3, 1800}}},
        {"back an hour, played through it",
         {{-3600, 1800, 2, 1800}, {0, 1800, 2, 1800}, {0, 1, 2, 1799}, {0, 1799, 3, 1800}}},
        {"forward, then back before the due moment",
         {{900, 0, 2, 900}, {-2000, 0, 2, 1800}, {2000, 0, 2, 900}, {900, 0, 3, 1800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Configure({.maxLives = 5, .timeToNextLife = 1800, .initialLives = 3});
        game.StartGame();
        game.lives().RemoveLife();  // a life lost now: the next one is due in 1800 s
        const std::string due = prefs().GetString("next_life_time");
        int index = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            game.env.Stop();
            game.clock->Advance(step.clockMove);
            game.env.Start();
            game.StartGame();
            game.env.engine().time().SetMaxDeltaSeconds(1.0);  // whole-second frames
            if (step.played > 0) game.Pass(step.played, 1.0);
            EXPECT_EQ(prefs().GetInt("num_lives"), step.lives);
            EXPECT_EQ(game.lives().timeSpan.count(), step.shown);
            if (step.lives == 2) {
                EXPECT_EQ(prefs().GetString("next_life_time"), due) << "rewritten";
            }
        }
        game.env.Restart();
    }
}

// A life lost with the clock in 2099, then the clock put right: the life comes back after its time
// in play, and the rule against clocks set back still holds.
TEST_F(LivesSystemTest, AClockOnceFarAheadLocksNobodyOut) {
    testing::ScopedTimerClock timers(game.clock);
    game.Configure({.maxLives = 5, .timeToNextLife = 1800, .initialLives = 5});
    game.clock->Set(2099, 1, 1, 12);
    game.StartGame();
    game.lives().RemoveLife();
    EXPECT_EQ(prefs().GetInt("num_lives"), 4);
    game.env.Stop();

    for (int year : {2026, 2027}) {
        SCOPED_TRACE(year);
        timers.SetWhileClosed(year, 6, 1);
        game.env.Start();
        game.StartGame();
        game.env.engine().time().SetMaxDeltaSeconds(1.0);
        EXPECT_EQ(prefs().GetInt("num_lives"), 4);
        if (year == 2026) {
            game.Pass(1700, 1.0);
            EXPECT_EQ(prefs().GetInt("num_lives"), 4) << "nothing gained from the clock set back";
            game.Pass(101, 1.0);
            EXPECT_EQ(prefs().GetInt("num_lives"), 5) << "the life came back in play";
            game.lives().RemoveLife();
        } else {
            // The life lost in 2026 counts its time in play too: back after 1800 s, not in 2099.
            game.Pass(1801, 1.0);
            EXPECT_EQ(prefs().GetInt("num_lives"), 5);
        }
        game.env.Stop();
    }
    game.env.Start();
}

TEST_F(LivesSystemTest, ACountdownSurvivesARestartOfTheGame) {
    game.Configure({.maxLives = 5, .timeToNextLife = 1800, .initialLives = 2});
    game.StartGame();
    game.Pass(10.0);
    EXPECT_EQ(game.lives().timeSpan.count(), 1790);
    game.env.Stop();

    // These 100 s pass while the game is stopped, and they still count: 1790 - 100 leaves 1690.
    game.clock->Advance(100);
    game.env.Start();
    game.StartGame();
    EXPECT_EQ(prefs().GetInt("num_lives"), 2);
    EXPECT_TRUE(game.lives().runningCountdown);
    EXPECT_EQ(game.lives().timeSpan.count(), 1690);
}

TEST_F(LivesSystemTest, EachSecondTicksTheCountdownAndItsEndAddsALifeUpToTheMaximum) {
    game.Configure({.maxLives = 3, .timeToNextLife = 3, .initialLives = 1});
    game.StartGame();
    LivesSystem& lives = game.lives();
    Heard heard;
    Listen(lives, heard);
    // Drops the update that subscribing itself delivered, so the lists below start with the first
    // tick.
    heard = {};

    game.Pass(1.0);
    EXPECT_EQ(lives.timeSpan.count(), 2);
    EXPECT_NEAR(game.StoredDueInSeconds(), 2.0, 1e-6);
    game.Pass(2.0);
    EXPECT_EQ(prefs().GetInt("num_lives"), 2);
    EXPECT_TRUE(lives.runningCountdown);
    EXPECT_EQ(lives.timeSpan.count(), 3);
    game.Pass(3.0);
    EXPECT_EQ(prefs().GetInt("num_lives"), 3);
    EXPECT_FALSE(lives.runningCountdown);
    game.Pass(5.0);
    EXPECT_EQ(prefs().GetInt("num_lives"), 3);

    // The tick that reaches zero still carries the old count, {0, 1}; the life is added after it,
    // and the new countdown reports {3, 2}. No {3, 3} follows, because at the maximum of 3 no
    // countdown starts. The ends likewise report 1 and 2 before their life is added, and the 3
    // comes from finding the lives full.
    const std::vector<std::pair<long, int>> updates{{2, 1}, {1, 1}, {0, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}};
    EXPECT_EQ(heard.updates, updates);
    // Each countdown's end is announced, and the last one finds the lives full.
    EXPECT_EQ(heard.finishes, (std::vector<int>{1, 2, 3}));
}

TEST_F(LivesSystemTest, ChangesKeepLivesWithinZeroAndTheMaximum) {
    game.Configure({.maxLives = 5, .timeToNextLife = 1800, .livesRefillCost = 12, .initialCoins = 30,
                    .initialLives = 5});
    game.StartGame();
    LivesSystem& lives = game.lives();
    // At the maximum nothing counts down and no due moment is stored.
    EXPECT_FALSE(lives.runningCountdown);
    EXPECT_FALSE(prefs().HasKey("next_life_time"));

    lives.RemoveLife();
    EXPECT_EQ(prefs().GetInt("num_lives"), 4);
    EXPECT_TRUE(lives.runningCountdown);
    game.Pass(100.0);
    // A second loss leaves the running countdown alone.
    lives.RemoveLife();
    // 1800 - 100 s; a restarted countdown would read 1800 again.
    EXPECT_EQ(lives.timeSpan.count(), 1700);
    // Three lives are left here, so the last three of the six losses must stop at 0.
    for (int i = 0; i < 6; ++i) lives.RemoveLife();
    EXPECT_EQ(prefs().GetInt("num_lives"), 0);

    Heard heard;
    Listen(lives, heard);
    heard = {};
    lives.RefillLives();
    EXPECT_EQ(prefs().GetInt("num_lives"), 5);
    // A refill has one price however many lives are missing: five were, and 30 - 12 leaves 18.
    EXPECT_EQ(prefs().GetInt("num_coins"), 18);
    EXPECT_FALSE(lives.runningCountdown);
    EXPECT_EQ(heard.finishes, std::vector<int>{5});
    // A countdown end at the maximum adds nothing.
    lives.AddLife();
    EXPECT_EQ(prefs().GetInt("num_lives"), 5);
}

TEST_F(LivesSystemTest, SubscribingBringsTheListenersUpToDateAndUnsubscribingStopsThem) {
    game.Configure({.maxLives = 5, .timeToNextLife = 1800, .initialLives = 3});
    game.StartGame();
    LivesSystem& lives = game.lives();
    Heard first;
    const LivesSystem::Subscription subscription = Listen(lives, first);
    // While a countdown runs, a new subscriber gets an update at once; with full lives it gets the
    // finish call instead, as the second listener shows below.
    EXPECT_EQ(first.updates, (std::vector<std::pair<long, int>>{{1800, 3}}));
    EXPECT_TRUE(first.finishes.empty());

    lives.Unsubscribe(subscription);
    game.Pass(1.0);
    EXPECT_EQ(first.updates.size(), 1u);

    lives.RefillLives();
    Heard second;
    Listen(lives, second);
    EXPECT_TRUE(second.updates.empty());
    EXPECT_EQ(second.finishes, std::vector<int>{5});

    // A listener tied to an object that is gone is never called.
    Heard orphan;
    {
        gf::GameObject& display = game.env.world().CreateObject("LivesDisplay");
        lives.Subscribe([&orphan](TimeSpan left, int n) { orphan.updates.emplace_back(left.count(), n); },
                        [&orphan](int n) { orphan.finishes.push_back(n); }, &display);
        gf::Destroy(display);
        game.env.Frame(0.0);
    }
    // Clears the call made while the display still existed. The loss below then starts a countdown
    // from full lives, which a living display would hear.
    orphan = {};
    lives.RemoveLife();
    EXPECT_TRUE(orphan.updates.empty());
}

TEST_F(LivesSystemTest, QuittingDuringALevelCostsOneLifeAndIsSaved) {
    struct Case {
        const char* name;
        bool inLevel;
        int lives;
        int afterQuit;
        bool countdownStarted;
    };
    // With no lives left the quit takes nothing, yet it still starts a countdown, so the next life
    // is on its way when the game opens again.
    const std::vector<Case> cases{
        {"from the map", false, 3, 3, false},
        {"from a level", true, 3, 2, true},
        {"from a level with no lives left", true, 0, 0, true},
        {"from a level with full lives", true, 5, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Configure({.maxLives = 5, .timeToNextLife = 1800, .initialLives = c.lives});
        prefs().DeleteAll();
        game.StartGame();
        // Nothing counts down yet, so a start caused by the quit shows in the stored moment.
        prefs().DeleteKey("next_life_time");
        game.lives().runningCountdown = false;
        GlintfallManager::instance->levelInPlay = c.inLevel;  // what the board says while it plays
        game.env.Frame(0.0);
        game.env.Stop();  // the application quits

        game.env.Start();
        // Read after a new start, so this is what the quit saved; the default of -1 tells a
        // missing key from a real count of 0.
        EXPECT_EQ(prefs().GetInt("num_lives", -1), c.afterQuit);
        EXPECT_EQ(prefs().HasKey("next_life_time"), c.countdownStarted);
        game.env.Restart();
    }
}

TEST(LivesFormat, CountdownTextShowsMinutesAndSecondsComponents) {
    struct Case {
        long seconds;
        const char* text;
    };
    // A negative time is shown as zero, and 86399 s, one second short of a day, loses its 23 hours
    // and reads 59:59.
    const std::vector<Case> cases{
        {3909, "05:09"},  // 1 h 5 min 9 s: hours are not shown
        {1800, "30:00"}, {59, "00:59"}, {60, "01:00"}, {0, "00:00"}, {-1, "00:00"}, {86399, "59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(LivesSystem::FormatCountdown(TimeSpan{c.seconds}), c.text) << c.seconds;
}

TEST(LivesFormat, DueMomentIsTheDecimalTextOfALocalMarkedDateTime) {
    // The instant is positive, so adding INT64_MIN cannot overflow and gives a negative number,
    // hence the leading minus sign checked below.
    const int64_t utc = *gf::DateTime::FromCivil(2024, 5, 1, 7, 30, 0);
    const std::string text = LivesSystem::EncodeDueMoment(utc);
    // Bits 63..62 are 1,0 and the low bits are the instant: the number is the ticks plus INT64_MIN.
    EXPECT_EQ(text, std::to_string(utc + INT64_MIN));
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(LivesSystem::DecodeDueMoment(text), utc);

    // The plain digits fail although they are a valid number, because their top bits lack the
    // local marker; the twenty nines do not fit 64 bits.
    for (const char* bad : {"", "soon", "12 34", "638500000000000000", "-", "99999999999999999999"})
        EXPECT_EQ(LivesSystem::DecodeDueMoment(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace glintfall
