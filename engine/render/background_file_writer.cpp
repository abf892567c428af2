#include "engine/render/background_file_writer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/util/threads.h"

namespace gf {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundFileWriter::Write(std::string path, std::string bytes) {
    if (!CanStartThreads()) {
        WriteWhole(path, bytes);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_queue.emplace_back(std::move(path), std::move(bytes));
        if (!m_thread.joinable()) m_thread = std::thread([this] { Loop(); });
    }
    m_wake.notify_one();
}

void BackgroundFileWriter::Drain() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: an entry leaves it before its write begins, and m_busy covers
    // that gap.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void BackgroundFileWriter::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // Stopping still writes what was queued: it was asked for.
        if (m_queue.empty()) return;
        auto [path, bytes] = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        WriteWhole(path, bytes);
        lock.lock();
        m_busy = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
}

bool BackgroundFileWriter::WriteWhole(const std::string& path, const std::string& bytes) {
    // Named by the process: another game on the same cache folder may write the same picture now.
    const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // Renamed into place whole: a reader never sees half a file.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace gf
