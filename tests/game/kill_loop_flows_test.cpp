// The real game, headless, killed at random moments while it plays a flow that grants something: a
// forge collect, a roulette prize, the daily reward, a coin-shop purchase. After every kill the store
// passes the full integrity check and holds the reward together with what marks it as given, or
// neither. GLINTFALL_KILL_FLOW_ROUNDS (rounds per flow) and GLINTFALL_KILL_SEED change the loop
// (scripts/kill-loop.sh runs long ones).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "support/temp_dir.h"

namespace glintfall::testing {
namespace {

namespace fs = std::filesystem;

// Unset and empty variables both give the fallback. strtol reads leading decimal digits, so "12x"
// gives 12 and "x" gives 0.
long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// One granting flow as data: where the game starts, the input it plays, and two judgements on the
// store it leaves. A killed run has to pass `check` only, while a whole run has to pass both, so
// `check` must accept the state before the grant as well as the one after it.
struct Flow {
    const char* name;
    const char* scene;
    const char* script;
    // Empty when the store holds a state the flow passes through; else what is wrong.
    std::function<std::string(const gf::Preferences&)> check;
    // The state a whole run ends in.
    std::function<bool(const gf::Preferences&)> done;
};

// For failure messages only. It tells a missing balance from a stored one, which the checks below
// cannot, because they read a missing key as 500.
std::string Coins(const gf::Preferences& p) {
    return p.HasKey("num_coins") ? std::to_string(p.GetInt("num_coins")) : "none";
}

const Flow kFlows[] = {
    {"roulette prize", "Roulette",
     "frames 3\nroulette-spins 3\nroulette-draws 40 1 80\nclick Canvas/SingleSpinButton\nwait 5\n"
     "click Canvas/Roulette\nwait 1\nquit\n",
     [](const gf::Preferences& p) -> std::string {
         // The default stands for a balance not yet written, so a kill before the first write
         // counts as the starting 500 coins.
         const int coins = p.GetInt("num_coins", 500);
         if (!p.HasKey("PlayerFreeSpinsAmountKey")) return coins == 500 ? "" : "coins " + Coins(p) + " before any spin";
         const int spins = p.GetInt("PlayerFreeSpinsAmountKey");
         // Spending the spin and paying its prize must reach the store together: 3 spins with 500
         // coins is before, 2 with 600 is after. 2 spins with 500 coins would be a lost prize, 3
         // with 600 a prize that could be won again.
         if ((spins == 3 && coins == 500) || (spins == 2 && coins == 600)) return "";
         return std::to_string(spins) + " spins with " + Coins(p) + " coins";
     },
     [](const gf::Preferences& p) { return p.GetInt("PlayerFreeSpinsAmountKey") == 2; }},
    {"daily reward", "HomeScene",
     "frames 3\nwait 0.5\nclick Canvas/GDPCPopup/AcceptButton\nwait 0.8\ndaily-reward-check\ndaily-reward-wait\n"
     "reload-scene\nframes 2\ndaily-reward-check\ndaily-reward-wait\nclick Canvas/DailyRewardPopup/CollectButton\n"
     "wait 0.3\ndaily-reward-wait\nwait 1\nquit\n",
     [](const gf::Preferences& p) -> std::string {
         const int coins = p.GetInt("num_coins", 500);
         const bool collected = p.HasKey("DayOfYear");
         // The key marks the reward as given and the reward is 50 coins, so 550 coins without the
         // key, or 500 with it, means only half of the grant was stored.
         if (collected ? coins == 550 : coins == 500) return "";
         return std::string(collected ? "collected" : "not collected") + " with " + Coins(p) + " coins";
     },
     [](const gf::Preferences& p) { return p.HasKey("DayOfYear"); }},
    {"coin-shop purchase", "HomeScene",
     "frames 5\nwait 0.5\nclick Canvas/GDPCPopup/AcceptButton\nwait 1\nset-pref tutorialKeyfirstOrder 1\n"
     "click Canvas/PlayButton\nwait-scene LevelScene\nwait 1\ndismiss-popup StartGamePopup\nwait 1\n"
     "click Canvas/TopBar/BuyCoinsBar/BuyButton\nwait 1\n"
     "click Canvas/BuyCoinsPopup/Viewport/Items/Row1/BuyButton\nwait 1\nclick Canvas/StoreConfirmPopup/BuyButton\n"
     "wait 1\nquit\n",
     [](const gf::Preferences& p) -> std::string {
         int consumed = 0;
         if (p.HasKey("LocalStoreJournal")) {
             // With exceptions turned off, text that does not parse comes back as a discarded
             // value, so a half-written journal becomes a failure message instead of ending the
             // test with a throw.
             const auto journal = nlohmann::json::parse(p.GetString("LocalStoreJournal"), nullptr, false);
             if (journal.is_discarded()) return "an unreadable journal";
             // Only entries that are both consumed and for this product count, each adding 1. A
             // missing list or field falls back to a value that adds nothing, so a purchase still
             // under way counts as not delivered.
             for (const auto& e : journal.value("entries", nlohmann::json::array()))
                 consumed += e.value("consumed", false) && e.value("product", "") == "com.glintfall.coins.verysmall";
         }
         const int coins = p.GetInt("num_coins", 500);
         // Each delivery is worth 500 coins: none gives 500, one gives 1000. The script buys once,
         // so two deliveries with 1500 coins would balance and still be refused as a duplicate.
         if (coins == 500 + 500 * consumed && consumed <= 1) return "";
         return std::to_string(consumed) + " purchases delivered with " + Coins(p) + " coins";
     },
     [](const gf::Preferences& p) { return p.GetInt("num_coins") == 1000; }},
    {"forge collect", "HomeScene",
     "wait 0.5\nclick Canvas/GDPCPopup/AcceptButton\nwait 0.8\nclick Canvas/ForgeButton\nwait-scene ForgeScene\n"
     "wait 0.6\nclick Canvas/StoryPopup/OkButton\nwait 0.7\nclick Canvas/Machines/MetalMachine/Booster\nwait 0.8\n"
     "quit\n",
     [](const gf::Preferences& p) -> std::string {
         const int boosters = p.GetInt("num_boosters_0", 2);
         const bool started = p.GetInt("101state", 0) == 1;
         // The machine's state and the booster it hands out belong together: a started machine
         // goes with 3 boosters, a waiting one with the initial 2.
         if (started ? boosters == 3 : boosters == 2) return "";
         return std::string(started ? "machine started" : "machine waiting") + " with " + std::to_string(boosters) +
                " boosters";
     },
     [](const gf::Preferences& p) { return p.GetInt("101state", 0) == 1; }},
};

// Returns "ok" for a sound database, otherwise the first problem found or SQLite's own error text,
// so the caller's comparison prints the cause.
std::string Integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Without the create flag a missing file is an error; with it, SQLite would make an empty
    // database that passes the check. Write access lets SQLite recover from a journal the killed
    // game left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else
            verdict = sqlite3_errmsg(db);
        // The error text was copied into `verdict` above, so finalizing may overwrite it.
        // Finalizing a null statement, as after a failed prepare, does nothing.
        sqlite3_finalize(s);
    }
    // SQLite normally hands out a handle even when opening fails, so the close stands outside the
    // branch.
    sqlite3_close(db);
    return verdict;
}

// One run of the game on `data`; killed after `killAfterMs` unless negative. Returns how long it ran.
int RunGame(const Flow& flow, const fs::path& data, int killAfterMs) {
    // The script lies beside the data folder, not in it, so the test adds nothing to the folder
    // the game stores into.
    const fs::path script = data.parent_path() / "flow.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the child starts.
    std::ofstream(script) << flow.script;
    // Taken before the fork, so the measured length includes the start of the process and kills
    // drawn from it can land during start-up too.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("XDG_CACHE_HOME", (data.parent_path() / "cache").c_str(), 1);
        // Step, seed and clock are the same for every run of a flow, which leaves the moment of
        // the kill as what the test varies.
        execl(GLINTFALL_GAME_BINARY, GLINTFALL_GAME_BINARY, "--headless", "--fixed-dt", "16", "--seed", "1", "--clock",
              "2026-06-01T12:00:00", "--data-dir", data.c_str(), "--scene", flow.scene, "--script", script.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit keeps the forked copy of the test from running exit
        // handlers or flushing output buffered by the parent.
        _exit(127);
    }
    if (killAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        // SIGKILL cannot be caught, so the game gets no chance to flush or close anything. A game
        // that has already ended stays a zombie until the wait below, so its process id is still
        // valid here.
        kill(child, SIGKILL);
    }
    int status = 0;
    // Once this returns the game is gone, and the caller can open the store without a second
    // process writing to it.
    waitpid(child, &status, 0);
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

TEST(KillLoopFlows, AKillInAnyGrantingFlowLosesNothingAndDuplicatesNothing) {
    const long rounds = FromEnvironment("GLINTFALL_KILL_FLOW_ROUNDS", 3);
    const uint64_t seed = static_cast<uint64_t>(FromEnvironment("GLINTFALL_KILL_SEED", 11));
    SCOPED_TRACE("seed " + std::to_string(seed));
    // One generator serves all flows. The delays also depend on the measured run length, so the
    // same seed can give other moments on a slower machine.
    gf::Random random(seed);
    gf::Log::SetStderrEnabled(false);
    for (const Flow& flow : kFlows) {
        SCOPED_TRACE(flow.name);
        int whole = 0;
        {
            TempDir dir;
            // The whole run comes first for two reasons: it gives the span to draw kills from, and
            // it proves that the script reaches the grant. A flow that never granted would pass
            // `check` in every round.
            whole = RunGame(flow, dir.path() / "data", -1);
            gf::Preferences prefs;
            ASSERT_TRUE(prefs.Open((dir.path() / "data").string()));
            ASSERT_TRUE(flow.done(prefs)) << "a whole run does not end granted";
            ASSERT_EQ(flow.check(prefs), "");
        }
        int killedBefore = 0, killedAfter = 0;
        for (long round = 0; round < rounds; ++round) {
            TempDir dir;
            const fs::path data = dir.path() / "data";
            RunGame(flow, data, random.Range(0, whole + 1));
            const fs::path store = data / "prefs.sqlite";
            // A kill during start-up can come before the store exists. Integrity would answer
            // "cannot open" for it, so the round is counted and skipped.
            if (!fs::exists(store)) {
                ++killedBefore;
                continue;
            }
            // Checked before Preferences opens the file, so the verdict is on what the kill left.
            // A damaged store ends the test, while a wrong state below is reported and the rounds
            // go on.
            ASSERT_EQ(Integrity(store), "ok") << "round " << round;
            gf::Preferences prefs;
            ASSERT_TRUE(prefs.Open(data.string())) << "round " << round;
            EXPECT_EQ(flow.check(prefs), "") << "round " << round;
            // Adds 1 for a granted state, including runs that finished before their kill came.
            killedAfter += flow.done(prefs);
        }
        std::printf("kill loop, %s: %ld rounds (seed %llu) of a %d ms run, %d before the store, %d granted\n",
                    flow.name, rounds, static_cast<unsigned long long>(seed), whole, killedBefore, killedAfter);
    }
}

}  // namespace
}  // namespace glintfall::testing
