#include "engine/storage/save_file_store.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/util/log.h"

namespace gf {
namespace {

constexpr std::string_view kTempSuffix = ".tmp";
constexpr size_t kMaxNameLength = 200;

std::string Quote(const std::string& name) { return "\"" + name + "\""; }

std::string ErrnoText(int err) { return std::strerror(err); }

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveFileStore::SaveFileStore(std::string dir) : m_dir(std::move(dir)) {
    m_worker = std::thread([this] { WorkerLoop(); });
}

SaveFileStore::~SaveFileStore() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

bool SaveFileStore::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    if (name == ".") return false;
    // The temporary file of another save must never be read or replaced by name.
    if (name.size() >= kTempSuffix.size() && name.substr(name.size() - kTempSuffix.size()) == kTempSuffix) return false;
    return true;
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

std::shared_ptr<SaveFileOperation> SaveFileStore::Start(SaveFileOperation::Kind kind, const std::string& name,
                                                        std::string input, SaveFileOperation::Callback done) {
    auto op = std::make_shared<SaveFileOperation>(kind, name);
    op->m_input = std::move(input);
    op->m_callback = std::move(done);
    {
        // Rejected names go through the queue too, so their completions keep the start order.
        std::lock_guard lock(m_mutex);
        m_queue.push_back(op);
    }
    m_wake.notify_one();
    return op;
}

void SaveFileStore::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) {
            if (m_stop) return;
            continue;
        }
        auto op = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        Result result = Perform(op);
        lock.lock();
        m_completed.push_back(std::move(result));
        m_busy = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
}

SaveFileStore::Result SaveFileStore::Perform(const std::shared_ptr<SaveFileOperation>& op) {
    Result r;
    r.op = op;
    const std::string& name = op->name;
    if (!IsValidName(name)) {
        r.error = "Invalid save file name " + Quote(name);
        return r;
    }
    namespace fs = std::filesystem;
    const std::string path = (fs::path(m_dir) / name).string();
    const std::string temp = path + std::string(kTempSuffix);

    switch (op->kind) {
        case SaveFileOperation::Kind::Exists: {
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0) {
                r.exists = S_ISREG(st.st_mode);
            } else if (errno != ENOENT && errno != ENOTDIR) {
                r.error = "Cannot check " + Quote(name) + ": " + ErrnoText(errno);
            }
            break;
        }
        case SaveFileOperation::Kind::Load: {
            // O_NOFOLLOW: a link planted in the save folder must not lead the game to read elsewhere.
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) {
                r.error = errno == ENOENT || errno == ENOTDIR ? "Save file " + Quote(name) + " does not exist"
                                                              : "Cannot read " + Quote(name) + ": " + ErrnoText(errno);
                break;
            }
            char buffer[16384];
            for (;;) {
                ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    r.error = "Cannot read " + Quote(name) + ": " + ErrnoText(errno);
                    r.text.clear();
                    break;
                }
                if (n == 0) break;
                r.text.append(buffer, static_cast<size_t>(n));
            }
            ::close(fd);
            break;
        }
        case SaveFileOperation::Kind::Save: {
            std::error_code ec;
            fs::create_directories(m_dir, ec);
            if (ec) {
                r.error = "Cannot save " + Quote(name) + ": " + ec.message();
                break;
            }
            // A stale temporary file (a save cut short) is simply replaced.
            ::unlink(temp.c_str());
            int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd < 0) {
                r.error = "Cannot save " + Quote(name) + ": " + ErrnoText(errno);
                break;
            }
            bool ok = WriteAll(fd, op->m_input) && ::fsync(fd) == 0;
            int err = errno;
            if (::close(fd) != 0 && ok) {
                ok = false;
                err = errno;
            }
            if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
                ok = false;
                err = errno;
            }
            if (!ok) {
                ::unlink(temp.c_str());
                r.error = "Cannot save " + Quote(name) + ": " + ErrnoText(err);
                break;
            }
            if (!SyncDirectory(m_dir)) r.error = "Cannot save " + Quote(name) + ": " + ErrnoText(errno);
            break;
        }
        case SaveFileOperation::Kind::Delete: {
            // Deleting what is not there is no error: the caller wanted it gone.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
                r.error = "Cannot delete " + Quote(name) + ": " + ErrnoText(errno);
                break;
            }
            ::unlink(temp.c_str());
            SyncDirectory(m_dir);
            break;
        }
    }
    return r;
}

void SaveFileStore::Pump() {
    if (m_pumping) return;
    m_pumping = true;
    for (;;) {
        Result r;
        {
            std::lock_guard lock(m_mutex);
            if (m_completed.empty()) break;
            r = std::move(m_completed.front());
            m_completed.pop_front();
        }
        SaveFileOperation& op = *r.op;
        op.exists = r.exists;
        op.text = std::move(r.text);
        op.m_input.clear();
        op.Finish(std::move(r.error));
        if (auto callback = std::move(op.m_callback)) {
            op.m_callback = nullptr;
            try {
                callback(op);
            } catch (const std::exception& e) {
                Log::Error("Save file callback for " + Quote(op.name) + " failed: " + e.what());
            } catch (...) {
                Log::Error("Save file callback for " + Quote(op.name) + " failed");
            }
        }
    }
    m_pumping = false;
}

void SaveFileStore::Flush() {
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }
    Pump();
}

}  // namespace gf
