#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// The game log: every line goes to stderr (from the minimum level up) and, once OpenFile has
// succeeded, to "glintfall.log" in the data directory. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Debug(const std::string& message) { Write(LogLevel::Debug, message); }
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, const std::string& message);

    // Appends to <dir>/<fileName>. Returns false (and logs why) when the file cannot be opened.
    static bool OpenFile(const std::string& dir, const std::string& fileName);
    static void CloseFile();

    static void SetStderrLevel(LogLevel minimum);
    static void SetStderrEnabled(bool enabled);

    // An extra receiver of every line, whatever its level; an empty function removes it.
    static void SetSink(Sink sink);

    // Sends the scene graph's messages here too.
    static void RouteCoreLog();
};

// Collects every line written while it lives; tests assert on the exact texts. Lines are not
// echoed to stderr unless asked, so expected errors do not clutter the test output.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view text) const;  // a line equal to text
    size_t Count(std::string_view text) const;
    void Clear();

    void Add(LogLevel level, const std::string& message);

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    bool m_echo;
};

}  // namespace gf
