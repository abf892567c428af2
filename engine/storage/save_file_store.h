#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/async_operation.h"
#include "engine/core/engine.h"

namespace gf {

class SaveFileStore;

// One exists / load / save / delete of a save file. Results are valid once IsDone() is true.
class SaveFileOperation : public AsyncOperation {
public:
    enum class Kind { Exists, Load, Save, Delete };
    using Callback = std::function<void(SaveFileOperation&)>;

    SaveFileOperation(Kind kind, std::string name) : kind(kind), name(std::move(name)) {}

    const Kind kind;
    const std::string name;
    bool exists = false;  // Exists: whether the file is there
    std::string text;     // Load: the file's content

private:
    friend class SaveFileStore;
    std::string m_input;  // Save: the text to write
    Callback m_callback;
};

// JSON save files in one directory. The file work runs in order on a worker thread; completions run
// on the main thread, in the order the operations were started, when Pump() is called (the engine
// does so at the start of every frame). A save writes a temporary file, flushes it to the disk and
// renames it over the old one, so a crash leaves either the old or the new content, never a mix.
class SaveFileStore : public EngineService {
public:
    explicit SaveFileStore(std::string dir);
    ~SaveFileStore() override;  // finishes the queued work first
    SaveFileStore(const SaveFileStore&) = delete;
    SaveFileStore& operator=(const SaveFileStore&) = delete;

    std::shared_ptr<SaveFileOperation> Exists(const std::string& name, SaveFileOperation::Callback done = {});
    std::shared_ptr<SaveFileOperation> Load(const std::string& name, SaveFileOperation::Callback done = {});
    std::shared_ptr<SaveFileOperation> Save(const std::string& name, std::string text,
                                            SaveFileOperation::Callback done = {});
    std::shared_ptr<SaveFileOperation> Delete(const std::string& name, SaveFileOperation::Callback done = {});

    // Finishes the operations whose file work is done, in start order; calls their callbacks.
    void Pump();
    // Blocks until every queued operation's file work is done, then pumps (unless called from a
    // completion callback, where the pending completions run after it returns).
    void Flush();

    const std::string& Directory() const { return m_dir; }
    // A plain file name: not empty, no path separators, no "..", no control characters, not a
    // temporary file name.
    static bool IsValidName(std::string_view name);

    void OnBeginFrame() override { Pump(); }
    void OnQuit() override { Flush(); }

private:
    struct Result {
        std::shared_ptr<SaveFileOperation> op;
        std::string error;
        bool exists = false;
        std::string text;
    };

    std::shared_ptr<SaveFileOperation> Start(SaveFileOperation::Kind kind, const std::string& name, std::string input,
                                             SaveFileOperation::Callback done);
    void WorkerLoop();
    Result Perform(const std::shared_ptr<SaveFileOperation>& op);

    std::string m_dir;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::shared_ptr<SaveFileOperation>> m_queue;
    std::deque<Result> m_completed;
    bool m_busy = false;
    bool m_stop = false;
    bool m_pumping = false;
    std::thread m_worker;
};

}  // namespace gf
