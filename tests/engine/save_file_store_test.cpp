/*
 * Exercises a store that queues save, load, exists and delete requests and hands back an operation
 * object for each. The tests queue work, call Flush or run engine frames to complete it on the
 * calling thread, and then read the operation's failure state, text or exists flag. Opening a
 * second store on the same folder shows what lasted beyond the first. Two tests fork a child that
 * writes until it is killed, then reopen the folder to check that what it committed is whole and
 * consistent.
 */
#include "engine/storage/save_file_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "support/temp_dir.h"
#include "support/test_seed.h"

namespace {

namespace fs = std::filesystem;

using glintfall::testing::TempDir;

// A file that cannot be opened gives an empty string, not an error, so callers compare the result
// with non-empty text.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder's files besides the store's own database.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // rfind with position 0 is a starts-with test, so the database's companions such as
        // prefs.sqlite-wal are left out as well.
        if (name.rfind("prefs.sqlite", 0) != 0) names.push_back(name);
    }
    // Directory iteration has no fixed order; sorting lets callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveFileStore, SaveLoadExistsDeleteRoundTrip) {
    TempDir dir;
    const fs::path saves = dir.path() / "saves";  // created on the first save
    gf::SaveFileStore store(saves.string());
    const std::string text = R"({"DaysInTotal":7,"RewardReceived":[true,false],"Day":1})";

    // Everything is queued before the first Flush, yet each request must see the effect of those
    // ahead of it: the same name is missing, present, overwritten and gone in turn.
    auto missing = store.Exists("DailyRewardData.json");
    auto loadMissing = store.Load("DailyRewardData.json");
    auto save = store.Save("DailyRewardData.json", text);
    auto exists = store.Exists("DailyRewardData.json");
    auto load = store.Load("DailyRewardData.json");
    auto overwrite = store.Save("DailyRewardData.json", "{}");
    auto reload = store.Load("DailyRewardData.json");
    auto del = store.Delete("DailyRewardData.json");
    auto gone = store.Exists("DailyRewardData.json");
    auto delAgain = store.Delete("DailyRewardData.json");
    EXPECT_FALSE(save->IsDone());  // completions wait for the main thread
    store.Flush();

    // loadMissing is left out because it has to fail; deleting a name that is already gone counts
    // as success.
    for (auto* op : {&missing, &save, &exists, &load, &overwrite, &reload, &del, &gone, &delAgain}) {
        ASSERT_TRUE((*op)->IsDone());
        EXPECT_FALSE((*op)->Failed()) << (*op)->Error();
    }
    EXPECT_FALSE(missing->exists);
    ASSERT_TRUE(loadMissing->Failed());
    EXPECT_EQ(loadMissing->Error(), "Save file \"DailyRewardData.json\" does not exist");
    EXPECT_TRUE(exists->exists);
    EXPECT_EQ(load->text, text);
    EXPECT_EQ(reload->text, "{}");
    EXPECT_FALSE(gone->exists);
    EXPECT_TRUE(Listing(saves).empty());  // records in the store, no loose files
}

TEST(SaveFileStore, CompletionsRunOnTheMainThreadInStartOrder) {
    TempDir dir;
    gf::SaveFileStore store(dir.path().string());
    std::vector<std::string> order;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto record = [&](std::string label) {
        // label is copied because record's parameter is gone when the callback runs; the other
        // captures are the test's own locals, which outlive both flushes.
        return [&, label](gf::SaveFileOperation& op) {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            // A "!" marks failure and loads add "=" with their text, so loading the deleted b.json
            // gives "load b!=".
            order.push_back(label + (op.Failed() ? "!" : "") + (op.kind == gf::SaveFileOperation::Kind::Load ? "=" + op.text : ""));
        };
    };
    // Big and small writes mixed with rejected names: the worker's speed must not reorder anything.
    store.Save("a.json", std::string(2'000'000, 'a'), record("save a"));
    // A rejected name needs no disk work, but its callback still has to wait behind the 2 MB save.
    store.Load("../a.json", record("bad"));
    store.Save("b.json", "B", record("save b"));
    store.Load("b.json", record("load b"));
    store.Delete("b.json", record("delete b"));
    store.Load("b.json", record("load b"));
    // A callback may start more work; it completes on a later pump, after what was queued before it.
    store.Exists("a.json", [&](gf::SaveFileOperation& op) {
        order.push_back(op.exists ? "a exists" : "no a");
        store.Save("c.json", "C", record("save c"));
    });
    // The first flush runs the callback that queues c.json; the second completes that late save.
    store.Flush();
    store.Flush();
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(order, (std::vector<std::string>{"save a", "bad!=", "save b", "load b=B", "delete b", "load b!=",
                                               "a exists", "save c"}));
}

TEST(SaveFileStore, RejectsNamesThatAreNotPlainFileNames) {
    TempDir dir;
    const fs::path saves = dir.path() / "saves";
    fs::create_directories(saves);
    std::ofstream(dir.path() / "outside.json") << "secret";
    gf::SaveFileStore store(saves.string());
    // Several entries mark a border with the accepted names below: 201 characters against 200, two
    // dots in a row against one leading dot. The explicit length 3 keeps the bytes from the null
    // onwards; without it the string would be "a", which is valid.
    const std::string badNames[] = {"",
                                    ".",
                                    "..",
                                    "../outside.json",
                                    "sub/file.json",
                                    "/etc/passwd",
                                    "..\\outside.json",
                                    "a\\b",
                                    std::string("a\0b", 3),
                                    "line\nbreak",
                                    "double..dot",
                                    "OrderData.json.tmp",
                                    std::string(201, 'n')};
    for (const auto& name : badNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(gf::SaveFileStore::IsValidName(name));
        // All four requests must report the bad name through their operation, leaving text and
        // exists at their empty values.
        std::vector<std::shared_ptr<gf::SaveFileOperation>> ops{store.Save(name, "x"), store.Load(name),
                                                                store.Exists(name), store.Delete(name)};
        store.Flush();
        for (const auto& op : ops) {
            ASSERT_TRUE(op->Failed());
            EXPECT_EQ(op->Error().rfind("Invalid save file name \"", 0), 0u) << op->Error();
            EXPECT_FALSE(op->exists);
            EXPECT_TRUE(op->text.empty());
        }
    }
    EXPECT_TRUE(Listing(saves).empty());
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"outside.json", "saves"}));
    EXPECT_EQ(ReadFile(dir.path() / "outside.json"), "secret");
    for (const std::string& good : {std::string("OrderData.json"), std::string("J_RewardData.json"), std::string("a"),
                                    std::string(".hidden"), std::string(200, 'n')}) {
        EXPECT_TRUE(gf::SaveFileStore::IsValidName(good)) << good;
    }
}

// Save files of earlier versions lie in the data folder as files; they move into the store at start.
TEST(SaveFileStore, FilesOfEarlierVersionsMoveInAndOddEntriesAreLeftAlone) {
    TempDir dir;
    const fs::path saves = dir.path() / "saves";
    fs::create_directories(saves);
    std::ofstream(dir.path() / "outside.json") << "secret";
    // The link leads out of the folder, so following it on a load would expose the outside file
    // and on a save would overwrite it.
    fs::create_symlink(dir.path() / "outside.json", saves / "link.json");
    // What a save cut short left behind: a half-written temporary next to the good file.
    std::ofstream(saves / "OrderData.json") << R"({"orderStartTime":1})";
    std::ofstream(saves / "OrderData.json.tmp") << R"({"orderSta)";
    // A temporary with no finished file beside it must not turn into a save named Only.json.
    std::ofstream(saves / "Only.json.tmp") << "partial";
    std::ofstream(saves / "analytics.jsonl") << "{}\n{}\n";
    std::ofstream(saves / "window.json") << R"({"x": 10})";  // the engine's own, no save file
    // A pipe under a save file's name would block a reader for ever; a folder named like a
    // temporary file once made every save of that name fail.
    ASSERT_EQ(mkfifo((saves / "DailyRewardData.json").c_str(), 0644), 0);
    fs::create_directories(saves / "J_RewardData.json.tmp");

    {
        gf::SaveFileStore store(saves.string());
        auto readLink = store.Load("link.json");
        auto load = store.Load("OrderData.json");
        auto onlyTemp = store.Exists("Only.json");
        auto fifo = store.Exists("DailyRewardData.json");
        // Queued after the load of the same name, so that load still gets the moved-in value 1,
        // not 2.
        auto save = store.Save("OrderData.json", R"({"orderStartTime":2})");
        auto reward = store.Save("J_RewardData.json", "{}");
        auto overLink = store.Save("link.json", "mine");
        store.Flush();

        EXPECT_TRUE(readLink->Failed());
        EXPECT_EQ(load->text, R"({"orderStartTime":1})");
        EXPECT_FALSE(onlyTemp->exists);
        EXPECT_FALSE(fifo->exists);
        for (auto* op : {&save, &reward, &overLink}) EXPECT_FALSE((*op)->Failed()) << (*op)->Error();
    }
    // The save to link.json went into the store: the link is still a link and its target keeps its
    // text.
    EXPECT_EQ(ReadFile(dir.path() / "outside.json"), "secret");
    EXPECT_TRUE(fs::is_symlink(saves / "link.json"));
    EXPECT_EQ(ReadFile(saves / "migrated-save-files" / "OrderData.json"), R"({"orderStartTime":1})");
    EXPECT_FALSE(fs::exists(saves / "OrderData.json"));
    EXPECT_EQ(ReadFile(saves / "analytics.jsonl"), "{}\n{}\n");
    EXPECT_EQ(ReadFile(saves / "window.json"), R"({"x": 10})");

    // The next start reads the store, not a file that came back.
    std::ofstream(saves / "OrderData.json") << R"({"orderStartTime":0})";
    gf::SaveFileStore store(saves.string());
    auto order = store.Load("OrderData.json");
    auto reward = store.Load("J_RewardData.json");
    auto link = store.Load("link.json");
    store.Flush();
    // 2 was saved through the store; 0 would mean the returned file was taken in again, 1 that the
    // save was lost.
    EXPECT_EQ(order->text, R"({"orderStartTime":2})");
    EXPECT_EQ(reward->text, "{}");
    EXPECT_EQ(link->text, "mine");
}

TEST(SaveFileStore, WritesThatCannotReachTheDiskReportIt) {
    TempDir dir;
    // With a regular file where the folder should be, no database can be created beneath it,
    // whatever rights the process has.
    const fs::path notADir = dir.path() / "file";
    std::ofstream(notADir) << "x";
    gf::SaveFileStore store(notADir.string());
    auto save = store.Save("OrderData.json", "{}");
    auto load = store.Load("OrderData.json");
    auto exists = store.Exists("Other.json");
    store.Pump();
    EXPECT_FALSE(save->IsDone());  // waits for a commit that cannot happen
    // Flush must end the pending save with a failure instead of leaving it open or waiting for
    // ever.
    store.Flush();
    ASSERT_TRUE(save->Failed());
    EXPECT_EQ(save->Error().rfind("Cannot save \"OrderData.json\": ", 0), 0u) << save->Error();
    // This run still reads what it wrote, as it does the keys it could not save.
    EXPECT_EQ(load->text, "{}");
    EXPECT_FALSE(exists->Failed());
    EXPECT_FALSE(exists->exists);
    EXPECT_EQ(ReadFile(notADir), "x");
}

TEST(SaveFileStore, QueuedWorkFinishesWhenTheStoreGoesAndFramesPumpIt) {
    TempDir dir;
    {
        gf::SaveFileStore store(dir.path().string());
        // No Flush here: the destructor at the end of the block has to finish all 20 saves, the
        // last of which is read back below.
        for (int i = 0; i < 20; ++i) store.Save("f" + std::to_string(i) + ".json", std::to_string(i));
    }
    {
        gf::SaveFileStore store(dir.path().string());
        auto last = store.Load("f19.json");
        store.Flush();
        EXPECT_EQ(last->text, "19");
    }

    gf::Engine engine;
    auto& store = engine.AddService(std::make_unique<gf::SaveFileStore>(dir.path().string()));
    bool called = false;
    auto op = store.Load("f3.json", [&](gf::SaveFileOperation&) { called = true; });
    // Engine frames alone must pump the service. The sleep gives background work time, and the cap
    // of 1000 frames turns a lost completion into a failure, not a hang.
    for (int frame = 0; frame < 1000 && !op->IsDone(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Frame(0.016);
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(op->text, "3");
}

// A child saves ever new versions of a large file until it is killed; the file under the real name
// must always be one whole version. The kill comes at a seeded moment after the child's first save
// is complete, so every round has a file to check however fast the machine is.
TEST(SaveFileStore, KilledWhileSavingNeverLeavesAPartialFile) {
    TempDir dir;
    constexpr size_t kSize = 1 << 20;
    // The whole text follows from v, so a reader can rebuild what it should find. The filler
    // letter changes with each version (0 gives 'a', 27 gives 'b'), which makes a mix of two
    // neighbouring versions show up in the comparison.
    auto version = [](int v) {
        std::string header = "{\"v\":" + std::to_string(v) + ",\"pad\":\"";
        return header + std::string(kSize, static_cast<char>('a' + v % 26)) + "\"}";
    };
    gf::Random random(20240501);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            gf::SaveFileStore store(dir.path().string());
            // Each round has its own number range, so round 3 starts at 300000 and a lower number
            // would be left over from an earlier round.
            for (int v = round * 100000;; ++v) {
                store.Save("J_RewardData.json", version(v));
                store.Flush();
                if (v == round * 100000) {
                    const char saved = 1;
                    // _exit skips the exit handlers and static destructors the child inherited
                    // from the test program.
                    if (write(ready[1], &saved, 1) != 1) _exit(3);
                }
            }
        }
        // With the parent's write end closed, a child that dies early makes read return 0 instead
        // of blocking for ever.
        close(ready[1]);
        char saved = 0;
        ASSERT_EQ(read(ready[0], &saved, 1), 1) << "the child never finished a save";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 60000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Confirms the signal ended the child, not an exit of its own such as the one with code 3.
        ASSERT_TRUE(WIFSIGNALED(status));

        gf::SaveFileStore store(dir.path().string());
        auto load = store.Load("J_RewardData.json");
        store.Flush();
        ASSERT_FALSE(load->Failed()) << load->Error();
        const std::string text = load->text;
        ASSERT_EQ(text.rfind("{\"v\":", 0), 0u);
        // The prefix is five characters long, and stoi stops at the comma after the number.
        int v = std::stoi(text.substr(5));
        ASSERT_GE(v, round * 100000);  // this round's child saved it
        ASSERT_EQ(text, version(v)) << "partial or mixed content for version " << v;
    }
}

// A child grants a reward per frame: coins in a key, the reward's record in a save file. Killed at
// any moment, the store holds both of a frame or neither.
TEST(SaveFileStore, KeysAndSaveFilesOfOneFrameCommitTogether) {
    TempDir dir;
    const uint64_t seed = gf::test::RunSeed("GLINTFALL_SAVE_KILL_SEED");
    SCOPED_TRACE("seed " + std::to_string(seed));
    gf::Random random(seed);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gf::Log::SetStderrEnabled(false);
            gf::Preferences prefs;
            prefs.Open(dir.path().string());
            // The store shares the child's Preferences, so the key and the save file go into one
            // database and one commit.
            gf::SaveFileStore store(prefs);
            // The folder is kept between rounds, so counting goes on from what survived: after 41
            // the next child starts at 42.
            for (int n = prefs.GetInt("granted") + 1;; ++n) {
                prefs.SetInt("granted", n);
                store.Save("J_RewardData.json", "{\"given\":" + std::to_string(n) + "}");
                // Both writes must come before this commit. One placed between them could leave
                // the key at n with the record still at n - 1, the very state the parent checks
                // for.
                prefs.Commit();
                store.Pump();
            }
        }
        // Nothing signals a first save here, so the kill may land before any commit; the granted
        // == 0 branch covers that, where no record may exist either.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(1000, 40000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        gf::Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.path().string()));
        const int granted = prefs.GetInt("granted");
        const auto record = prefs.GetRecord("J_RewardData.json");
        if (granted == 0) {
            EXPECT_FALSE(record);
        } else {
            ASSERT_TRUE(record);
            EXPECT_EQ(*record, "{\"given\":" + std::to_string(granted) + "}");
        }
    }
}

}  // namespace
