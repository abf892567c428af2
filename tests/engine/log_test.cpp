/*
 * Checks where log lines end up: in captures, a sink, a file and, for messages of the core, the
 * same log. A LogCapture collects lines while it exists, and the tests read their results from it.
 * The log is reached through static functions and so is shared by the tests, which is why they
 * take down the sink, file or core logger they set up.
 */
#include "engine/util/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/core_log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;


TEST(Log, CaptureSeesExactTextsAndLevels) {
    gf::LogCapture capture;
    gf::Log::Debug("d");
    gf::Log::Info("ru is lang");
    // The percent sign and quotes must come out unchanged, which would fail if the text were used
    // as a format string.
    gf::Log::Warning("Careful: 50% \"quoted\"");
    // A line break does not split the message: four calls give four entries.
    gf::Log::Error("broken\nsecond line");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, gf::LogLevel::Debug);
    EXPECT_EQ(entries[3].level, gf::LogLevel::Error);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"d", "ru is lang", "Careful: 50% \"quoted\"",
                                                            "broken\nsecond line"}));
    // The level must match exactly; the error logged afterwards is not included.
    EXPECT_EQ(capture.Messages(gf::LogLevel::Warning), (std::vector<std::string>{"Careful: 50% \"quoted\""}));
    EXPECT_TRUE(capture.Contains("ru is lang"));
    EXPECT_FALSE(capture.Contains("ru is"));  // whole lines only
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(Log, NestedCapturesAndSinkAllReceive) {
    std::vector<std::string> sunk;
    gf::Log::SetSink([&](gf::LogLevel, const std::string& m) { sunk.push_back(m); });
    gf::LogCapture outer;
    {
        gf::LogCapture inner;
        gf::Log::Info("both");
        EXPECT_EQ(inner.Messages(), std::vector<std::string>{"both"});
    }
    gf::Log::Info("outer only");
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // ends. The next line then shows that captures go on without it.
    gf::Log::SetSink(nullptr);
    gf::Log::Info("after sink");
    EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"both", "outer only", "after sink"}));
    EXPECT_EQ(sunk, (std::vector<std::string>{"both", "outer only"}));
}

TEST(Log, FileInDataDirectoryGetsEveryLine) {
    glintfall::testing::TempDir temp;
    const fs::path& dir = temp.path();
    gf::LogCapture quiet;
    ASSERT_TRUE(gf::Log::OpenFile(dir.string(), "game.log"));
    gf::Log::Debug("first");
    gf::Log::Error("second");
    // The file is closed before it is read, so its lines have been written out by then.
    gf::Log::CloseFile();
    gf::Log::Info("not in the file");
    // Reopening appends.
    ASSERT_TRUE(gf::Log::OpenFile(dir.string(), "game.log"));
    gf::Log::Warning("third");
    gf::Log::CloseFile();

    std::ifstream in(dir / "game.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("[debug] first"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[error] second"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("[warning] third"), std::string::npos) << lines[2];

    // The parent directory does not exist either. OpenFile returns false and logs an error of its
    // own.
    EXPECT_FALSE(gf::Log::OpenFile((dir / "missing" / "deeper").string(), "game.log"));
    auto errors = quiet.Messages(gf::LogLevel::Error);
    // The first error is "second" from above, the other is the failed opening.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("Cannot open the log file ", 0), 0u) << errors[1];
}

TEST(Log, ManyThreadsLoseNoLine) {
    gf::LogCapture capture;
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) gf::Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    }
    // All threads must be finished before counting, so that 8 x 500 = 4000 entries are due.
    for (auto& th : threads) th.join();
    EXPECT_EQ(capture.Entries().size(), static_cast<size_t>(kThreads * kLines));
    EXPECT_TRUE(capture.Contains("t7 499"));
}

TEST(Log, CoreMessagesCanBeRouted) {
    gf::LogCapture capture;
    gf::Log::RouteCoreLog();
    gf::CoreLog(gf::CoreLogLevel::Warning, "from the scene graph");
    // Undoes the routing, so later tests do not inherit it.
    gf::SetCoreLogger(nullptr);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, gf::LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[0].message, "from the scene graph");
}

}  // namespace
