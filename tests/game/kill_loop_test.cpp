// The game killed at random moments while it wins a level and collects a reward: every round the
// store opens, passes the full integrity check, and holds a consistent prefix of what happened.
// GLINTFALL_KILL_ROUNDS and GLINTFALL_KILL_SEED change the rounds and the seed
// (scripts/kill-loop.sh runs long loops).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "economy/coins_system.h"
#include "engine/storage/save_file_store.h"
#include "engine/util/random.h"
#include "game/board_scene_env.h"
#include "support/temp_dir.h"

namespace glintfall::testing {
namespace {

constexpr const char* kReward = "J_RewardData.json";
constexpr int kInitialCoins = 500;  // BoardEnv's configuration
constexpr int kRewardCoins = 50;
constexpr int kWinCoinsPerStar = 10;

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The child: the real engine and board on the data folder, a level won by its first tap, then the
// pending reward collected the way the game's flows grant one: the coins and the removal of the
// reward's record in one frame.
// `ready` hears one byte when the board is about to take the winning tap: the kills aim at what
// follows. Frames after it keep a real-time pace so a kill can land between any two of them.
[[noreturn]] void PlayUntilDone(const std::filesystem::path& data, int ready) {
    gf::Log::SetStderrEnabled(false);
    // A kill runs no destructor: the child's own scratch folders live inside the round's folder,
    // which the parent removes.
    const auto scratch = data / "scratch";
    std::filesystem::create_directories(scratch);
    setenv("TMPDIR", scratch.c_str(), 1);
    {
        BoardEnv env;
        env.WriteConfiguration(R"(, "winCoinsPerStar": )" + std::to_string(kWinCoinsPerStar));
        env.prefs().Open(data.string());
        auto& saves = env.engine().AddService(std::make_unique<gf::SaveFileStore>(env.prefs()), gf::FrameOrder::SaveFiles);
        TestLevel level;
        level.board = "R R R / G B G / B G B";
        level.goals = R"([{"$type": "ReachScoreGoal", "score": 40}])";
        level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
        level.score1 = 20;
        level.score2 = 40;
        level.score3 = 60;
        env.Play(level);
        const char byte = 'T';
        if (write(ready, &byte, 1) != 1) _exit(3);
        auto paced = [&env](double seconds) {
            for (double t = 0; t < seconds; t += BoardEnv::kCoarseStep) {
                env.Frame(BoardEnv::kCoarseStep);
                std::this_thread::sleep_for(std::chrono::milliseconds(8));
            }
        };
        env.TapCell(0, 0);
        paced(2.5);  // the falls, the win, the delay before the win popup, the popup
        auto pending = saves.Exists(kReward);
        env.Frame();
        if (pending->IsDone() && pending->exists) {
            GlintfallManager::instance->coinsSystem->BuyCoins(kRewardCoins);
            saves.Delete(kReward);
            env.prefs().RequestFullSync();
        }
        paced(0.5);
    }
    _exit(0);
}

std::string Integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Read-write, as the game opens it: a journal a kill left behind is rolled into the file first.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else
            verdict = sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(KillLoop, AKillAtAnyMomentLosesNothingAndDuplicatesNothing) {
    const long rounds = FromEnvironment("GLINTFALL_KILL_ROUNDS", 24);
    const uint64_t seed = static_cast<uint64_t>(FromEnvironment("GLINTFALL_KILL_SEED", 11));
    SCOPED_TRACE("seed " + std::to_string(seed));
    gf::Random random(seed);

    // One whole run first: how long the child takes, and that it ends in the full state.
    // Returns the wait status; `tailMs` gets the time from the tap to the end of a whole run.
    auto runChild = [](const std::filesystem::path& data, int killAfterMs, int* tailMs) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            PlayUntilDone(data, fds[1]);
        }
        close(fds[1]);
        char byte = 0;
        const bool tapping = read(fds[0], &byte, 1) == 1;
        close(fds[0]);
        const auto tap = std::chrono::steady_clock::now();
        if (killAfterMs >= 0 && tapping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (tailMs)
            *tailMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tap).count());
        return status;
    };
    auto prepare = [](const TempDir& dir) {
        // A reward waiting from an earlier version of the game, as a file: it moves into the store.
        std::ofstream(dir.path() / kReward) << R"({"coins": 50})";
    };

    int whole = 0;
    {
        TempDir dir;
        prepare(dir);
        const int status = runChild(dir.path(), -1, &whole);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.path().string()));
        ASSERT_EQ(prefs.GetInt("next_level"), 2);
        ASSERT_EQ(prefs.GetInt("num_coins"),
                  kInitialCoins + kWinCoinsPerStar * prefs.GetInt("level_stars_1") + kRewardCoins);
        ASSERT_FALSE(prefs.GetRecord(kReward));
    }

    int killedBeforeWin = 0, killedAfterWin = 0, killedAfterReward = 0;
    for (long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        prepare(dir);
        const int killAt = random.Range(0, whole + whole / 5);
        const int status = runChild(dir.path(), killAt, nullptr);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        const auto file = dir.path() / "prefs.sqlite";
        if (std::filesystem::exists(file)) {
            ASSERT_EQ(Integrity(file), "ok");
        }
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.path().string()));
        ASSERT_TRUE(prefs.CanSave());

        // The win: the unlock never without the stars and the best score of the level.
        const bool won = prefs.GetInt("next_level") == 2;
        for (const char* key : {"level_stars_1", "trueLevelStarskey1", "trueLevelStarskey", "level_score_1"}) {
            EXPECT_EQ(prefs.GetInt(key) > 0, won) << key << " = " << prefs.GetInt(key);
        }
        // The win's coins come with its stars; the reward is given or still pending, never both and
        // never neither.
        const int winCoins = won ? kWinCoinsPerStar * prefs.GetInt("level_stars_1") : 0;
        const bool pending = prefs.GetRecord(kReward).has_value() || std::filesystem::exists(dir.path() / kReward);
        const int coins = prefs.GetInt("num_coins", kInitialCoins) - winCoins;
        const bool given = coins == kInitialCoins + kRewardCoins;
        EXPECT_TRUE(coins == kInitialCoins || given) << coins << " besides the win's " << winCoins;
        EXPECT_NE(pending, given) << "coins " << coins;
        if (given) {
            EXPECT_TRUE(won);
        }
        (given ? killedAfterReward : won ? killedAfterWin : killedBeforeWin)++;
        if (::testing::Test::HasFailure()) break;
    }
    std::printf("%ld rounds, %d ms from the tap to the end: killed before the win %d, after the win %d, after the reward %d\n", rounds,
                whole, killedBeforeWin, killedAfterWin, killedAfterReward);
}

}  // namespace
}  // namespace glintfall::testing
