#pragma once

#include <atomic>
#include <string>

namespace gf {

// Work that finishes on a later frame (resource loads, save-file operations). Routines wait on it
// with co_await WaitFor(op); the main loop polls IsDone() once per frame.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_done.load(std::memory_order_acquire); }
    bool Failed() const { return IsDone() && !m_error.empty(); }
    // Empty on success. Only meaningful once IsDone() is true.
    const std::string& Error() const { return m_error; }

protected:
    // Called by the producer, on the main thread, after the result fields are written.
    void Finish(std::string error = {}) {
        m_error = std::move(error);
        m_done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> m_done{false};
    std::string m_error;
};

}  // namespace gf
