/*
 * Loads each shipped sound through Resources and starts each music track, to catch a file the game
 * could not play. The lists come from the asset folders, so a new file is covered without a change
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/resources/asset_locator.h"
#include "engine/resources/resources.h"
#include "engine/util/log.h"

namespace gf {
namespace {

// The game's own sound files, through the loader the game uses.
TEST(ShippedAudioTest, EverySoundLoadsAndEveryTrackStreams) {
    // Set before the engine is built, and cleared at the end because the root is shared by the
    // whole process.
    AssetLocator::SetRoot(GLINTFALL_SOURCE_ASSETS);
    Engine engine;
    LogCapture log;
    Resources& resources = *Resources::Current();
    const auto sounds = AssetLocator::List("Sounds", AssetLocator::kSoundExtensions);
    const auto tracks = AssetLocator::List("Music", AssetLocator::kSoundExtensions);
    // An empty list would let the loops pass without checking a single file.
    ASSERT_FALSE(sounds.empty());
    ASSERT_FALSE(tracks.empty());
    for (const auto& path : sounds) {
        SCOPED_TRACE(path);
        auto clip = resources.LoadClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_LT(clip->Length(), 10.0f);
    }
    Audio& audio = *Audio::Current();
    for (const auto& path : tracks) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(audio.PlayMusic(path));
        EXPECT_TRUE(audio.IsMusicPlaying());
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    AssetLocator::SetRoot({});
}

}  // namespace
}  // namespace gf
