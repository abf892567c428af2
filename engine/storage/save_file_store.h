#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/engine.h"

namespace gf {

class Preferences;
class SaveFileStore;

// One exists / load / save / delete of a save file. Results are valid once IsDone() is true.
class SaveFileOperation : public AsyncOperation {
public:
    enum class Kind { Exists, Load, Save, Delete };
    using Callback = std::function<void(SaveFileOperation&)>;

    SaveFileOperation(Kind operation, std::string file) : kind(operation), name(std::move(file)) {}

    const Kind kind;
    const std::string name;
    bool exists = false;  // Exists: whether the file is there
    std::string text;     // Load: the file's content

private:
    friend class SaveFileStore;
    std::string m_error;
    std::string m_input;    // Load: the text read; Exists: non-empty when there
    uint64_t m_serial = 0;  // Save, Delete: done once the store's commits reach this write
    Callback m_callback;
};

// Named JSON save files, kept as records in the preference store's database so that everything one
// frame writes, keys and save files alike, commits in one transaction: a kill never keeps half of it.
//
// The rule: an operation completes after the frame's commit that wrote it. Save and Delete change the
// records at once (a Load started after a Save reads the new text); their completions run at the
// start of the frame after the commit that put them on the disk, and wait while commits fail.
// Completions run on the main thread, in the order the operations were started, when Pump() is
// called (the engine does so at the start of every frame).
//
// Save files written by earlier versions as files in the data folder are moved into the store at
// start; the files are then kept in "migrated-save-files".
class SaveFileStore : public EngineService {
public:
    // Shares the game's store (the records commit with the frame's keys).
    explicit SaveFileStore(Preferences& store);
    // A store of its own in `dir` (tools and tests); Pump() commits it.
    explicit SaveFileStore(std::string dir);
    ~SaveFileStore() override;  // finishes the queued work first
    SaveFileStore(const SaveFileStore&) = delete;
    SaveFileStore& operator=(const SaveFileStore&) = delete;

    std::shared_ptr<SaveFileOperation> Exists(const std::string& name, SaveFileOperation::Callback done = {});
    std::shared_ptr<SaveFileOperation> Load(const std::string& name, SaveFileOperation::Callback done = {});
    std::shared_ptr<SaveFileOperation> Save(const std::string& name, std::string text,
                                            SaveFileOperation::Callback done = {});
    std::shared_ptr<SaveFileOperation> Delete(const std::string& name, SaveFileOperation::Callback done = {});

    // Finishes the operations whose writes are committed, in start order; calls their callbacks.
    void Pump();
    // Commits now with a full sync, then pumps; writes that still cannot be committed complete with
    // an error (they stay pending in the store). Called from a completion callback, the pending
    // completions run after it returns.
    void Flush();

    const std::string& Directory() const { return m_dir; }
    // A plain file name: not empty, no path separators, no "..", no control characters, not a
    // temporary file name.
    static bool IsValidName(std::string_view name);

    void OnBeginFrame() override { Pump(); }
    void OnQuit() override { Flush(); }

private:
    std::shared_ptr<SaveFileOperation> Start(SaveFileOperation::Kind kind, const std::string& name, std::string input,
                                             SaveFileOperation::Callback done);
    void Complete(SaveFileOperation& op);
    void MigrateFiles();

    std::unique_ptr<Preferences> m_own;
    Preferences* m_store = nullptr;
    std::string m_dir;
    std::deque<std::shared_ptr<SaveFileOperation>> m_queue;
    bool m_pumping = false;
};

}  // namespace gf
