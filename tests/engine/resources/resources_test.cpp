/*
 * Drives text, template and clip loading through a real Engine over a scratch asset directory,
 * checking results, error texts and log lines. Blocking text and clip loads return at once and are
 * served again from memory; async loads hand back a shared ResourceRequest that stays unfinished
 * until a frame publishes it. The fixture writes its files into the directory, while the Engine it
 * holds supplies the current Resources instance. Async tests therefore follow one order: start the
 * request, attach any listeners, run Frame(), then read the outcome. The last test instead drops
 * the Engine with requests still open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/resources/resources.h"
#include "engine/support/temp_assets.h"
#include "engine/util/log.h"

namespace gf {
namespace {

class ResourcesTest : public ::testing::Test {
public:
    // Members are built top to bottom and destroyed bottom to top: the engine has to exist before
    // Resources::Current() is dereferenced below, and the asset directory outlives the engine that
    // reads from it.
    testing::TempAssets assets;
    Engine engine;
    Resources& resources = *Resources::Current();

    ResourcesTest() {
        assets.Write("Levels/1.json", R"({"level":1})");
        assets.Write("Levels/2.json", R"({"level":2})");
        assets.Write("Trans.txt", "key;en\nhello;Hello\n");
        assets.Write("Empty.txt", "");
        assets.WriteWav("Sounds/Beep.wav", 0.1);
    }
    void Frame() { engine.Frame(int64_t{16'667}); }
    // Gives the exact log line for a failed load, for example Resources: cannot load "Levels/99":
    // no such resource. Tests compare whole lines, so a change of wording in the loader must be
    // matched here.
    static std::string Failure(const std::string& path, const std::string& why) {
        return "Resources: cannot load \"" + path + "\": " + why;
    }
};

TEST_F(ResourcesTest, BlockingTextLoadsAreCachedUntilCleared) {
    EXPECT_EQ(resources.LoadText("Levels/1"), R"({"level":1})");
    EXPECT_EQ(resources.LoadText("Trans"), "key;en\nhello;Hello\n");
    // An empty file is a successful load of "", distinct from the nullopt that a failed load
    // returns.
    EXPECT_EQ(resources.LoadText("Empty"), "");
    // Changing the file behind the cache shows where the next read comes from: the old text must
    // survive until ClearCache().
    assets.Write("Levels/1.json", "changed");
    EXPECT_EQ(resources.LoadText("Levels/1"), R"({"level":1})");
    resources.ClearCache();
    EXPECT_EQ(resources.LoadText("Levels/1"), "changed");
}

TEST_F(ResourcesTest, MissingAndUnsafePathsFailWithTheirPathInTheLog) {
    struct Case {
        std::string path;
        std::string why;
    };
    // Paths are judged by their spelling before any lookup: "Levels/../Levels/1" would resolve to
    // a real file but is still refused. "Levels" is spelled acceptably and names a directory, so
    // it fails as a missing resource instead.
    const std::vector<Case> cases = {
        {"Levels/99", "no such resource"},  {"../x", "unsafe resource path"},
        {"/etc/passwd", "unsafe resource path"}, {"Levels/../Levels/1", "unsafe resource path"},
        {"", "unsafe resource path"},       {"Levels//1", "unsafe resource path"},
        {"Levels\\1", "unsafe resource path"}, {"Levels", "no such resource"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture blocking;
        EXPECT_EQ(resources.LoadText(c.path), std::nullopt);
        EXPECT_EQ(blocking.Messages(LogLevel::Error), (std::vector<std::string>{Failure(c.path, c.why)}));

        // Opened after the blocking load has been checked, so this capture holds just the one line
        // from the async attempt.
        LogCapture async;
        auto request = resources.LoadAsync(c.path);
        // Even a path that can be refused at once reports its failure through a frame, so callers
        // have time to attach listeners.
        EXPECT_FALSE(request->IsDone());
        Frame();
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->Failed());
        EXPECT_EQ(request->Error(), c.why);
        EXPECT_EQ(request->Text(), nullptr);
        EXPECT_EQ(async.Messages(LogLevel::Error), (std::vector<std::string>{Failure(c.path, c.why)}));
    }
}

TEST_F(ResourcesTest, AsyncLoadsFinishOnTheNextFrameInTheOrderTheyWereMade) {
    // The batch mixes text, a template, a missing file and a clip, because all kinds must share
    // one completion order.
    resources.Prefabs().Register("Popups/WinPopup", Prefab{"WinPopup", [](GameObject&) {}});
    std::vector<std::string> order;
    std::vector<std::shared_ptr<ResourceRequest>> requests = {
        resources.LoadAsync("Levels/2"),
        resources.Prefabs().LoadPrefabAsync("Popups/WinPopup"),
        resources.LoadAsync("Levels/404"),
        resources.LoadAsync("Sounds/Beep", ResourceType::Clip),
        resources.LoadAsync("Levels/1"),
    };
    for (auto& r : requests) r->onCompleted.AddListener([&](ResourceRequest& done) { order.push_back(done.Path()); });
    // Made inside a completion listener: waits for the frame after.
    std::shared_ptr<ResourceRequest> late;
    // Runs while the first request is being published. A load started here must not join the batch
    // in progress, which is why late is still unfinished after the first Frame().
    requests[0]->onCompleted.AddListener([&](ResourceRequest&) { late = resources.LoadAsync("Trans"); });

    for (auto& r : requests) EXPECT_FALSE(r->IsDone());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"Levels/2", "Popups/WinPopup", "Levels/404", "Sounds/Beep", "Levels/1"}));
    EXPECT_EQ(*requests[0]->Text(), R"({"level":2})");
    EXPECT_EQ(requests[1]->GetPrefab()->name, "WinPopup");
    EXPECT_TRUE(requests[2]->Failed());
    ASSERT_NE(requests[3]->Clip(), nullptr);
    EXPECT_EQ(requests[3]->Clip()->Name(), "Beep");
    EXPECT_EQ(*requests[4]->Text(), R"({"level":1})");
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->IsDone());
    Frame();
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(resources.PendingCount(), 0u);
    // The async result went into the cache.
    assets.Write("Levels/2.json", "changed");
    EXPECT_EQ(resources.LoadText("Levels/2"), R"({"level":2})");
}

// Adds nothing to Component; it gives the test object something that can own a routine.
class Waiter : public Component {};

TEST_F(ResourcesTest, ARoutineWaitingOnALoadResumesInTheFrameItIsPublished) {
    auto& host = engine.world().CreateObject("Host").AddComponent<Waiter>();
    std::string got;
    uint64_t resumedOn = 0;
    Frame();
    auto request = resources.LoadAsync("Levels/1");
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine frame, whereas captures would stay in the temporary lambda object, which is gone
    // by the time the routine resumes.
    host.StartRoutine([](std::shared_ptr<ResourceRequest> r, std::string* out, uint64_t* frame) -> Routine {
        co_await WaitFor(r);
        *out = *r->Text();
        *frame = Engine::Current().time().FrameCount();
    }(request, &got, &resumedOn));
    // No frame has run since the load was issued, so issued + 1 is the frame that publishes it.
    // The routine must wake in that same frame, not one later.
    const uint64_t issued = engine.time().FrameCount();
    Frame();
    EXPECT_EQ(got, R"({"level":1})");
    EXPECT_EQ(resumedOn, issued + 1);
}

TEST_F(ResourcesTest, TemplatesAreFoundByPathAndUnknownOnesFail) {
    PrefabRegistry& prefabs = resources.Prefabs();
    int built = 0;
    // The name is left empty on purpose: registration fills it from the last path segment, giving
    // "LosePopup" as checked below.
    EXPECT_TRUE(prefabs.Register("Popups/LosePopup", Prefab{"", [&](GameObject&) { ++built; }}));
    {
        LogCapture log;
        EXPECT_FALSE(prefabs.Register("../Popups/Evil", Prefab{"Evil", [](GameObject&) {}}));
        // A default Prefab carries no build function and is refused, just like an unsafe path.
        // Each refusal logs one error and leaves Paths() unchanged.
        EXPECT_FALSE(prefabs.Register("Popups/Nothing", Prefab{}));
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    }
    EXPECT_EQ(prefabs.Paths(), (std::vector<std::string>{"Popups/LosePopup"}));
    EXPECT_EQ(prefabs.Find("Popups/LosePopup")->name, "LosePopup");

    auto known = prefabs.LoadPrefabAsync("Popups/LosePopup");
    auto unknown = prefabs.LoadPrefabAsync("Popups/Missing");
    // Capturing starts after both requests were made, so the expected error has to come from the
    // frame that publishes them.
    LogCapture log;
    Frame();
    ASSERT_TRUE(known->IsDone());
    EXPECT_FALSE(known->Failed());
    Instantiate(*known->GetPrefab());
    // Exactly one build in total: registering and loading the template must not run its build
    // function, only Instantiate does.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(unknown->Failed());
    EXPECT_EQ(unknown->Error(), "no such template");
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{Failure("Popups/Missing", "no such template")}));
}

TEST_F(ResourcesTest, ClipsLoadOnceAndMissingOnesFail) {
    auto first = resources.LoadClip("Sounds/Beep");
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so the clip is shared rather than decoded into a second object.
    EXPECT_EQ(resources.LoadClip("Sounds/Beep"), first);
    LogCapture log;
    EXPECT_EQ(resources.LoadClip("Sounds/Missing"), nullptr);
    // Blocking clip failures are worded by the audio side, with their own prefix and reason, so
    // Failure() does not fit here.
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"Audio: cannot load \"Sounds/Missing\": no such sound"}));
    auto request = resources.LoadAsync("Sounds/Missing", ResourceType::Clip);
    Frame();
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(request->Clip(), nullptr);
}

TEST_F(ResourcesTest, ManyConcurrentLoadsAllArriveIntact) {
    std::vector<std::shared_ptr<ResourceRequest>> requests;
    for (int i = 0; i < 64; ++i) {
        // Each file differs in length from the others, from 1000 to 1063 characters, and its
        // letter cycles through the alphabet: file 27 is 1027 times 'b'. Truncated or swapped
        // results therefore show up in the comparison.
        assets.Write("Bulk/" + std::to_string(i) + ".txt", std::string(static_cast<size_t>(1000 + i), static_cast<char>('a' + i % 26)));
        requests.push_back(resources.LoadAsync("Bulk/" + std::to_string(i)));
    }
    // One frame has to deliver the whole batch of 64, however long the reads take.
    Frame();
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(requests[static_cast<size_t>(i)]->IsDone());
        EXPECT_EQ(*requests[static_cast<size_t>(i)]->Text(), std::string(static_cast<size_t>(1000 + i), static_cast<char>('a' + i % 26)));
    }
}

TEST(ResourcesShutdownTest, LoadsStillPendingAtShutdownFailInsteadOfHanging) {
    testing::TempAssets assets;
    assets.Write("Levels/1.json", "{}");
    // Held outside the engine's scope so that the requests can still be inspected once the engine
    // is gone.
    std::shared_ptr<ResourceRequest> text, prefab;
    {
        Engine engine;
        text = Resources::Current()->LoadAsync("Levels/1");
        prefab = Resources::Current()->Prefabs().LoadPrefabAsync("Popups/WinPopup");
    }
    // No frame ran, so it is the engine's destruction that settled both requests; otherwise a
    // holder would wait forever.
    EXPECT_TRUE(text->Failed());
    EXPECT_TRUE(prefab->Failed());
}

}  // namespace
}  // namespace gf
