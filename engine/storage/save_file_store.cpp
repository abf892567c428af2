/*
 * Runs save file operations against the records of a Preferences store and reports their results
 * later, through a queue. Start() touches the store at once and parks the result in the operation;
 * Pump() finishes operations from the front once the store's committed serial has reached their
 * write. Flush() forces commits and, outside a callback, completes what still cannot be written
 * with an error. m_pumping marks that completions are running and keeps a callback from starting a
 * second loop over the queue. Both constructors first take loose JSON files from the folder into
 * the store.
 */
#include "engine/storage/save_file_store.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/preferences.h"
#include "engine/util/log.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kFileSuffix = ".json";
constexpr const char* kMigratedFolder = "migrated-save-files";
// JSON files the engine keeps in the data folder that are no save files.
constexpr std::string_view kEngineFiles[] = {"window.json"};
constexpr size_t kMaxNameLength = 200;
constexpr size_t kMaxFileSize = 64 << 20;

std::string Quote(const std::string& name) { return "\"" + name + "\""; }

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Reads a regular file without following links and without waiting on a pipe or device planted
// under a save file's name.
bool ReadRegularFile(const fs::path& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the one read even if the name is
    // replaced meanwhile. Exactly 64 MiB still passes.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxFileSize) {
        error = "not a regular file of a save file's size";
        ::close(fd);
        return false;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

// The store must be open by now, as its folder is copied only here. m_own stays null, which tells
// the other methods that the store is shared.
SaveFileStore::SaveFileStore(Preferences& store) : m_store(&store), m_dir(store.Directory()) { MigrateFiles(); }

SaveFileStore::SaveFileStore(std::string dir) : m_own(std::make_unique<Preferences>()), m_dir(std::move(dir)) {
    m_store = m_own.get();
    m_own->Open(m_dir);
    MigrateFiles();
}

SaveFileStore::~SaveFileStore() {
    // A shared store may already be gone; its owner commits what is pending.
    if (m_own) Flush();
}

bool SaveFileStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61, below 0x20, and
        // names with accented letters would be refused.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    if (name == ".") return false;
    // Names stay usable as file names (the migration reads files by them), temporary ones excluded.
    if (EndsWith(name, kTempSuffix)) return false;
    return true;
}

void SaveFileStore::MigrateFiles() {
    if (m_dir.empty()) return;
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!EndsWith(name, kFileSuffix) || !IsValidName(name)) continue;
        if (std::find(std::begin(kEngineFiles), std::end(kEngineFiles), name) != std::end(kEngineFiles)) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Log::Warning("Save files: " + Quote(name) + " in " + m_dir + " is not a plain file; left alone");
            continue;
        }
        // The record wins over a file of the same name, as it may have been saved again since; the
        // file is only listed for the move.
        if (m_store->GetRecord(name)) {
            names.push_back(name);  // moved in before, the file's own move cut short
            continue;
        }
        std::string text, error;
        if (!ReadRegularFile(entry.path(), text, error)) {
            Log::Warning("Save files: cannot read " + Quote(name) + " (" + error + "); left alone");
            continue;
        }
        m_store->SetRecord(name, std::move(text));
        names.push_back(name);
    }
    if (names.empty()) return;
    // No file may move before this commit, which puts its text on the disk as a record. On failure
    // the records stay pending in memory, so they can still be loaded during this run.
    if (!m_store->Save()) {
        Log::Warning("Save files: " + std::to_string(names.size()) +
                     " save files read from the folder; they stay there until the store can be written");
        return;
    }
    const fs::path folder = fs::path(m_dir) / kMigratedFolder;
    fs::create_directories(folder, ec);
    for (const std::string& name : names) {
        // The record is on the disk now; the file is kept, out of the way.
        fs::rename(fs::path(m_dir) / name, folder / name, ec);
        // A file left here would be taken in again at a later start once its record had been
        // deleted, so one that cannot be moved is removed.
        if (ec) fs::remove(fs::path(m_dir) / name, ec);
    }
    Log::Info("Save files: moved " + std::to_string(names.size()) + " save files into the store");
}

std::shared_ptr<SaveFileOperation> SaveFileStore::Exists(const std::string& name, SaveFileOperation::Callback done) {
    return Start(SaveFileOperation::Kind::Exists, name, {}, std::move(done));
}
std::shared_ptr<SaveFileOperation> SaveFileStore::Load(const std::string& name, SaveFileOperation::Callback done) {
    return Start(SaveFileOperation::Kind::Load, name, {}, std::move(done));
}
std::shared_ptr<SaveFileOperation> SaveFileStore::Save(const std::string& name, std::string text,
                                                       SaveFileOperation::Callback done) {
    return Start(SaveFileOperation::Kind::Save, name, std::move(text), std::move(done));
}
std::shared_ptr<SaveFileOperation> SaveFileStore::Delete(const std::string& name, SaveFileOperation::Callback done) {
    return Start(SaveFileOperation::Kind::Delete, name, {}, std::move(done));
}

// The store is read or changed here, not at completion, so a Load keeps the text as of its start
// even if a Save replaces it before Pump(). Operations that write nothing keep serial 0 and have
// no commit of their own to wait for.
std::shared_ptr<SaveFileOperation> SaveFileStore::Start(SaveFileOperation::Kind kind, const std::string& name,
                                                        std::string input, SaveFileOperation::Callback done) {
    auto op = std::make_shared<SaveFileOperation>(kind, name);
    op->m_callback = std::move(done);
    // Rejected names go through the queue too, so their completions keep the start order.
    if (!IsValidName(name)) {
        op->m_error = "Invalid save file name " + Quote(name);
    } else {
        switch (kind) {
            case SaveFileOperation::Kind::Exists: op->m_input = m_store->GetRecord(name) ? "1" : ""; break;
            case SaveFileOperation::Kind::Load:
                if (auto text = m_store->GetRecord(name)) {
                    op->m_input = std::move(*text);
                } else {
                    op->m_error = "Save file " + Quote(name) + " does not exist";
                }
                break;
            case SaveFileOperation::Kind::Save:
                m_store->SetRecord(name, std::move(input));
                // Read after SetRecord(), so it counts this write: from 4 it goes to 5, and the
                // operation waits until CommittedSerial() is at least 5.
                op->m_serial = m_store->WriteSerial();
                break;
            case SaveFileOperation::Kind::Delete:
                // Deleting what is not there is no error: the caller wanted it gone.
                if (m_store->GetRecord(name)) {
                    m_store->DeleteRecord(name);
                    // A Delete that finds nothing keeps serial 0; if an earlier Delete of the name
                    // is still uncommitted, the queue order holds it back behind that one.
                    op->m_serial = m_store->WriteSerial();
                }
                break;
        }
    }
    m_queue.push_back(op);
    return op;
}

void SaveFileStore::Complete(SaveFileOperation& op) {
    if (op.kind == SaveFileOperation::Kind::Exists) op.exists = !op.m_input.empty();
    if (op.kind == SaveFileOperation::Kind::Load) op.text = std::move(op.m_input);
    op.m_input.clear();
    op.Finish(std::move(op.m_error));
    if (auto callback = std::move(op.m_callback)) {
        op.m_callback = nullptr;
        // An exception leaving here would skip the reset of m_pumping in the caller, and every
        // later Pump() would return at once.
        try {
            callback(op);
        } catch (const std::exception& e) {
            Log::Error("Save file callback for " + Quote(op.name) + " failed: " + e.what());
        } catch (...) {
            Log::Error("Save file callback for " + Quote(op.name) + " failed");
        }
    }
}

void SaveFileStore::Pump() {
    if (m_pumping) return;
    m_pumping = true;
    if (m_own) m_own->Commit();
    // Stops at the first uncommitted write, even if later entries could finish: with 6 committed,
    // a Save of serial 7 also holds back a Load behind it. Work started by callbacks joins the end
    // and may finish in this same loop.
    while (!m_queue.empty() && m_queue.front()->m_serial <= m_store->CommittedSerial()) {
        auto op = std::move(m_queue.front());
        m_queue.pop_front();
        Complete(*op);
    }
    m_pumping = false;
}

void SaveFileStore::Flush() {
    // Inside a callback only the commit is made; the loop that called it rereads CommittedSerial()
    // and finishes what this reached.
    if (m_pumping) {
        m_store->Save();
        return;
    }
    // Callbacks may start more work: go on while commits succeed.
    for (int round = 0; round < 64 && !m_queue.empty(); ++round) {
        // Each round can commit what the callbacks of the last one wrote; the limit of 64 ends a
        // chain of callbacks that save again every time.
        const bool saved = m_store->Save();
        Pump();
        if (!saved) break;
    }
    if (m_queue.empty()) return;
    const std::string reason = m_store->FaultDetail().empty() ? "the store cannot be written" : m_store->FaultDetail();
    m_pumping = true;
    while (!m_queue.empty()) {
        auto op = std::move(m_queue.front());
        m_queue.pop_front();
        // Only Save and Delete carry a serial, hence the two wordings. Reads queued behind them
        // still complete with their result, and an error set in Start() is kept.
        if (op->m_serial > m_store->CommittedSerial() && op->m_error.empty()) {
            op->m_error = std::string(op->kind == SaveFileOperation::Kind::Save ? "Cannot save " : "Cannot delete ") +
                          Quote(op->name) + ": " + reason;
        }
        Complete(*op);
    }
    m_pumping = false;
}

}  // namespace gf
