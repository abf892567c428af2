/*
 * Tests the preferences store against real files: what one store writes is read back by reopening
 * the same folder or through a separate SQLite connection. Beyond round trips, the tests kill a
 * writing process, lock the database, limit file size, damage bytes and remove write permission,
 * then check what was kept, what was reported and whether saving resumes. Signal handlers and
 * resource limits belong to the whole process, so a test that changes them must put them back
 * before later tests run.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/util/log.h"
#include "engine/util/random.h"
#include "support/temp_dir.h"
#include "support/test_seed.h"

namespace {

namespace fs = std::filesystem;

using glintfall::testing::TempDir;

// Reads the database behind the store's back, as a later run of the game would.
struct RawDb {
    sqlite3* db = nullptr;
    // Opens without the create flag, so a missing file is not replaced by a new empty database;
    // queries then fail and Single returns "<error>".
    explicit RawDb(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); }
    // SQLite refuses to close a connection with open statements, so both query methods finalize
    // theirs before returning.
    ~RawDb() { sqlite3_close(db); }
    // Returns the first column of the first row as text. A failed prepare or an empty result gives
    // "<error>", while an SQL NULL gives an empty string.
    std::string Single(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            // The text belongs to the statement, so it is copied before finalize releases it.
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(s);
        return out;
    }
    // Values are read as text whatever their stored type, so the integer 120 arrives as "120".
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        }
        sqlite3_finalize(s);
        return rows;
    }
};

TEST(Preferences, ValuesAndTypesSurviveReopening) {
    TempDir dir;
    const std::string trickyKey = "'); DROP TABLE prefs; --";
    {
        // The inner scope closes this store, so the checks below read what reached the disk.
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        prefs.SetInt("num_coins", 250);
        prefs.SetInt("negative", -7);
        prefs.SetFloat("volume", 0.35f);
        prefs.SetString("LanguagesStorageKey", "ru");
        prefs.SetString("empty", "");
        prefs.SetString("unicode", "Кузница ✓ \"q\"\n");
        // The explicit lengths matter: built from the literal alone, each string would stop at its
        // NUL byte.
        prefs.SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        // This key would end a quoted SQL string; it has to come back as plain data with the table
        // still there.
        prefs.SetInt(trickyKey, 1);
        // The second write replaces the type as well as the value, so an integer read of this key
        // later gives the default.
        prefs.SetInt("retyped", 5);
        prefs.SetString("retyped", "now text");
        EXPECT_TRUE(prefs.Commit());
        EXPECT_FALSE(prefs.HasPendingWrites());
    }
    gf::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.str()));
    EXPECT_EQ(prefs.GetInt("num_coins"), 250);
    EXPECT_EQ(prefs.GetInt("negative"), -7);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.35f);
    EXPECT_EQ(prefs.GetString("LanguagesStorageKey"), "ru");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty string is not an absent key, so the default "x" must not appear.
    EXPECT_EQ(prefs.GetString("empty", "x"), "");
    EXPECT_EQ(prefs.GetString("unicode"), "Кузница ✓ \"q\"\n");
    EXPECT_EQ(prefs.GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(prefs.GetInt(trickyKey), 1);
    EXPECT_EQ(prefs.GetString("retyped"), "now text");

    // A key read as another type gives the caller's default.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The defaults -1 and "def" differ from the values stored here, so a default is recognisable.
    // Numbers are not converted: 250 read as a float gives -1.0, not 250.0.
    const Case cases[] = {
        {"num_coins", 250, -1.0f, "def"},
        {"volume", -1, 0.35f, "def"},
        {"LanguagesStorageKey", -1, -1.0f, "ru"},
        {"retyped", -1, -1.0f, "now text"},
        {"absent", -1, -1.0f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(prefs.GetString(c.key, "def"), c.asString);
    }
    EXPECT_EQ(prefs.TypeOf("volume"), gf::Preferences::Type::Float);
    EXPECT_FALSE(prefs.TypeOf("absent").has_value());
    // WAL mode is recorded in the database file, so a separate connection reports it too.
    EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Single("PRAGMA journal_mode"), "wal");
}

TEST(Preferences, DeleteKeyAndDeleteAll) {
    TempDir dir;
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        // Committing first means the delete below has to remove a stored row, not just drop a
        // pending write.
        prefs.Commit();
        prefs.DeleteKey("b");
        prefs.DeleteKey("never-there");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetInt("b", 9), 9);
        prefs.Commit();
    }
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        // The outer parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"a", "c"}));
        // Delete everything and write again in the same frame: only the new write remains.
        prefs.SetInt("lost", 1);
        // Has to cover the stored "a" and "c" as well as the uncommitted "lost", but not the write
        // that follows it.
        prefs.DeleteAll();
        EXPECT_TRUE(prefs.Keys().empty());
        prefs.SetString("fresh", "yes");
        prefs.Commit();
    }
    gf::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.str()));
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"fresh"});
}

TEST(Preferences, UncommittedWritesLandOnCloseAndDumpAsJson) {
    TempDir dir;
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        prefs.SetInt("num_lives", 5);
        // 1.5 is exact in both float and double, so it compares equal to the parsed JSON number.
        prefs.SetFloat("f", 1.5f);
        prefs.SetString("s", "t");
    }  // no Commit: closing saves
    gf::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.str()));
    EXPECT_EQ(prefs.ToJson(), nlohmann::json::parse(R"({"f": 1.5, "num_lives": 5, "s": "t"})"));
}

TEST(Preferences, EngineFrameEndCommitsAndPauseSaves) {
    TempDir dir;
    gf::Engine engine;
    auto& prefs = engine.AddService(std::make_unique<gf::Preferences>());
    ASSERT_TRUE(prefs.Open(dir.str()));
    prefs.SetInt("x", 1);
    // No Commit call: the engine's frame does the writing. The time is given in seconds here.
    engine.Frame(0.016);
    EXPECT_FALSE(prefs.HasPendingWrites());
    // A missing key would give an empty string and fail the comparison. The store is still open,
    // so this reads committed data beside it.
    EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Rows()["x"], "1");
    prefs.SetInt("x", 2);
    // Pausing has to write at once, with no further frame run.
    engine.SetPaused(true);
    EXPECT_FALSE(prefs.HasPendingWrites());
    EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Rows()["x"], "2");
}

// A child writes one frame of keys per commit until it is killed; every frame must be all there or
// not there at all, and every frame it reported committed must be there.
TEST(Preferences, SigkillNeverCorruptsOrSplitsAFrame) {
    TempDir dir;
    constexpr int kKeysPerFrame = 20;
    constexpr int kRounds = 6;
    // The seed decides when each kill comes. It goes into the trace so that a failure names the
    // run to repeat.
    const uint64_t seed = gf::test::RunSeed("GLINTFALL_PREFERENCES_KILL_SEED");
    SCOPED_TRACE("seed " + std::to_string(seed));
    gf::Random random(seed);
    int lastReported = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            gf::Log::SetStderrEnabled(false);
            gf::Preferences prefs;
            // _exit leaves without unwinding the test state copied by fork or running exit
            // handlers. Codes 3 and 4 mean the child gave up by itself.
            if (!prefs.Open(dir.str())) _exit(3);
            // Numbering continues from the last committed frame, so all rounds together build one
            // sequence starting at 1.
            for (int frame = prefs.GetInt("last") + 1;; ++frame) {
                for (int k = 0; k < kKeysPerFrame; ++k) {
                    prefs.SetInt("frame" + std::to_string(frame) + "_" + std::to_string(k), frame);
                }
                // Written in the same commit as the frame's 20 keys, so it names the newest
                // complete frame.
                prefs.SetInt("last", frame);
                // A frame is reported only after Commit succeeded, so each number in the pipe must
                // be found in the file later.
                if (prefs.Commit() && write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
            }
        }
        // The parent must give up its write end: otherwise the draining loop after the kill would
        // never see the end of the pipe and would wait forever.
        close(fds[1]);
        // At least one report is awaited, so the kill never comes before the round's first commit.
        const int framesBeforeKill = random.Range(1, 150);
        int frame = 0;
        for (int i = 0; i < framesBeforeKill; ++i) {
            ASSERT_EQ(read(fds[0], &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
            lastReported = frame;
        }
        // Up to 3 ms more, so that kills land at different points of a commit.
        usleep(static_cast<useconds_t>(random.Range(0, 3000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // An exit with code 3 or 4 is not a death by signal, so it fails here instead of passing
        // as a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << status;
        while (read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) lastReported = frame;
        close(fds[0]);

        // The first connection after the kill: SQLite recovers the write-ahead log before any row
        // is read.
        RawDb db(dir.path() / "prefs.sqlite");
        ASSERT_EQ(db.Single("PRAGMA integrity_check"), "ok");
        std::map<int, int> keysOfFrame;
        int last = 0;
        for (const auto& [key, value] : db.Rows()) {
            if (key == "last") {
                last = std::stoi(value);
            } else {
                // Cuts the number out of the key: in "frame12_7" the underscore is at 7, so two
                // characters from position 5 give 12.
                keysOfFrame[std::stoi(key.substr(5, key.find('_') - 5))]++;
            }
        }
        // The frame in flight may have committed just before the kill, unreported.
        ASSERT_GE(last, lastReported);
        // The child reports a frame before it starts the next, so no more than one committed frame
        // can be unreported.
        ASSERT_LE(last, lastReported + 1);
        // Together with the range checks below this rules out gaps: with last at 40, the 40
        // distinct frames must be exactly 1 to 40.
        ASSERT_EQ(static_cast<int>(keysOfFrame.size()), last);
        for (const auto& [f, count] : keysOfFrame) {
            ASSERT_GE(f, 1);
            ASSERT_LE(f, last);
            ASSERT_EQ(count, kKeysPerFrame) << "frame " << f << " is partial";
        }
        lastReported = last;
    }
}

TEST(Preferences, FailedCommitKeepsWritesAndRetries) {
    struct Blocker {
        const char* name;
        // The returned action must run exactly once; until then the lock or the limit stays in
        // force.
        std::function<std::function<void()>(const fs::path& db)> block;  // returns the unblock action
    };
    const Blocker blockers[] = {
        {"database locked by another connection",
         [](const fs::path& db) -> std::function<void()> {
             // On the heap because the lock has to outlive this lambda; the returned action rolls
             // back and deletes the connection.
             auto* other = new RawDb(db);
             // In WAL mode this shuts out other writers while readers can still get in.
             sqlite3_exec(other->db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
             return [other] {
                 sqlite3_exec(other->db, "ROLLBACK", nullptr, nullptr, nullptr);
                 delete other;
             };
         }},
        {"disk full (file size limit)",
         [](const fs::path&) -> std::function<void()> {
             // A file size limit makes writes fail with EFBIG, as a full disk does, even for root.
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             // SIGXFSZ ends the process by default; once ignored, the oversized write returns an
             // error instead.
             auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = old;
             // Only the soft limit is lowered, so raising it again needs no privilege.
             small.rlim_cur = 64 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
             return [old, previousHandler] {
                 setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, previousHandler);
             };
         }},
    };
    for (const auto& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite";
        gf::LogCapture log;
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        prefs.SetInt("before", 1);
        ASSERT_TRUE(prefs.Commit());

        const std::string big(512 * 1024, 'x');  // larger than the size limit
        // Only EXPECT checks stand between here and unblock: an ASSERT would return early and
        // leave the lock or limit in place.
        auto unblock = blocker.block(file);
        prefs.SetInt("num_coins", 100);
        prefs.SetString("big", big);
        // The batch now mixes an insert, a large value and a delete, so a partly applied
        // transaction would show in the row comparison below.
        prefs.DeleteKey("before");
        EXPECT_FALSE(prefs.Commit());
        prefs.SetInt("num_coins", 120);  // a later frame changes a pending key
        EXPECT_FALSE(prefs.Commit());
        // The third failure in a row, counted in the "after 3 failed attempts" message below.
        EXPECT_FALSE(prefs.Save());
        unblock();

        EXPECT_TRUE(prefs.HasPendingWrites());
        EXPECT_EQ(prefs.GetInt("num_coins"), 120);  // reads still see the writes
        // Nothing of the failed transactions reached the file.
        EXPECT_EQ(RawDb(file).Rows(), (std::map<std::string, std::string>{{"before", "1"}}));
        ASSERT_EQ(log.Messages(gf::LogLevel::Error).size(), 1u) << "one message per streak of failures";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(log.Messages(gf::LogLevel::Error)[0].rfind("Preferences could not be saved (", 0), 0u);

        EXPECT_TRUE(prefs.Commit());
        EXPECT_FALSE(prefs.HasPendingWrites());
        EXPECT_TRUE(log.Contains("Preferences saved after 3 failed attempts"));
        auto rows = RawDb(file).Rows();
        EXPECT_EQ(rows.count("before"), 0u);
        EXPECT_EQ(rows["num_coins"], "120");
        EXPECT_EQ(rows["big"].size(), big.size());
        EXPECT_EQ(RawDb(file).Single("PRAGMA integrity_check"), "ok");

        // A new streak is reported again.
        unblock = blocker.block(file);
        prefs.SetString("big2", big);
        EXPECT_FALSE(prefs.Commit());
        unblock();
        EXPECT_EQ(log.Messages(gf::LogLevel::Error).size(), 2u);
        EXPECT_TRUE(prefs.Commit());
    }
}

TEST(Preferences, DamagedFileIsSetAsideAndUnopenableStoreWorksInMemory) {
    TempDir dir;
    {
        std::ofstream garbage(dir.path() / "prefs.sqlite", std::ios::binary);
        // None of this is SQLite data, so there is nothing to rescue and the store starts empty.
        garbage << std::string(8192, '\x5a');
    }
    gf::LogCapture log;
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        EXPECT_TRUE(prefs.Keys().empty());
        prefs.SetInt("after", 1);
        EXPECT_TRUE(prefs.Commit());
    }
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite.corrupt"));
    ASSERT_EQ(log.Messages(gf::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(gf::LogLevel::Error)[0].find("is damaged"), std::string::npos);
    {
        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.str()));
        EXPECT_EQ(prefs.GetInt("after"), 1);
    }

    // A data directory that is a plain file cannot hold the store.
    const fs::path notADir = dir.path() / "file";
    std::ofstream(notADir) << "x";
    gf::Preferences prefs;
    // Open reports failure, but the object stays usable: values are kept in memory, and writes
    // remain pending because no commit can land.
    EXPECT_FALSE(prefs.Open(notADir.string()));
    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.GetInt("k"), 3);
    EXPECT_FALSE(prefs.Commit());
    EXPECT_TRUE(prefs.HasPendingWrites());
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Creates the saved progress that later tests compare with, so its values and theirs must change
// together. The store closes on return. A failed ASSERT ends only this helper, not the calling
// test.
void WriteProgress(const TempDir& dir) {
    gf::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.str()));
    prefs.SetInt("next_level", 12);
    prefs.SetInt("num_boosters_0", 5);
    prefs.SetInt("num_boosters_1", 7);
    prefs.SetString("LanguagesStorageKey", "ru");
    prefs.SetRecord("OrderData.json", R"({"orderStartTime":3})");
    ASSERT_TRUE(prefs.Save());
}

// Damage a quick check passes, and damage the library refuses outright: the rows that can be read
// move into a fresh store, the damaged file stays beside it, and saves stick afterwards.
TEST(Preferences, DamagedStoresAreRebuiltFromWhatCanBeRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        bool lossExpected;
        int boostersOne;  // -1: not there after the rebuild
    };
    const Case cases[] = {
        {"one bit of a key flipped: two rows claim one key",
         [](const fs::path& file) {
             std::string bytes = FileBytes(file);
             const size_t at = bytes.find("num_boosters_1");
             ASSERT_NE(at, std::string::npos);
             // The name has 14 characters, so offset 13 is its final digit. '1' is 0x31 and '0' is
             // 0x30: one bit turns the key into a second num_boosters_0.
             bytes[at + 13] = '0';
             WriteBytes(file, bytes);
         },
         true, -1},
        {"file format versions in the header out of range",
         [](const fs::path& file) {
             std::string bytes = FileBytes(file);
             // Bytes 18 and 19 of a SQLite header hold the write and read format versions, where 1
             // and 2 are the valid values.
             bytes[18] = 3;
             bytes[19] = 3;
             WriteBytes(file, bytes);
         },
         false, 7},
        {"write version only",
         [](const fs::path& file) {
             std::string bytes = FileBytes(file);
             // With the read version still valid, SQLite can read the file but treats it as
             // read-only.
             bytes[18] = 5;
             WriteBytes(file, bytes);
         },
         false, 7},
        {"shared-memory file that is a folder",
         [](const fs::path& file) { fs::create_directories(file.string() + "-shm"); }, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteProgress(dir);
        const fs::path file = dir.path() / "prefs.sqlite";
        ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "a clean close leaves everything in the main file";
        // The folder case leaves the main file's bytes alone: it only takes the place of the
        // shared-memory file WAL mode needs, so no loss is expected.
        c.damage(file);
        gf::LogCapture log;
        {
            gf::Preferences prefs;
            ASSERT_TRUE(prefs.Open(dir.str()));
            EXPECT_TRUE(prefs.CanSave());
            EXPECT_EQ(prefs.CurrentFault(), gf::Preferences::Fault::None);
            EXPECT_EQ(prefs.LostDataInRecovery(), c.lossExpected);
            EXPECT_EQ(prefs.GetInt("next_level"), 12);
            EXPECT_EQ(prefs.GetString("LanguagesStorageKey"), "ru");
            EXPECT_EQ(prefs.GetRecord("OrderData.json").value_or(""), R"({"orderStartTime":3})");
            // With -1 nothing is checked here; both keys are overwritten next in any case.
            if (c.boostersOne >= 0) {
                EXPECT_EQ(prefs.GetInt("num_boosters_1", -1), c.boostersOne);
            }
            // Writes both keys involved in the clash, so a leftover damaged row would show when
            // the store is reopened.
            prefs.SetInt("num_boosters_0", 9);
            prefs.SetInt("num_boosters_1", 4);
            EXPECT_TRUE(prefs.Save());
        }
        EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite.corrupt"));
        const auto errors = log.Messages(gf::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is damaged"), std::string::npos) << errors[0];
        // Compares two truth values: the message must say that nothing was lost exactly when the
        // case expects no loss.
        EXPECT_EQ(errors[0].find("nothing was lost") != std::string::npos, !c.lossExpected) << errors[0];
        EXPECT_EQ(RawDb(file).Single("PRAGMA integrity_check"), "ok");
        gf::Preferences again;
        ASSERT_TRUE(again.Open(dir.str()));
        EXPECT_EQ(again.GetInt("num_boosters_0"), 9);  // the save did not come back undone
        EXPECT_EQ(again.GetInt("num_boosters_1"), 4);
        // The rebuilt file is whole, so opening it again involves no lossy recovery.
        EXPECT_FALSE(again.LostDataInRecovery());
    }
}

// Runs `body` in a child without the power to write what its user does not own (root ignores file
// modes); the child's exit code is the first failed check, 0 when all held.
int AsOrdinaryUser(const std::function<int()>& body) {
    // A failed check inside the child would not reach the parent's test result, so the body
    // reports through its exit code.
    pid_t child = fork();
    if (child == 0) {
        gf::Log::SetStderrEnabled(false);
        // The group goes first, because after giving up root the process may no longer change it.
        // Codes 100 for this step and 200 for an abnormal end stay clear of the codes 1 to 8 used
        // by the body below.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(Preferences, ReadOnlyFolderPlaysOnWithTheStoredProgress) {
    TempDir dir;
    WriteProgress(dir);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Nobody may write the file, and only the owner may write the folder. A child that gave up
    // root falls under the rights for others: it can read, but neither change nor add files.
    fs::permissions(dir.path() / "prefs.sqlite", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int failed = AsOrdinaryUser([&] {
        gf::Preferences prefs;
        if (!prefs.Open(dir.str())) return 1;
        if (prefs.GetInt("next_level") != 12) return 2;  // not a fresh player over existing progress
        if (prefs.GetRecord("OrderData.json").value_or("") != R"({"orderStartTime":3})") return 3;
        if (prefs.CanSave()) return 4;
        if (prefs.CurrentFault() != gf::Preferences::Fault::ReadOnly) return 5;
        prefs.SetInt("next_level", 13);
        // A refused commit must not drop the change: it stays pending and reads return 13.
        if (prefs.Commit() || !prefs.HasPendingWrites() || prefs.GetInt("next_level") != 13) return 6;
        if (prefs.TryToRegainWriting()) return 7;
        if (prefs.ToJson().value("next_level", 0) != 13) return 8;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    // The child's 13 lived only in its memory, so the file still holds 12.
    EXPECT_EQ(RawDb(dir.path() / "prefs.sqlite").Rows()["next_level"], "12");
}

TEST(Preferences, FullDiskAtStartShowsTheProgressAndSavesOnceThereIsRoom) {
    TempDir dir;
    WriteProgress(dir);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 1024;  // no journal page fits: every write fails as on a full disk
    // The limit covers each file this process writes, test output included. Results therefore go
    // into locals and are checked once it is lifted, and no early return can leave it in force.
    setrlimit(RLIMIT_FSIZE, &tiny);
    gf::Preferences prefs;
    const bool opened = prefs.Open(dir.str());
    const bool couldSave = prefs.CanSave();
    const auto fault = prefs.CurrentFault();
    const int level = prefs.GetInt("next_level");
    prefs.SetInt("next_level", 13);
    prefs.SetRecord("DailyRewardData.json", "{}");
    const bool committed = prefs.Commit();
    const bool regained = prefs.TryToRegainWriting();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(opened);
    EXPECT_FALSE(couldSave);
    EXPECT_EQ(fault, gf::Preferences::Fault::DiskFull);
    EXPECT_EQ(level, 12);
    EXPECT_FALSE(committed);
    EXPECT_FALSE(regained);
    // Regaining write access also saves what was waiting: nothing is pending afterwards, although
    // Commit is not called again.
    EXPECT_TRUE(prefs.TryToRegainWriting());  // room again
    EXPECT_FALSE(prefs.HasPendingWrites());
    EXPECT_EQ(prefs.CurrentFault(), gf::Preferences::Fault::None);
    prefs.Close();
    gf::Preferences again;
    ASSERT_TRUE(again.Open(dir.str()));
    EXPECT_EQ(again.GetInt("next_level"), 13);
    // Keys not touched during the fault must survive beside the new ones.
    EXPECT_EQ(again.GetInt("num_boosters_1"), 7);
    EXPECT_TRUE(again.GetRecord("DailyRewardData.json"));
    EXPECT_TRUE(again.GetRecord("OrderData.json"));
}

}  // namespace
