// Damage from outside: things that are not files where the store should be, bits flipped and files
// cut short, a log from another database. Recovery reads what the damaged file still holds and takes
// the rest from the newest backup. GLINTFALL_DAMAGE_ROUNDS and GLINTFALL_DAMAGE_SEED change the
// harness's rounds and seed (scripts/damage-loop.sh runs long ones).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/storage/preferences.h"
#include "engine/storage/store_backups.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using glintfall::testing::TempDir;

constexpr int kKeys = 28;

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Key(int i) { return "progress_key_" + std::to_string(i); }

// A store as a player's looks after a while: counters, texts, save files; closed cleanly, then opened
// once more so a backup of it exists, and a few keys written after that backup.
void WriteStore(const TempDir& dir, int keys = kKeys) {
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        for (int i = 0; i < keys; ++i) {
            if (i % 3 == 2)
                prefs.SetString(Key(i), std::string(40 + i * 7, char('a' + i % 26)));
            else
                prefs.SetInt(Key(i), 1000 + i);
        }
        prefs.SetRecord("OrderData.json", R"({"orderStartTime": 638000000000000000, "orders": [1, 2, 3]})");
        prefs.SetRecord("DailyRewardData.json", std::string(3000, 'd'));  // spills onto an overflow page
        ASSERT_TRUE(prefs.Save());
    }
    gf::Preferences again;  // the start takes a backup
    ASSERT_TRUE(again.Open(dir.str()));
    again.SetInt("after_backup", 7);
    ASSERT_TRUE(again.Save());
}

// Runs `body` in a child that may not take longer than `seconds` (a FIFO opened blocking would hang
// the whole test program). The child's exit code, or 200 for a hang or a crash.
int InChild(int seconds, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        gf::Log::SetStderrEnabled(false);
        alarm(static_cast<unsigned>(seconds));
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(StoreRecovery, AnythingButAFileWhereTheStoreShouldBeIsMovedAside) {
    struct Case {
        const char* name;
        const char* path;  // under the data folder
        bool fifo;
        bool storeLost;  // the store itself was the strange thing: its rows come from the backup
    };
    const Case cases[] = {
        {"a folder named like the store", "prefs.sqlite", false, true},
        {"a FIFO named like the store", "prefs.sqlite", true, true},
        {"a FIFO named like its log", "prefs.sqlite-wal", true, false},
        {"a folder named like its shared memory", "prefs.sqlite-shm", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteStore(dir);
        const fs::path strange = dir.path() / c.path;
        if (c.storeLost) fs::remove(strange);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(strange.c_str(), 0644), 0);
        } else {
            fs::create_directories(strange / "inside");
        }
        const int failed = InChild(20, [&] {
            gf::Preferences prefs;
            if (!prefs.Open(dir.str())) return 1;
            if (!prefs.CanSave()) return 2;
            if (prefs.LostDataInRecovery() != c.storeLost) return 3;  // the player hears of a lost store
            if (prefs.GetInt(Key(0)) != 1000 || prefs.GetString(Key(2)).size() != 54) return 4;
            if (prefs.GetRecord("DailyRewardData.json").value_or("").size() != 3000) return 5;
            // Written after the backup: only the store itself had it.
            if (prefs.GetInt("after_backup") != (c.storeLost ? 0 : 7)) return 6;
            prefs.SetInt("later", 1);
            if (!prefs.Save()) return 7;
            return 0;
        });
        EXPECT_EQ(failed, 0);
        struct stat st {};
        ASSERT_EQ(stat((dir.path() / "prefs.sqlite").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        gf::Preferences again;
        ASSERT_TRUE(again.Open(dir.str()));
        EXPECT_EQ(again.GetInt("later"), 1);
    }
}

// Damage the library cannot read past: every row still on the pages comes back, without a backup.
TEST(StoreRecovery, RowsAreReadFromThePagesWhateverTheHeaderAndSchemaSay) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
    };
    const Case cases[] = {
        {"the file header zeroed",
         [](const fs::path& file) {
             std::string bytes = FileBytes(file);
             std::fill(bytes.begin(), bytes.begin() + 100, '\0');
             WriteBytes(file, bytes);
         }},
        {"the schema page zeroed",
         [](const fs::path& file) {
             std::string bytes = FileBytes(file);
             std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\0');
             WriteBytes(file, bytes);
         }},
        {"the page size in the header wrong",
         [](const fs::path& file) {
             std::string bytes = FileBytes(file);
             bytes[16] = 0x02;  // 512
             bytes[17] = 0x00;
             WriteBytes(file, bytes);
         }},
        {"a log from another database beside it",
         [](const fs::path& file) {
             const std::string other = file.string() + ".other";
             sqlite3* db = nullptr;
             sqlite3_open(other.c_str(), &db);
             sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t(x); "
                          "INSERT INTO t VALUES(1)",
                          nullptr, nullptr, nullptr);
             fs::copy_file(other + "-wal", file.string() + "-wal", fs::copy_options::overwrite_existing);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            gf::Preferences prefs;
            ASSERT_TRUE(prefs.Open(dir.str()));
            for (int i = 0; i < kKeys; ++i) prefs.SetInt(Key(i), i);
            prefs.SetRecord("OrderData.json", "{}");
            ASSERT_TRUE(prefs.Save());
        }
        fs::remove_all(dir.path() / "backups");
        c.damage(dir.path() / "prefs.sqlite");
        gf::LogCapture log;
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(prefs.GetInt(Key(i), -1), i) << Key(i);
        EXPECT_TRUE(prefs.GetRecord("OrderData.json"));
        EXPECT_TRUE(prefs.CanSave());
    }
}

TEST(StoreRecovery, AStoreCutShortKeepsTheRowsBeforeTheCut) {
    TempDir dir;
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        for (int i = 0; i < 38; ++i) prefs.SetInt(Key(i), i);
        ASSERT_TRUE(prefs.Save());
    }
    fs::remove_all(dir.path() / "backups");
    const fs::path file = dir.path() / "prefs.sqlite";
    std::string bytes = FileBytes(file);
    ASSERT_GT(bytes.size(), 12288u);
    // The tables were made in the order prefs, save_files, store_info: cutting at 12 KiB takes the
    // last one's page only.
    WriteBytes(file, bytes.substr(0, 12288));
    gf::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.str()));
    for (int i = 0; i < 38; ++i) EXPECT_EQ(prefs.GetInt(Key(i), -1), i) << Key(i);
}

long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Random bits flipped, or the file cut at a random length: no round may lose a key the newest backup
// holds, and the store must open writable each time.
TEST(StoreRecovery, BitFlipsAndCutsLoseNothingTheNewestBackupHolds) {
    const long rounds = FromEnvironment("GLINTFALL_DAMAGE_ROUNDS", 36);
    const uint64_t seed = static_cast<uint64_t>(FromEnvironment("GLINTFALL_DAMAGE_SEED", 5));
    SCOPED_TRACE("seed " + std::to_string(seed));
    gf::Random random(seed);
    int damaged = 0, roundsLosing = 0, roundsLosingNewer = 0, keysLost = 0;
    for (long round = 0; round < rounds; ++round) {
        TempDir dir;
        WriteStore(dir);
        gf::Preferences::Contents backup;
        ASSERT_TRUE(gf::StoreBackups(dir.str()).ReadNewest(backup));
        const fs::path file = dir.path() / "prefs.sqlite";
        std::string bytes = FileBytes(file);
        const std::string original = bytes;
        if (round % 4 == 3) {
            bytes.resize(static_cast<size_t>(random.Range(0, static_cast<int>(bytes.size()))));
        } else {
            const int flips = random.Range(1, 9);
            for (int f = 0; f < flips; ++f) {
                const int at = random.Range(0, static_cast<int>(bytes.size()));
                bytes[static_cast<size_t>(at)] ^= static_cast<char>(1 << random.Range(0, 8));
            }
        }
        WriteBytes(file, bytes);
        gf::LogCapture log;
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        EXPECT_TRUE(prefs.CanSave()) << "round " << round;
        if (!log.Messages(gf::LogLevel::Error).empty()) ++damaged;
        int lost = 0;
        std::string missing;
        for (const auto& [key, value] : backup.values)
            if (!prefs.HasKey(key)) ++lost, missing += " " + key;
        for (const auto& [name, text] : backup.records)
            if (!prefs.GetRecord(name)) ++lost, missing += " " + name;
        keysLost += lost;
        roundsLosing += lost > 0;
        roundsLosingNewer += !prefs.HasKey("after_backup");
        EXPECT_EQ(lost, 0) << "round " << round << ": keys the backup holds are gone:" << missing
                           << (log.Messages(gf::LogLevel::Error).empty() ? " (no damage found)" : "");
    }
    std::printf("damage harness: %ld rounds (seed %llu), %d found damaged, %d lost keys the backup held (%d keys), "
                "%d lost the key written after the backup\n",
                rounds, static_cast<unsigned long long>(seed), damaged, roundsLosing, keysLost, roundsLosingNewer);
}

}  // namespace
