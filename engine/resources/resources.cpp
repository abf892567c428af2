/*
 * Loads texts, sounds and prefabs by path, at once or as requests published on a later frame.
 * LoadAsync appends each request to m_pending and hands uncached text to a worker thread as a Job;
 * OnBeginFrame publishes the requests that are due, from the front. m_mutex guards the queue, the
 * stop flag and the results in a queued Job, while the caches and m_pending are used without it
 * and so belong to the main thread.
 */
#include "engine/resources/resources.h"

#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/resources/asset_locator.h"
#include "engine/util/log.h"
#include "engine/util/threads.h"

namespace gf {
namespace {
constexpr const char* kUnsafe = "unsafe resource path";
constexpr const char* kMissing = "no such resource";

// Without an engine the frame is 0.
uint64_t CurrentFrame() { return Engine::Instance() ? Engine::Instance()->time().FrameCount() : 0; }
}  // namespace

Resources* Resources::Current() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    return &engine->GetOrAdd<Resources>();
}

Resources::Resources() {
    // Resolved once here, so the worker only ever reads it.
    AssetLocator::Root();
}

// The worker uses this object's members, and destroying a joinable std::thread ends the program,
// so it is joined first.
Resources::~Resources() { StopWorker(); }

void Resources::LogFailure(std::string_view path, const std::string& why) const {
    Log::Error("Resources: cannot load \"" + std::string(path) + "\": " + why);
}

// Touches no member, so the worker can run it without the lock. `error` must not be null.
std::optional<std::string> Resources::ReadFile(const std::string& path, std::string* error) {
    if (!AssetLocator::IsSafeResourcePath(path)) {
        *error = kUnsafe;
        return std::nullopt;
    }
    const auto file = AssetLocator::Resolve(path, AssetLocator::kTextExtensions);
    if (!file) {
        *error = kMissing;
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the fail bit, which is why an empty
    // file ends up in this branch.
    if (!in || !(text << in.rdbuf())) {
        // An empty file reads as nothing too; that is a valid, empty text.
        if (in && in.peek() == std::char_traits<char>::eof()) return std::string();
        *error = "the file cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// Failures are not cached, so a file that appears later is found by the next call.
std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (auto it = m_texts.find(path); it != m_texts.end()) return *it->second;
    std::string error;
    auto text = ReadFile(std::string(path), &error);
    if (!text) {
        LogFailure(path, error);
        return std::nullopt;
    }
    m_texts[std::string(path)] = std::make_shared<const std::string>(*text);
    return text;
}

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    Audio* audio = Audio::Current();
    auto clip = audio ? audio->LoadClip(path) : nullptr;  // the audio log says why it failed
    if (clip) m_clips[std::string(path)] = clip;
    return clip;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, ResourceType type) {
    auto request = std::make_shared<ResourceRequest>(std::string(path), type, CurrentFrame());
    Pending pending{request, nullptr};
    // Only safe, uncached text needs a job. Other requests go into m_pending without one and are
    // settled in Publish.
    if (type == ResourceType::Text && AssetLocator::IsSafeResourcePath(path) && !m_texts.count(path)) {
        pending.job = std::make_shared<Job>();
        pending.job->path = std::string(path);
        if (!CanStartThreads()) {
            // Read now; the request is still published next frame, as from the worker.
            pending.job->text = ReadFile(pending.job->path, &pending.job->error);
            pending.job->done = true;
            m_pending.push_back(std::move(pending));
            return request;
        }
        StartWorker();
        {
            // The lock is dropped before the notify, so the woken worker does not run straight
            // into a held mutex.
            std::lock_guard lock(m_mutex);
            m_queue.push_back(pending.job);
        }
        m_workAvailable.notify_one();
    }
    m_pending.push_back(std::move(pending));
    return request;
}

void Resources::OnBeginFrame() {
    const uint64_t frame = CurrentFrame();
    size_t published = 0;
    // By index: a completion listener may make new requests, which land behind and wait a frame.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        // Requests are stored in the order of their frames, so the first one not yet due ends the
        // loop. At frame 10, requests from frames 9, 9 and 10 publish the first two.
        if (m_pending[i].request->IssuedFrame() >= frame) break;
        // A copy, because a listener that calls LoadAsync can make m_pending reallocate while this
        // request is being published.
        Pending pending = m_pending[i];
        Publish(pending);
        ++published;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(published));
}

void Resources::Publish(Pending& pending) {
    ResourceRequest& request = *pending.request;
    const std::string& path = request.Path();
    std::string error;
    switch (request.Type()) {
        case ResourceType::Text: {
            // The cache comes first: of two requests for one text made in the same frame, the
            // first fills it and the second shares that string without waiting for its own job.
            if (auto it = m_texts.find(path); it != m_texts.end()) {
                request.m_text = it->second;
            } else if (!pending.job) {
                error = AssetLocator::IsSafeResourcePath(path) ? kMissing : kUnsafe;
            } else {
                // Blocks the frame if the disk is slow; that is the price of a fixed publishing
                // frame and order. Once `done` is seen, the worker no longer touches the job, so
                // its text can be moved out without the lock.
                WaitFor(*pending.job);
                if (pending.job->text) {
                    auto text = std::make_shared<const std::string>(std::move(*pending.job->text));
                    m_texts[path] = text;
                    request.m_text = std::move(text);
                } else {
                    error = pending.job->error;
                }
            }
            if (!error.empty()) LogFailure(path, error);
            break;
        }
        case ResourceType::Clip:
            request.m_clip = LoadClip(path);
            if (!request.m_clip) error = "cannot load the sound";
            break;
        case ResourceType::Prefab:
            request.m_prefab = m_prefabs.Find(path);
            if (!request.m_prefab) {
                error = AssetLocator::IsSafeResourcePath(path) ? "no such template" : kUnsafe;
                LogFailure(path, error);
            }
            break;
    }
    request.Publish(std::move(error));
}

void Resources::WaitFor(Job& job) {
    std::unique_lock lock(m_mutex);
    // m_jobDone is signalled for each finished job, so the predicate picks out this one and also
    // covers a job finished before the wait.
    m_jobDone.wait(lock, [&] { return job.done; });
}

// Texts and clips already handed out live on through their shared pointers; registered prefabs
// stay.
void Resources::ClearCache() {
    m_texts.clear();
    m_clips.clear();
}

void Resources::StartWorker() {
    // A joinable thread is the running worker. Past this line none runs, so m_stop is reset
    // without the lock.
    if (m_worker.joinable()) return;
    m_stop = false;
    m_worker = std::thread([this] { WorkerLoop(); });
}

void Resources::StopWorker() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, or the worker could test its predicate, miss the change and sleep
        // through the notify.
        m_stop = true;
    }
    m_workAvailable.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void Resources::WorkerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_mutex);
            m_workAvailable.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            // Stopping wins over queued work; jobs still in the queue are left unread.
            if (m_stop) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        std::string error;
        // The file is read outside the lock, so the main thread can queue more work meanwhile.
        auto text = ReadFile(job->path, &error);
        {
            // Text, error and `done` change under one lock, so WaitFor sees them together.
            std::lock_guard lock(m_mutex);
            job->text = std::move(text);
            job->error = std::move(error);
            job->done = true;
        }
        m_jobDone.notify_all();
    }
}

void Resources::OnQuit() {
    StopWorker();
    // Whatever was still on its way fails rather than leaving its waiters hanging.
    for (auto& pending : m_pending) {
        if (!pending.request->IsDone()) pending.request->Publish("the engine is shutting down");
    }
    m_pending.clear();
}

}  // namespace gf
