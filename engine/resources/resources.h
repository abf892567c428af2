#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resource_request.h"

namespace gf {

class AudioClip;

// Loads resources by path ("Levels/12", "Sounds/CubePress", "Popups/WinPopup"), blocking or not,
// and keeps what it loaded. Asynchronous text loads read their file on a worker thread; every
// request is published on the main thread at the start of the frame after it was made, in the
// order the requests were made, so when a load finishes never depends on the disk's mood. A
// missing or unsafe path is an error on the request, logged with the path.
class Resources final : public EngineService {
public:
    static constexpr FrameOrder kFrameOrder = FrameOrder::Resources;

    // The current engine's resources, installed on first use; nullptr when no engine runs.
    static Resources* Current();

    Resources();
    ~Resources() override;

    std::optional<std::string> LoadText(std::string_view path);
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, ResourceType type = ResourceType::Text);

    PrefabRegistry& Prefabs() { return m_prefabs; }
    void ClearCache();
    size_t PendingCount() const { return m_pending.size(); }

    void OnBeginFrame() override;
    void OnQuit() override;
    int64_t TicksUntilChange() const override { return m_pending.empty() ? kNoWake : 0; }

private:
    struct Job {
        std::string path;
        bool done = false;
        std::optional<std::string> text;
        std::string error;
    };
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::shared_ptr<Job> job;  // text read on the worker; empty otherwise
    };

    static std::optional<std::string> ReadFile(const std::string& path, std::string* error);
    void Publish(Pending& pending);
    void WaitFor(Job& job);
    void StartWorker();
    void StopWorker();
    void WorkerLoop();
    void LogFailure(std::string_view path, const std::string& why) const;

    PrefabRegistry m_prefabs{*this};
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> m_texts;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_clips;
    std::vector<Pending> m_pending;

    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_jobDone;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_stop = false;
};

}  // namespace gf
