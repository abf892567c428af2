/*
 * Feeds frames into the statistics and parses back both outputs, the JSON summary and the text
 * file with one row per frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/app/frame_stats.h"
#include "support/temp_dir.h"

namespace gf {
namespace {

using glintfall::testing::TempDir;

// A frame exactly at a limit is on time; only longer ones count against it.
TEST(FrameStats, CountsFramesOverOneAndTwoDisplayFrames) {
    FrameStats stats;
    // Over the first limit are 16.8, 33.0, 33.1 and 80.0, over the second only 33.1 and 80.0; 16.7
    // and 33.0 themselves still pass.
    for (double ms : {5.0, 16.7, 16.8, 33.0, 33.1, 80.0}) stats.AddFrame({ms, ms, 0});
    const auto j = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(j["framesOver16_7Ms"], 4);
    EXPECT_EQ(j["framesOver33Ms"], 2);
    EXPECT_EQ(j["slowFrames"].size(), 2u);
    // Frames are numbered from 0, so 33.1, the fifth one added, is frame 4.
    EXPECT_EQ(j["slowFrames"][0]["frame"], 4);
}

TEST(FrameStats, WritesEveryFrameInOrder) {
    TempDir dir;
    FrameStats stats;
    // Multiples of 0.5 are exact in binary and short in text, so they can be compared exactly
    // after the round trip.
    for (int i = 0; i < 300; ++i) stats.AddFrame({i * 0.5, 1.0, static_cast<uint64_t>(i % 3)});
    const std::string path = (dir.path() / "frames.txt").string();
    ASSERT_TRUE(stats.WriteFrameTimes(path, nullptr));
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "frame wallMs cpuMs rasterisations");
    // Serves both as row count and as the frame number expected next.
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        std::istringstream row(line);
        int frame = -1, rasters = -1;
        double wall = -1, cpu = -1;
        row >> frame >> wall >> cpu >> rasters;
        ASSERT_EQ(frame, lines);
        EXPECT_DOUBLE_EQ(wall, lines * 0.5);
        EXPECT_EQ(rasters, lines % 3);
    }
    EXPECT_EQ(lines, 300);
}

TEST(FrameStats, ReportsAFileItCannotWrite) {
    TempDir dir;
    FrameStats stats;
    stats.AddFrame({1, 1, 0});
    std::string error;
    // The parent directories do not exist, so the file cannot be opened.
    EXPECT_FALSE(stats.WriteFrameTimes((dir.path() / "no" / "such" / "frames.txt").string(), &error));
    EXPECT_NE(error.find("frames.txt"), std::string::npos);
}

}  // namespace
}  // namespace gf
