// A volume with little room, as a real one: a 1 MiB tmpfs mounted in a mount namespace of this test
// program's own (it needs the right to mount; without it the tests are skipped and say why).
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/free_space.h"
#include "engine/storage/preferences.h"
#include "engine/util/log.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Mounts a tmpfs of `size` bytes on `dir` for the object's life. The namespace is this program's
// alone, so nothing outside sees it.
class SmallVolume {
public:
    SmallVolume(const fs::path& dir, size_t size) : m_dir(dir) {
        static const bool privateMounts = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!privateMounts) {
            m_error = "no mount namespace of our own";
            return;
        }
        fs::create_directories(dir);
        const std::string options = "size=" + std::to_string(size);
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            m_error = "cannot mount a tmpfs";
            return;
        }
        m_mounted = true;
    }
    ~SmallVolume() {
        if (m_mounted) umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    const std::string& Error() const { return m_error; }

    // Takes up what room is left with one file.
    void Fill(const fs::path& file) {
        std::ofstream out(file, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) {
        }
    }

private:
    fs::path m_dir;
    bool m_mounted = false;
    std::string m_error;
};

class FullDiskTest : public RenderFixture {
protected:
    glintfall::testing::TempDir scratch;
    void Configure(Renderer::Options& options) override { options.rasterCacheDir = (scratch / "volume" / "rasters").string(); }
};

// On a volume short of room the picture cache writes nothing: the store needs the room more.
TEST_F(FullDiskTest, ThePictureCacheWritesNothingOnAVolumeShortOfRoom) {
    const fs::path volume = scratch / "volume";
    // Room for the picture, not for the margin progress keeps.
    SmallVolume small(volume, 40u << 20);
    if (!small.Mounted()) GTEST_SKIP() << small.Error();
    EXPECT_FALSE(RoomForCache(volume.string(), 1));
    EXPECT_TRUE(RoomForCache(scratch.str(), 1)) << "the test machine's own disk has room";
    fs::create_directories(volume / "rasters");
    WriteAsset("UI/Big.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280' viewBox='0 0 720 1280'>"
               "<rect width='720' height='1280' fill='#203050'/><circle cx='360' cy='900' r='200' fill='#e0a040'/></svg>");
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), "Big", {0, 0}, {720, 1280}).SetSprite("UI/Big");
    Frame();
    ASSERT_GE(renderer->stats().rasterisations, 1u);
    renderer->EmptyDiskCache();  // waits for the writer too
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(volume / "rasters")) files += f.is_regular_file();
    EXPECT_EQ(files, 0u);
}

// A commit that fails for a full disk makes room (the game empties its picture cache) and is tried
// again at once: the win of that frame is not lost.
TEST(FullDisk, ACommitThatFindsTheDiskFullMakesRoomAndGoesThrough) {
    glintfall::testing::TempDir scratch;
    const fs::path volume = scratch / "volume";
    SmallVolume small(volume, 1 << 20);
    if (!small.Mounted()) GTEST_SKIP() << small.Error();
    gf::LogCapture log;
    gf::Preferences prefs;
    ASSERT_TRUE(prefs.Open((volume / "data").string()));
    prefs.SetInt("next_level", 2);
    ASSERT_TRUE(prefs.Save());
    fs::create_directories(volume / "cache");
    small.Fill(volume / "cache" / "pictures");
    int emptied = 0;
    prefs.SetOnDiskFull([&] {
        ++emptied;
        fs::remove(volume / "cache" / "pictures");
    });
    prefs.SetInt("next_level", 3);
    prefs.SetString("win", std::string(64 * 1024, 'w'));  // a level won: more than the few bytes left
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(emptied, 1);
    prefs.Close();
    gf::Preferences again;
    ASSERT_TRUE(again.Open((volume / "data").string()));
    EXPECT_EQ(again.GetInt("next_level"), 3);
}

}  // namespace
}  // namespace gf::test
