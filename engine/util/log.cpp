/*
 * Passes each log line to the live captures, the open file, stderr and an optional sink, all held
 * in one shared state behind one mutex. Write takes that mutex first and a capture's own mutex
 * second, while the capture's readers take only their own, so the two cannot deadlock. The sink
 * runs last, after the state's mutex is released.
 */
#include "engine/util/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/time.h>

#include "engine/core/core_log.h"

namespace gf {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    std::shared_ptr<Log::Sink> sink;
    // Not owned: a LogCapture adds itself when constructed and removes itself when destroyed.
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState* state = new LogState;  // never destroyed: threads may log during exit
    return *state;
}

std::string Timestamp() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm local{};
    localtime_r(&tv.tv_sec, &local);
    char buffer[40];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    // Milliseconds are cut, not rounded, and padded to three digits: 45678 microseconds becomes
    // ".045".
    std::snprintf(buffer + n, sizeof buffer - n, ".%03d", static_cast<int>(tv.tv_usec / 1000));
    return buffer;
}

}  // namespace

// The views point at string literals, whose closing zero lets callers hand data() to a %s format.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    std::shared_ptr<Sink> sink;
    bool echo = false;
    {
        std::lock_guard lock(s.mutex);
        for (LogCapture* capture : s.captures) capture->Add(level, message);
        if (s.file) {
            std::fprintf(s.file, "%s [%s] %s\n", Timestamp().c_str(), LogLevelName(level).data(), message.c_str());
            // Flushing after each line hands it to the system at once, so the last lines survive a
            // crash of the process.
            std::fflush(s.file);
        }
        // While any capture lives, stderr is left to the captures: one made with echo prints the
        // line in Add, whatever the minimum level.
        if (s.captures.empty()) {
            echo = s.stderrEnabled && level >= s.stderrLevel;
        }
        if (echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), message.c_str());
        // The copied shared_ptr keeps the function alive through the call below, even if another
        // thread replaces the sink meanwhile.
        sink = s.sink;
    }
    // Outside the lock, so a sink may log itself.
    if (sink && *sink) (*sink)(level, message);
}

bool Log::OpenFile(const std::string& dir, const std::string& fileName) {
    std::string path = (std::filesystem::path(dir) / fileName).string();
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        // Logged before the lock is taken, because Write locks the same non-recursive mutex.
        Error("Cannot open the log file " + path + ": " + std::strerror(errno));
        return false;
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The earlier file is closed only once the new one is open, so a failed call leaves logging as
    // it was.
    if (s.file) std::fclose(s.file);
    s.file = file;
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderrLevel(LogLevel minimum) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = sink ? std::make_shared<Sink>(std::move(sink)) : nullptr;
}

void Log::RouteCoreLog() {
    SetCoreLogger([](CoreLogLevel level, const std::string& message) {
        // The level crosses over by number, so CoreLogLevel has to list its levels in LogLevel's
        // order.
        Write(static_cast<LogLevel>(static_cast<int>(level)), message);
    });
}

LogCapture::LogCapture(bool echoToStderr) : m_echo(echoToStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    // Write calls Add under this same lock, so once the entry is erased no writer can still be
    // using the capture.
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(LogLevel level, const std::string& message) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({level, message});
    if (m_echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), message.c_str());
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& e : m_entries) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& e : m_entries) {
        if (e.level == level) out.push_back(e.message);
    }
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.message == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

}  // namespace gf
