#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace gf {

// Writes files on a thread of its own, each whole (a temporary file renamed into place), so a
// frame that produces something worth keeping does not wait for the disk. What is queued is
// written before the writer goes away. For caches: a write that fails leaves no file behind.
class BackgroundFileWriter {
public:
    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Write(std::string path, std::string bytes);
    // Returns once everything queued so far is on disk (or has failed).
    void Drain();

    // The same, at once, on the calling thread. False when the file could not be written.
    static bool WriteWhole(const std::string& path, const std::string& bytes);

private:
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::string, std::string>> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;  // started with the first write
};

}  // namespace gf
